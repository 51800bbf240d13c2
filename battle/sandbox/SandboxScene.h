#pragma once
// "SandboxScene": the battle's layers and templates, a match controller that starts no match,
// the battle camera, the arena parent and the sandbox's interface (players panel on the
// left, settings panel on the right, the three lists along the bottom).
namespace Tarvik {

class Sandbox;

class SandboxScene {
public:
    // The list items, the slot and the drag token; safe to call again.
    static void RegisterTemplates();
    static void Register();
    // What the scene's builder does, for callers that build it in place.
    static Sandbox* Build();
};

} // namespace Tarvik
