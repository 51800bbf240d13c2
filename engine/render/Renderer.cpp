#include "engine/render/Renderer.h"

namespace engine {
namespace {
long g_nextRendererIndex = 0;
} // namespace

Renderer::Renderer() : m_creationIndex(g_nextRendererIndex++) {}

} // namespace engine
