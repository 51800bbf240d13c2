#pragma once
// State-machine animation. An AnimatorController (shareable between many objects) lists the
// states (one clip each), the parameters and the transitions; an Animator component plays one
// state at a time on its object and holds the parameter values.
//
// Each Update: the state's time moves on by frame time × speed × state speed; clip events in
// the time passed fire; then at most one transition is taken (any-state transitions first,
// then the current state's, in the order added) and the new state starts at time 0 at once,
// without blending; finally the clip's pose is written to the transform and the channels.
// Triggers stay set until a transition that tests them is taken (or ResetTrigger).
//
// Exit time is in normalized time and counts loops (1.5 is halfway through the second loop);
// once reached it stays reached for the rest of that state's play.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Subscription.h"

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };
// If / IfNot test bools and triggers; Greater / Less test floats and ints; Equals / NotEqual ints.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from; // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
};

class AnimatorController {
public:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip; // may be null: a state with no motion
        float speed = 1;
    };
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float defaultValue;
    };
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from; // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
    };

    // The first state added is the default one. A repeated name is refused with an error.
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    // One state per clip, named like the clip.
    AnimatorController& AddStates(const std::vector<std::shared_ptr<const AnimationClip>>& clips);
    AnimatorController& SetDefaultState(std::string_view name);
    // Bools and triggers read a default other than 0 as true; ints round it.
    AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    // Refused with an error when it names an unknown state or parameter, tests a parameter
    // with a mode of the wrong kind, or has neither a condition nor an exit time.
    AnimatorController& AddTransition(const AnimatorTransition& transition);

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int defaultState() const { return m_default; }
    const std::vector<State>& states() const { return m_states; }
    const std::vector<Parameter>& parameters() const { return m_parameters; }
    const std::vector<Transition>& transitions() const { return m_transitions; }

private:
    std::vector<State> m_states;
    std::vector<Parameter> m_parameters;
    std::vector<Transition> m_transitions;
    int m_default = -1;
};

struct AnimatorStateInfo {
    std::string name;          // empty when no state plays
    float normalizedTime = 0;  // wrapped into [0, 1) for loops, clamped to [0, 1] otherwise
    float length = 0;          // the clip's length in seconds
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator final : public Component {
public:
    // Enters the controller's default state at time 0 and resets the parameters to their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return m_controller.get(); }

    float speed() const { return m_speed; }
    // Negative or non-finite speeds are refused with a warning.
    void SetSpeed(float speed);
    bool usesUnscaledTime() const { return m_unscaled; }
    void SetUnscaledTime(bool unscaled) { m_unscaled = unscaled; }

    // Switches to the state at once and writes its pose; an unknown name logs a warning.
    void Play(std::string_view stateName, float normalizedTime = 0);
    // No state plays any more; the pose stays where it is.
    void Stop();
    // The state is the current one and has not ended (a looping state never ends).
    bool IsPlaying(std::string_view stateName) const;
    bool isPlaying() const;
    // This object's own wrap for one state; other objects sharing the controller keep theirs.
    void SetStateLoop(std::string_view stateName, bool loop);

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;

    AnimatorStateInfo GetCurrentStateInfo() const;
    // Channel values written by the clips played so far.
    float GetChannel(std::string_view name, float fallback = 0) const;
    const AnimationChannels& channels() const { return m_channels; }

    // Calls `handler` whenever a clip event of that name fires on this animator, until the
    // token goes (not even later in a dispatch under way).
    [[nodiscard]] Subscription OnEvent(std::string eventName, std::function<void()> handler);

    // Moves the current state on by `seconds` of animation time (before speed); Update calls
    // it with the frame time.
    void Advance(float seconds);

protected:
    void Update() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // Owned by the token, so the handler's captures go with it.
    struct Handler {
        std::function<void()> call;
        bool alive = true;
    };
    struct Listener {
        std::string name;
        std::weak_ptr<Handler> handler;
    };

    void Enter(int state, double clipTime);
    bool StateLoops(int state) const;
    float StateLength(int state) const;
    double NormalizedUnwrapped() const;
    void FireEvents(double from, double to);
    void Dispatch(const std::string& eventName);
    bool TryTransitions();
    bool ConditionHolds(const AnimatorController::Condition& c) const;
    void ApplyPose();
    // Parameter index of the wanted type, or -1 after a warning.
    int Param(std::string_view name, AnimatorParameterType type, const char* op) const;

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<Value> m_values;
    std::vector<signed char> m_loopOverride; // per state: -1 clip's own, 0 no, 1 yes
    int m_state = -1;
    double m_time = 0;    // clip seconds since the state began, not wrapped (double: loops can run for hours)
    bool m_ended = false; // a non-looping state reached its end and fired its last events
    long m_playCount = 0; // bumps on every state change, so callbacks that switch stop the pass
    float m_speed = 1;
    bool m_unscaled = false;
    AnimationChannels m_channels;
    std::vector<Listener> m_listeners;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorParameterType, {Bool, "Bool"}, {Float, "Float"}, {Int, "Int"}, {Trigger, "Trigger"})
ENGINE_ENUM_NAMES(engine::AnimatorConditionMode, {If, "If"}, {IfNot, "IfNot"}, {Greater, "Greater"}, {Less, "Less"},
                  {Equals, "Equals"}, {NotEqual, "NotEqual"})
