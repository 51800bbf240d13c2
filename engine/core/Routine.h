#pragma once
// Sequences that wait across frames, as C++20 coroutines.
//
//   engine::Routine Blink() {
//       co_await engine::Seconds(1.5f);          // scaled time
//       co_await engine::Until([&] { return ready; });
//       co_await engine::EndOfFrame();
//       co_await OtherRoutine();                 // runs nested, at once
//   }
//   StartRoutine(Blink());                      // from a component
//
// A routine started by a component runs synchronously up to its first wait; one started with
// no owner (World::StartRoutine(nullptr, ...)) first runs in the next routine pass. Routines owned by a component stop
// when it is destroyed or its object is deactivated; the coroutine frame is freed then.
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, Realtime, Until, EndOfFrame };

struct WaitState {
    WaitKind kind = WaitKind::None;
    float until = 0;                 // resume time for Seconds / Realtime
    long frame = 0;                  // frame in which the wait began
    std::function<bool()> predicate; // for Until
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<promise_type> child;  // the nested routine being awaited
        std::coroutine_handle<promise_type> parent; // who awaits this one
        bool done = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent) return parent; // the awaiting routine goes on at once
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = o.m_handle;
            o.m_handle = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    Handle Release() {
        Handle h = m_handle;
        m_handle = {};
        return h;
    }

    // Awaiting a routine runs it nested in the awaiting one.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
        awaiting.promise().child = m_handle;
        awaiting.promise().wait = {};
        m_handle.promise().parent = awaiting;
        return m_handle;
    }
    void await_resume() noexcept {
        if (m_handle) {
            auto parent = m_handle.promise().parent;
            if (parent) parent.promise().child = {};
        }
    }

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

// Waits for seconds of scaled game time (at least until the next frame).
detail::WaitAwaiter Seconds(float seconds);
// Waits for seconds of unscaled time.
detail::WaitAwaiter RealtimeSeconds(float seconds);
// Checks the predicate once a frame, from the next frame on.
detail::WaitAwaiter Until(std::function<bool()> predicate);
detail::WaitAwaiter NextFrame();
// Resumes in the end-of-frame pass of this frame.
detail::WaitAwaiter EndOfFrame();

class Component;

// A started routine. Empty handles are fine to stop.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(long id) : m_id(id) {}
    bool IsRunning() const;
    void Stop() const;
    void Pause() const;
    void Resume() const;
    long Id() const { return m_id; }

private:
    long m_id = 0;
};

} // namespace engine
