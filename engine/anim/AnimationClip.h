#pragma once
// Named animation clips: curves over the clip's seconds driving local transform values and
// named float channels (for example "eyeOpen" or "tint") that the renderer or game reads, and
// named events at clip times.
//
// JSON form (one clip, or {"clips": [clip, ...]} for several):
//   {"name": "unit_select", "length": 0.5, "loop": false,
//    "tracks": [{"property": "ScaleX", "curve": {"keys": [...]}},
//               {"channel": "eyeOpen", "curve": {"keys": [...]}}],
//    "events": [{"time": 0.5, "name": "OnAnimationFinished"}]}
// "property" is one of PositionX, PositionY, Rotation (degrees), ScaleX, ScaleY; curves use the
// engine curve form. "length" defaults to the last key time of any track, "loop" to false.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Curve.h"
#include "engine/core/EnumNames.h"

namespace engine {

class Transform;

enum class AnimatedProperty { PositionX, PositionY, Rotation, ScaleX, ScaleY, Channel };

struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::Channel;
    std::string channel; // Channel tracks only
    Curve curve;
};

struct AnimationEvent {
    float time = 0;
    std::string name;
};

// Channel values by name; transparent lookup by string_view.
using AnimationChannels = std::map<std::string, float, std::less<>>;

class AnimationClip {
public:
    AnimationClip() = default;
    // A negative or non-finite length becomes 0 with a warning.
    AnimationClip(std::string name, float length, bool loop);

    const std::string& name() const { return m_name; }
    float length() const { return m_length; }
    bool loop() const { return m_loop; }

    // A transform track; AnimatedProperty::Channel is refused here (use AddChannel).
    AnimationClip& AddTrack(AnimatedProperty property, Curve curve);
    AnimationClip& AddChannel(std::string channel, Curve curve);
    // Times outside [0, length] are clamped into it with a warning. Kept in time order.
    AnimationClip& AddEvent(float time, std::string name);

    const std::vector<AnimationTrack>& tracks() const { return m_tracks; }
    const std::vector<AnimationEvent>& events() const { return m_events; }

    // Writes every track's value at `time` (clip seconds, not wrapped here) into the transform
    // and the channels. Properties without a track are left alone.
    void Sample(float time, Transform& transform, AnimationChannels& channels) const;

    // Null with an error naming `context` when the clip has no name; bad tracks and events are
    // skipped with an error and the rest of the clip is kept.
    static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& json, std::string_view context);
    // One clip or {"clips": [...]}; bad clips are skipped.
    static std::vector<std::shared_ptr<const AnimationClip>> ListFromJson(const nlohmann::json& json,
                                                                          std::string_view context);
    // Reads the data asset at a resource path ("Animations/Unit" reads data/Animations/Unit.json).
    static std::vector<std::shared_ptr<const AnimationClip>> Load(std::string_view resourcePath);

private:
    std::string m_name;
    float m_length = 0;
    bool m_loop = false;
    std::vector<AnimationTrack> m_tracks;
    std::vector<AnimationEvent> m_events;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatedProperty, {PositionX, "PositionX"}, {PositionY, "PositionY"},
                  {Rotation, "Rotation"}, {ScaleX, "ScaleX"}, {ScaleY, "ScaleY"}, {Channel, "Channel"})
