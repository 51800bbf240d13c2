#pragma once
// What the parts of a battle read of the match they play in: its phase and its target. The
// match controller installs itself; a part that needs nothing else of the match (the camera,
// the sudden-death countdown and water, the unit counters) reads only this and does not
// depend on the controller.
#include "engine/core/Ref.h"

namespace Tarvik {

class MatchState {
public:
    // The match in play; none outside a battle or once its owner is destroyed.
    static const MatchState* Current() { return s_owner ? s_current : nullptr; }
    // `owner` carries the lifetime: the state reads as gone once the owner is destroyed.
    static void Install(const engine::Object* owner, const MatchState* state) {
        s_owner = owner;
        s_current = state;
    }
    static void Uninstall(const MatchState* state) {
        if (s_current != state) return;
        s_owner.Reset();
        s_current = nullptr;
    }

    // Set-up done: the sides exist.
    virtual bool gameHasStarted() const = 0;
    // The camera's introduction runs; mana, the computer players, the units' own steps and
    // the plants wait for it.
    virtual bool gameIsPreparing() const = 0;
    virtual bool isPaused() const = 0;
    // Set once, when the win rules end the match.
    virtual bool gameHasEnded() const = 0;
    // The unit count that wins.
    virtual int quogsVictoryAmount() const = 0;

protected:
    ~MatchState() = default;

private:
    static inline engine::Ref<const engine::Object> s_owner;
    static inline const MatchState* s_current = nullptr;
};

} // namespace Tarvik
