#pragma once
// The developer's debug interface (Dear ImGui). Game code adds draw callbacks that call ImGui
// widgets; they run once per rendered frame while a window is open, and headless only when
// asked (for screenshots of the debug tools).
#include <functional>

namespace engine {

class DebugGui {
public:
    // Removes its callback when destroyed.
    class Subscription {
    public:
        Subscription() = default;
        explicit Subscription(long id) : m_id(id) {}
        Subscription(Subscription&& o) noexcept : m_id(o.m_id) { o.m_id = 0; }
        Subscription& operator=(Subscription&& o) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }
        void Reset();
        bool active() const { return m_id != 0; }

    private:
        long m_id = 0;
    };

    [[nodiscard]] static Subscription Add(std::function<void()> draw);
    static void SetShownWhenHeadless(bool shown);
    static bool shownWhenHeadless();
    // The debug interface has the pointer (a click on a debug window): the game should ignore it.
    static bool WantsPointer();
};

} // namespace engine
