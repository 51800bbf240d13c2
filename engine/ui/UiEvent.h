#pragma once
// Listener lists of UI controls (clicks, value changes). Each listener is owned by the
// RAII token AddListener returns: once the token is gone the listener is never called,
// so a destroyed subscriber cannot be reached through a control that outlives it.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

namespace detail {
struct ListenerSlotBase {
    bool alive = true;
};
} // namespace detail

// Move-only ownership of one listener. Destroying or resetting it removes the listener.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::shared_ptr<detail::ListenerSlotBase> slot) : m_slot(std::move(slot)) {}
    Connection(Connection&& other) noexcept = default;
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Reset();
            m_slot = std::move(other.m_slot);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }

    void Reset() {
        if (m_slot) m_slot->alive = false;
        m_slot.reset();
    }
    // False once reset, or once the control removed all its listeners.
    bool Connected() const { return m_slot && m_slot->alive; }

private:
    std::shared_ptr<detail::ListenerSlotBase> m_slot;
};

template <class... Args>
class UiEvent {
public:
    using Callback = std::function<void(Args...)>;

    [[nodiscard]] Connection AddListener(Callback callback) {
        auto slot = std::make_shared<Slot>();
        slot->call = std::move(callback);
        m_slots.push_back(slot);
        return Connection(slot);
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
    struct Slot : detail::ListenerSlotBase {
        Callback call;
    };
    std::vector<std::shared_ptr<Slot>> m_slots;
};

} // namespace engine::ui
