#pragma once

namespace KEventManager {

// Base of every event payload. Virtual only so the bus can read the exact run-time class.
class GameEvent {
public:
    GameEvent() = default;
    GameEvent(const GameEvent&) = default;
    GameEvent& operator=(const GameEvent&) = default;
    virtual ~GameEvent() = default;
};

} // namespace KEventManager
