/*
 * Numbers renderers as they are constructed and keeps the live ones in a list sorted by that
 * number.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {
long g_nextRendererIndex = 0;
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
} // namespace

// Indices only grow, so appending keeps the registry in creation order.
Renderer::Renderer() : m_creationIndex(g_nextRendererIndex++) { Registry().push_back(this); }

Renderer::~Renderer() {
    auto& all = Registry();
    const auto it = std::lower_bound(all.begin(), all.end(), m_creationIndex,
                                     [](const Renderer* r, long index) { return r->creationIndex() < index; });
    // erase shifts the rest down and so keeps them sorted, which the binary search of later
    // destructors needs.
    if (it != all.end() && *it == this) all.erase(it);
}

const std::vector<Renderer*>& Renderer::Existing() { return Registry(); }

} // namespace engine
