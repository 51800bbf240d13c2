/*
 * Sends each link to the installed handler, or to SDL when there is none; both report success as a
 * bool.
 */
#include "engine/url/UrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {
bool OpenWithSystem(const std::string& url) {
    // SDL answers 0 for success.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("The link could not be opened: " + url + " (" + SDL_GetError() + ")");
    return false;
}

UrlOpener::Handler& Installed() {
    static UrlOpener::Handler handler;
    return handler;
}
} // namespace

bool UrlOpener::Open(const std::string& url) {
    const Handler& handler = Installed();
    return handler ? handler(url) : OpenWithSystem(url);
}

UrlOpener::Handler UrlOpener::SetHandler(Handler handler) {
    // The previous handler may be empty; passing it back to SetHandler restores the earlier state
    // either way.
    Handler previous = std::move(Installed());
    Installed() = std::move(handler);
    return previous;
}

} // namespace engine
