#pragma once
// Opens a link with the system's handler (a browser, an app store), through SDL, which starts
// the handler directly: no shell ever reads the link. The opener can be replaced, so tests and
// tools record links instead of opening them.
#include <functional>
#include <string>

namespace engine {

class UrlOpener {
public:
    // Answers whether the system took the link.
    using Handler = std::function<bool(const std::string& url)>;

    static bool Open(const std::string& url);
    // Null puts the system's opener back. Answers the handler it replaces.
    static Handler SetHandler(Handler handler);
};

} // namespace engine
