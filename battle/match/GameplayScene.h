#pragma once
// The battle scene: physics layers, sorting layers and effect, unit, circle, plant and water
// templates; the arena, the effect pools, the match controller (which builds the sides from
// MatchInfo when it first runs), the battle camera and the HUD with the sudden-death countdown.
#include <functional>

#include "engine/core/Vector2.h"

namespace Tarvik {

class Arena;
class GameManager;

class GameplayScene {
public:
    static constexpr const char* kName = "GameplayScene";
    // The world object at the origin that holds hints placed over the arena.
    static constexpr const char* kHintsParentName = "Content";
    using ArenaBuilder = std::function<Arena*()>;
    // Where the main camera looks until the battle camera takes over, and how much it shows:
    // as far out as the player may zoom (the "game.camera.maxCamZoom" default).
    static constexpr engine::Vector2 kCameraStart{0, 4};
    static constexpr float kCameraSize = 7;
    // The battle camera's tuning: the match introduction's sweep over the arena in world units
    // per second, and the length of its curved moves (to the human's first unit, to the winner).
    static constexpr float kIntroSweepSpeed = 12;
    static constexpr float kCameraMoveSeconds = 1.2f;

    // Layers and templates of a battle (the HUD's too); safe to call again.
    static void RegisterBattleResources();
    // Registers "GameplayScene". Without an arena builder the scene uses whichever arena is
    // already present (the meta-game's), else a plain box arena.
    static void Register(ArenaBuilder arenaBuilder = {});
    // What the scene's builder does, for callers that build it in place.
    static GameManager* Build(const ArenaBuilder& arenaBuilder = {});
};

} // namespace Tarvik
