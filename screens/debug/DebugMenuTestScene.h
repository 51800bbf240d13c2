#pragma once
// "DebugMenuTestScene", loaded additively by start-up in debug builds: the tap-series
// controller and, under it, the menu's canvas, hidden until a series opens it.
namespace Tarvik {

class DebugMenuController;

class DebugMenuTestScene {
public:
    static constexpr const char* kName = "DebugMenuTestScene";
    static void Register();
    // The scene's contents; the controller (already destroying itself when it is not the first).
    static DebugMenuController* Build();
};

} // namespace Tarvik
