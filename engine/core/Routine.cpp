/*
 * Builds the waits that routines suspend on, and forwards handle operations to the World by id. A
 * wait is first a WaitState inside an awaiter, and suspending moves it into the promise of the
 * awaiting routine.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the frame goes on.
    try {
        // Rethrows the exception in flight to sort it by type. After the log line the routine
        // finishes normally, so a routine awaiting it goes on.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("A routine ended with an unknown exception");
    }
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    // The frame is taken at suspension, not when the awaiter was built.
    state.frame = Time::frameCount();
    h.promise().wait = std::move(state);
}

detail::WaitAwaiter Seconds(float seconds) {
    // The deadline is fixed by the call: at time 10, Seconds(1.5f) resumes from 11.5.
    return {WaitState{WaitKind::Seconds, Time::time() + seconds, 0, {}}};
}
detail::WaitAwaiter RealtimeSeconds(float seconds) {
    return {WaitState{WaitKind::Realtime, Time::unscaledTime() + seconds, 0, {}}};
}
detail::WaitAwaiter Until(std::function<bool()> predicate) {
    return {WaitState{WaitKind::Until, 0, 0, std::move(predicate)}};
}
detail::WaitAwaiter NextFrame() { return {WaitState{WaitKind::NextFrame, 0, 0, {}}}; }
detail::WaitAwaiter EndOfFrame() { return {WaitState{WaitKind::EndOfFrame, 0, 0, {}}}; }

// Id 0 marks an empty handle, which never reads as running.
bool RoutineHandle::IsRunning() const { return m_id != 0 && World::Get().IsRoutineRunning(m_id); }
void RoutineHandle::Stop() const {
    if (m_id) World::Get().StopRoutine(m_id);
}
void RoutineHandle::Pause() const { World::Get().SetRoutinePaused(m_id, true); }
void RoutineHandle::Resume() const { World::Get().SetRoutinePaused(m_id, false); }

} // namespace engine
