#pragma once
// The battle scene: physics layers, sorting layers and effect, unit, circle, plant and water
// templates; the arena, the effect pools, the sudden-death countdown and the match
// controller, which builds the sides from MatchInfo when it first runs.
#include <functional>

namespace Tarvik {

class Arena;
class GameManager;

class GameplayScene {
public:
    static constexpr const char* kName = "GameplayScene";
    using ArenaBuilder = std::function<Arena*()>;

    // Layers and templates of a battle; safe to call again.
    static void RegisterBattleResources();
    // Registers "GameplayScene". Without an arena builder the scene uses whichever arena is
    // already present (the meta-game's), else a plain box arena.
    static void Register(ArenaBuilder arenaBuilder = {});
    // What the scene's builder does, for callers that build it in place.
    static GameManager* Build(const ArenaBuilder& arenaBuilder = {});
};

} // namespace Tarvik
