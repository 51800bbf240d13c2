/*
 * Holds the debug flag: QUOGS_DEBUG_BUILD picks its starting value at compile time and
 * SetDebugBuild replaces it at run time.
 */
#include "engine/core/Application.h"

namespace engine {
namespace {
#ifdef QUOGS_DEBUG_BUILD
bool g_debug = true;
#else
bool g_debug = false;
#endif
} // namespace

bool Application::isDebugBuild() { return g_debug; }
void Application::SetDebugBuild(bool debug) { g_debug = debug; }
std::string Application::version() { return "0.1.0"; }

} // namespace engine
