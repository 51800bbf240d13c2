/*
 * Plays animation clips as a state machine: a controller holds states, parameters and transitions,
 * and an animator runs one state at a time. Advance moves the clip time, fires the events passed,
 * tries the transitions and applies the pose if none was taken. The animator's value and loop
 * lists run parallel to the controller's lists, so the controller must not gain states or
 * parameters after SetController. Event handlers may call back into the animator; m_playCount
 * rises on each entry, stop or controller change, which tells running code that its state is no
 * longer current.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// A huge frame over a tiny loop would fire the same events thousands of times; cap the loops.
constexpr double kMaxLoopsPerAdvance = 64;
// Summed float frame times fall a hair short of a clip's end; this close counts as there.
constexpr double kTimeSlack = 1e-5;

// Decides which tests a parameter type allows, so that ConditionHolds reads the field the setter
// wrote. Equality is limited to Int, and a Trigger can only be tested for being set.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    switch (mode) {
    case M::If: return type == T::Bool || type == T::Trigger;
    case M::IfNot: return type == T::Bool;
    case M::Greater:
    case M::Less: return type == T::Float || type == T::Int;
    case M::Equals:
    case M::NotEqual: return type == T::Int;
    }
    return false;
}
} // namespace

// [SECTION] Controller

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    if (FindState(name) >= 0) {
        Log::Error("Animator controller already has a state \"" + name + "\"; the second one is ignored");
        return *this;
    }
    // Speed 0 is valid and holds the state at its current time.
    if (!std::isfinite(speed) || speed < 0) {
        Log::Warning("Animator state \"" + name + "\" has a bad speed; using 1");
        speed = 1;
    }
    m_states.push_back({std::move(name), std::move(clip), speed});
    // The first state added becomes the default until SetDefaultState picks another.
    if (m_default < 0) m_default = 0;
    return *this;
}

AnimatorController& AnimatorController::AddStates(const std::vector<std::shared_ptr<const AnimationClip>>& clips) {
    for (const auto& clip : clips)
        if (clip) AddState(clip->name(), clip);
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
    const int s = FindState(name);
    if (s < 0)
        Log::Error("Animator controller has no state \"" + std::string(name) + "\" to make the default");
    else
        m_default = s;
    return *this;
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    if (FindParameter(name) >= 0) {
        Log::Error("Animator controller already has a parameter \"" + name + "\"; the second one is ignored");
        return *this;
    }
    // The default must be finite because SetController rounds it to an int.
    m_parameters.push_back({std::move(name), type, std::isfinite(defaultValue) ? defaultValue : 0.0f});
    return *this;
}

// Names are turned into indices here, so states and parameters must be added before the
// transitions that use them. On any error nothing is added.
AnimatorController& AnimatorController::AddTransition(const AnimatorTransition& t) {
    const std::string what = "Animator transition \"" + (t.from.empty() ? std::string("any state") : t.from) +
                             "\" -> \"" + t.to + "\"";
    // -1 stands for any state, but FindState also returns -1 for an unknown name; the check below
    // tells the two apart by the empty text.
    const int from = t.from.empty() ? -1 : FindState(t.from);
    const int to = FindState(t.to);
    if ((!t.from.empty() && from < 0) || to < 0) {
        Log::Error(what + " names an unknown state; ignored");
        return *this;
    }
    // With neither, the transition would be taken as soon as its source state was updated.
    if (t.conditions.empty() && !t.hasExitTime) {
        Log::Error(what + " needs a condition or an exit time; ignored");
        return *this;
    }
    if (t.hasExitTime && (!std::isfinite(t.exitTime) || t.exitTime < 0)) {
        Log::Error(what + " has a bad exit time; ignored");
        return *this;
    }
    // Collected aside and added only when complete. Dropping just the bad condition would leave a
    // transition that fires too easily.
    Transition out{from, to, {}, t.hasExitTime, t.exitTime};
    for (const auto& c : t.conditions) {
        const int p = FindParameter(c.parameter);
        if (p < 0) {
            Log::Error(what + " tests an unknown parameter \"" + c.parameter + "\"; ignored");
            return *this;
        }
        if (!ModeFits(c.mode, m_parameters[static_cast<size_t>(p)].type)) {
            Log::Error(what + " tests " + EnumName(m_parameters[static_cast<size_t>(p)].type) + " parameter \"" +
                       c.parameter + "\" with " + EnumName(c.mode) + "; ignored");
            return *this;
        }
        out.conditions.push_back({p, c.mode, c.threshold});
    }
    // The order of adding is the priority: TryTransitions takes the first one that fits.
    m_transitions.push_back(std::move(out));
    return *this;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// [SECTION] Animator: playing states

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    m_values.clear();
    m_loopOverride.clear();
    m_channels.clear();
    m_state = -1;
    m_time = 0;
    m_ended = false;
    // Raised even when the new controller is null, so an event loop in progress stops.
    ++m_playCount;
    if (!m_controller) return;
    for (const auto& p : m_controller->parameters()) {
        Value v;
        // The default fills all three fields, of which the parameter's type selects one: 2.6 gives
        // f 2.6, i 3 and b true.
        v.f = p.defaultValue;
        v.i = static_cast<int>(std::lround(p.defaultValue));
        v.b = p.defaultValue != 0;
        m_values.push_back(v);
    }
    // -1 means the clip's own loop setting applies; SetStateLoop stores 0 or 1 over it.
    m_loopOverride.assign(m_controller->states().size(), -1);
    if (m_controller->defaultState() >= 0) Enter(m_controller->defaultState(), 0);
}

void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0) {
        Log::Warning("Animator speed must be a number of 0 or more; kept " + std::to_string(m_speed));
        return;
    }
    m_speed = speed;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int s = m_controller ? m_controller->FindState(stateName) : -1;
    if (s < 0) {
        Log::Warning("Animator on \"" + name() + "\" has no state \"" + std::string(stateName) + "\" to play");
        return;
    }
    if (!std::isfinite(normalizedTime) || normalizedTime < 0) normalizedTime = 0;
    // The start is a share of the clip: 0.5 of a 2 second clip starts at 1 second. Values above 1
    // are not cut, so 1.5 on a looping clip begins halfway through its second loop.
    Enter(s, static_cast<double>(normalizedTime) * StateLength(s));
}

// Leaves the transform and channels as last posed. Raising the count ends an event loop in
// progress, so a handler may call this.
void Animator::Stop() {
    m_state = -1;
    m_time = 0;
    m_ended = false;
    ++m_playCount;
}

// A state that does not loop stays current after its end; only m_ended makes this false then.
bool Animator::isPlaying() const { return m_state >= 0 && (StateLoops(m_state) || !m_ended); }

bool Animator::IsPlaying(std::string_view stateName) const {
    // isPlaying comes first because it guarantees a valid m_state and a controller for the lookup.
    return isPlaying() && m_controller->states()[static_cast<size_t>(m_state)].name == stateName;
}

void Animator::SetStateLoop(std::string_view stateName, bool loop) {
    const int s = m_controller ? m_controller->FindState(stateName) : -1;
    if (s < 0) {
        Log::Warning("Animator on \"" + name() + "\" has no state \"" + std::string(stateName) + "\" to set the loop of");
        return;
    }
    m_loopOverride[static_cast<size_t>(s)] = loop ? 1 : 0;
}

// The one way into a state, also for restarting the current one. The pose is applied at once, so
// the new state shows without waiting for the next update.
void Animator::Enter(int state, double clipTime) {
    m_state = state;
    m_time = clipTime;
    m_ended = false;
    ++m_playCount;
    ApplyPose();
}

float Animator::StateLength(int state) const {
    const auto& clip = m_controller->states()[static_cast<size_t>(state)].clip;
    return clip ? clip->length() : 0.0f;
}

bool Animator::StateLoops(int state) const {
    // This also keeps zero out of the divisions and the fmod done for looping states.
    if (StateLength(state) <= 0) return false; // nothing to wrap
    const signed char o = m_loopOverride[static_cast<size_t>(state)];
    if (o >= 0) return o == 1;
    return m_controller->states()[static_cast<size_t>(state)].clip->loop();
}

// Counts whole loops too: 5 seconds into a looping 2 second clip gives 2.5. A state without length
// counts as complete, so an exit time of up to 1 is met at once.
double Animator::NormalizedUnwrapped() const {
    const float length = StateLength(m_state);
    return length > 0 ? m_time / length : 1.0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (!m_controller || m_state < 0) return info;
    info.name = m_controller->states()[static_cast<size_t>(m_state)].name;
    info.length = StateLength(m_state);
    info.loop = StateLoops(m_state);
    const double n = NormalizedUnwrapped();
    // Callers see only the position within the loop, so 2.5 is reported as 0.5.
    info.normalizedTime = static_cast<float>(info.loop ? n - std::floor(n) : std::clamp(n, 0.0, 1.0));
    return info;
}

float Animator::GetChannel(std::string_view channel, float fallback) const {
    const auto it = m_channels.find(channel);
    // Channels written by earlier states keep their last value, since only SetController clears
    // the map. The fallback applies to names not written since then.
    return it != m_channels.end() ? it->second : fallback;
}

void Animator::ApplyPose() {
    if (m_state < 0) return;
    const auto& clip = m_controller->states()[static_cast<size_t>(m_state)].clip;
    if (!clip) return;
    const double length = clip->length();
    double t = m_time;
    // m_time keeps growing while a state loops, so it is wrapped here, in double, before being
    // narrowed to float: 5 seconds in a 2 second clip samples at 1.
    if (StateLoops(m_state))
        t = std::fmod(t, length);
    else
        t = std::min(t, length);
    clip->Sample(static_cast<float>(t), transform(), m_channels);
}

// [SECTION] Animator: time, events and transitions

void Animator::Update() {
    Advance(m_unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Advance(float seconds) {
    if (!m_controller || m_state < 0) return;
    // Remembered before events run, to notice a handler that plays, stops or replaces the
    // controller.
    const long playCount = m_playCount;
    const auto& state = m_controller->states()[static_cast<size_t>(m_state)];
    // Both speeds multiply: 0.1 seconds at animator speed 2 and state speed 0.5 moves the clip by
    // 0.1. A negative or non-finite step counts as 0, but transitions are still tried, so a
    // changed parameter can take effect.
    double dt = std::isfinite(seconds) && seconds > 0 ? static_cast<double>(seconds) * m_speed * state.speed : 0.0;
    const double length = StateLength(m_state);
    const bool loops = StateLoops(m_state);
    // With a clip of 0.1 seconds one call moves at most 6.4 seconds.
    if (loops) dt = std::min(dt, length * kMaxLoopsPerAdvance);

    const double from = m_time;
    m_time += dt;
    // Snaps to the exact end, because FireEvents compares without slack: 0.499995 in a 0.5 second
    // clip becomes 0.5. It also stops the time from growing past the end.
    if (!loops && m_time >= length - kTimeSlack) m_time = length;
    FireEvents(from, m_time);
    if (m_playCount != playCount) return; // an event handler switched state
    // A transition that was taken has already posed its new state through Enter.
    if (TryTransitions()) return;
    ApplyPose();
}

void Animator::FireEvents(double from, double to) {
    const auto& clip = m_controller->states()[static_cast<size_t>(m_state)].clip;
    if (!clip || clip->events().empty()) {
        // Without events the end must still be recorded, or isPlaying would stay true.
        if (!StateLoops(m_state) && to >= StateLength(m_state)) m_ended = true;
        return;
    }
    const long playCount = m_playCount;
    if (StateLoops(m_state)) {
        const double length = clip->length();
        // Visits each loop the step touches. With length 1, an event at 0.25 and a step from 0.9
        // to 2.3, loops 0 to 2 are checked and the event fires at 1.25 and 2.25.
        const double firstLoop = std::floor(from / length);
        const double lastLoop = std::floor(to / length);
        for (double k = firstLoop; k <= lastLoop; ++k) {
            for (const auto& e : clip->events()) {
                const double at = k * length + e.time;
                // The start is included and the end is not, so an event exactly at `to` cannot
                // fire both now and in a call that starts there.
                if (at < from || at >= to) continue;
                Dispatch(e.name);
                if (m_playCount != playCount) return;
            }
        }
        return;
    }
    // m_time rests at the end, so without this return an event at the clip's last moment would
    // fire on each update.
    if (m_ended) return;
    const bool reachesEnd = to >= clip->length();
    for (const auto& e : clip->events()) {
        // When the step reaches the end, the end is included: from 0.48 to 0.5 in a 0.5 second
        // clip, an event at 0.5 fires.
        if (e.time < from || (e.time >= to && !reachesEnd)) continue;
        Dispatch(e.name);
        // Returning here also skips setting m_ended, which by now would belong to the newly
        // entered state.
        if (m_playCount != playCount) return;
    }
    // Set after the events, so handlers still see the state as playing.
    if (reachesEnd) m_ended = true;
}

// The listener list can expire, while the callback given to the Subscription owns the handler.
// Entries whose handler is gone are cleared on the next subscription.
Subscription Animator::OnEvent(std::string eventName, std::function<void()> handler) {
    auto shared = std::make_shared<Handler>(Handler{std::move(handler)});
    std::erase_if(m_listeners, [](const Listener& l) { return l.handler.expired(); });
    m_listeners.push_back({std::move(eventName), shared});
    return Subscription([shared] { shared->alive = false; });
}

void Animator::Dispatch(const std::string& eventName) {
    // Handlers may subscribe or unsubscribe: call a snapshot.
    std::vector<std::shared_ptr<Handler>> handlers;
    for (const auto& l : m_listeners)
        if (l.name == eventName)
            if (auto h = l.handler.lock()) handlers.push_back(std::move(h));
    // `alive` is tested just before each call, so a handler that ends a later one's subscription
    // keeps it from running. The snapshot's shared pointers keep a handler in existence during its
    // own call.
    for (const auto& h : handlers)
        if (h->alive && h->call) h->call();
}

bool Animator::ConditionHolds(const AnimatorController::Condition& c) const {
    const Value& v = m_values[static_cast<size_t>(c.parameter)];
    const bool isInt = m_controller->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
    switch (c.mode) {
    case AnimatorConditionMode::If: return v.b;
    case AnimatorConditionMode::IfNot: return !v.b;
    // Order tests use the threshold as given, so int 3 is greater than 2.5. The equality tests
    // below round it first, so 2.5 is compared as 3.
    case AnimatorConditionMode::Greater: return isInt ? v.i > c.threshold : v.f > c.threshold;
    case AnimatorConditionMode::Less: return isInt ? v.i < c.threshold : v.f < c.threshold;
    case AnimatorConditionMode::Equals: return v.i == static_cast<int>(std::lround(c.threshold));
    case AnimatorConditionMode::NotEqual: return v.i != static_cast<int>(std::lround(c.threshold));
    }
    return false;
}

// Takes at most one transition per call, the first in list order whose exit time and conditions
// all hold.
bool Animator::TryTransitions() {
    // Any-state transitions first; they never restart the state already playing.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : m_controller->transitions()) {
            if (pass == 0 ? (t.from != -1 || t.to == m_state) : t.from != m_state) continue;
            // Exit times count loops: 2 on a looping state waits for two full rounds. The slack
            // makes up for frame times that sum to just under the mark.
            if (t.hasExitTime && NormalizedUnwrapped() + kTimeSlack < t.exitTime) continue;
            if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                             [this](const auto& c) { return ConditionHolds(c); }))
                continue;
            // Triggers are used up only once the transition is certain. One whose other conditions
            // fail leaves its trigger set for a later update.
            for (const auto& c : t.conditions)
                if (m_controller->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                    m_values[static_cast<size_t>(c.parameter)].b = false;
            Enter(t.to, 0);
            return true;
        }
    }
    return false;
}

// [SECTION] Animator: parameters

int Animator::Param(std::string_view paramName, AnimatorParameterType type, const char* op) const {
    // Shared check for the setters and getters; op names the caller in the warning. The type must
    // match because each type has its own field: an int written to a Float parameter would never
    // be read by a condition.
    const int p = m_controller ? m_controller->FindParameter(paramName) : -1;
    if (p < 0) {
        Log::Warning(std::string(op) + ": animator on \"" + name() + "\" has no parameter \"" + std::string(paramName) + "\"");
        return -1;
    }
    if (m_controller->parameters()[static_cast<size_t>(p)].type != type) {
        Log::Warning(std::string(op) + ": parameter \"" + std::string(paramName) + "\" on \"" + name() + "\" is a " +
                     EnumName(m_controller->parameters()[static_cast<size_t>(p)].type));
        return -1;
    }
    return p;
}

void Animator::SetBool(std::string_view n, bool value) {
    if (const int p = Param(n, AnimatorParameterType::Bool, "SetBool"); p >= 0) m_values[static_cast<size_t>(p)].b = value;
}

void Animator::SetFloat(std::string_view n, float value) {
    // Checked before the lookup, so the old value stays. A stored NaN would make both Greater and
    // Less false.
    if (!std::isfinite(value)) {
        Log::Warning("SetFloat: parameter \"" + std::string(n) + "\" on \"" + name() + "\" given a non-finite value; ignored");
        return;
    }
    if (const int p = Param(n, AnimatorParameterType::Float, "SetFloat"); p >= 0) m_values[static_cast<size_t>(p)].f = value;
}

void Animator::SetInt(std::string_view n, int value) {
    if (const int p = Param(n, AnimatorParameterType::Int, "SetInt"); p >= 0) m_values[static_cast<size_t>(p)].i = value;
}

void Animator::SetTrigger(std::string_view n) {
    // Stays set across updates until a transition uses it or ResetTrigger clears it.
    if (const int p = Param(n, AnimatorParameterType::Trigger, "SetTrigger"); p >= 0) m_values[static_cast<size_t>(p)].b = true;
}

void Animator::ResetTrigger(std::string_view n) {
    if (const int p = Param(n, AnimatorParameterType::Trigger, "ResetTrigger"); p >= 0)
        m_values[static_cast<size_t>(p)].b = false;
}

bool Animator::GetBool(std::string_view n) const {
    const int p = Param(n, AnimatorParameterType::Bool, "GetBool");
    // An unknown name or a wrong type reads as false after the warning; the float and int getters
    // return 0 in the same way.
    return p >= 0 && m_values[static_cast<size_t>(p)].b;
}

float Animator::GetFloat(std::string_view n) const {
    const int p = Param(n, AnimatorParameterType::Float, "GetFloat");
    return p >= 0 ? m_values[static_cast<size_t>(p)].f : 0.0f;
}

int Animator::GetInt(std::string_view n) const {
    const int p = Param(n, AnimatorParameterType::Int, "GetInt");
    return p >= 0 ? m_values[static_cast<size_t>(p)].i : 0;
}

} // namespace engine
