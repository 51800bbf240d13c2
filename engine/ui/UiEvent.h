#pragma once
// Listener lists of UI controls (clicks, value changes). Each listener is owned by the
// token AddListener returns: once the token is gone the listener is never called, so a
// destroyed subscriber cannot be reached through a control that outlives it. The token reads
// inactive once reset or once the control removed all its listeners.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    using Callback = std::function<void(Args...)>;

    [[nodiscard]] Subscription AddListener(Callback callback) {
        auto slot = std::make_shared<Slot>();
        slot->call = std::move(callback);
        m_slots.push_back(slot);
        return Subscription([slot] { slot->alive = false; }, [slot] { return slot->alive; });
    }
    // Every listener falls silent; their tokens read disconnected.
    void RemoveAllListeners() {
        for (auto& s : m_slots) s->alive = false;
        m_slots.clear();
    }
    int ListenerCount() const {
        int n = 0;
        for (const auto& s : m_slots) n += s->alive ? 1 : 0;
        return n;
    }
    // Listeners added during the call wait for the next one; removed ones are skipped at once.
    void Invoke(Args... args) {
        std::erase_if(m_slots, [](const auto& s) { return !s->alive; });
        const auto slots = m_slots;
        for (const auto& s : slots)
            if (s->alive && s->call) s->call(args...);
    }

private:
    struct Slot {
        Callback call;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Slot>> m_slots;
};

} // namespace engine::ui
