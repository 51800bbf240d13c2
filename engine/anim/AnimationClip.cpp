/*
 * Builds animation clips, call by call or from JSON, and writes their curve values into a
 * transform and a channel map. Load fetches the JSON, ListFromJson splits it into clips and
 * FromJson checks a single clip, where a bad track or event costs only itself. The order inside
 * FromJson matters: tracks come first because their last key gives the default length, and events
 * come last because AddEvent clamps them to that length. Sample changes nothing in the clip, so
 * several users can share one.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
// Reads as double first, so a number such as 1e300 is caught by the range check; converting it
// straight to float would be undefined.
std::optional<float> ReadFinite(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(v);
}

// Takes the last key of each curve as its latest. Curves ending at 0.3 and 0.5 give 0.5; without
// any keys the result is 0.
float LastKeyTime(const std::vector<AnimationTrack>& tracks) {
    float last = 0;
    for (const auto& t : tracks)
        if (!t.curve.Empty()) last = std::max(last, t.curve.Keys().back().time);
    return last;
}
} // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : m_name(std::move(name)), m_length(length), m_loop(loop) {
    // AddEvent clamps into [0, m_length], which needs a finite length that is not negative. The
    // message uses m_name because the name parameter has already been moved from.
    if (!std::isfinite(length) || length < 0) {
        Log::Warning("Animation clip \"" + m_name + "\" has a bad length; using 0");
        m_length = 0;
    }
}

AnimationClip& AnimationClip::AddTrack(AnimatedProperty property, Curve curve) {
    if (property == AnimatedProperty::Channel) {
        Log::Error("Animation clip \"" + m_name + "\": a channel track needs a channel name; track ignored");
        return *this;
    }
    m_tracks.push_back({property, {}, std::move(curve)});
    return *this;
}

// Nothing checks the channel name here, and a repeated name is accepted; Sample then leaves the
// value of the track added last.
AnimationClip& AnimationClip::AddChannel(std::string channel, Curve curve) {
    m_tracks.push_back({AnimatedProperty::Channel, std::move(channel), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name) {
    if (!std::isfinite(time) || time < 0 || time > m_length) {
        Log::Warning("Animation clip \"" + m_name + "\": event \"" + name + "\" lies outside the clip; clamped");
        // In a clip of length 0.5 a time of 0.7 becomes 0.5, but an infinite or NaN time becomes
        // 0.
        time = std::isfinite(time) ? std::clamp(time, 0.0f, m_length) : 0.0f;
    }
    AnimationEvent e{time, std::move(name)};
    // upper_bound places the event behind those with the same time, so events sharing a time keep
    // the order in which they were added.
    const auto at = std::upper_bound(m_events.begin(), m_events.end(), e.time,
                                     [](float t, const AnimationEvent& ev) { return t < ev.time; });
    m_events.insert(at, std::move(e));
    return *this;
}

void AnimationClip::Sample(float time, Transform& transform, AnimationChannels& channels) const {
    // Starts from the current values so that an axis without a track keeps its own: a clip with
    // only PositionX leaves y as it was. Both axes are then written together after the loop.
    Vector2 position = transform.localPosition();
    Vector2 scale = transform.localScale();
    bool moved = false, scaled = false;
    for (const auto& track : m_tracks) {
        const float v = track.curve.Evaluate(time);
        switch (track.property) {
        case AnimatedProperty::PositionX: position.x = v; moved = true; break;
        case AnimatedProperty::PositionY: position.y = v; moved = true; break;
        case AnimatedProperty::Rotation: transform.SetLocalRotation(v); break;
        case AnimatedProperty::ScaleX: scale.x = v; scaled = true; break;
        case AnimatedProperty::ScaleY: scale.y = v; scaled = true; break;
        case AnimatedProperty::Channel: {
            // Looks up before inserting, so the name is copied only the first time a channel
            // appears in the map.
            const auto it = channels.find(track.channel);
            if (it != channels.end())
                it->second = v;
            else
                channels.emplace(track.channel, v);
            break;
        }
        }
    }
    if (moved) transform.SetLocalPosition(position);
    if (scaled) transform.SetLocalScale(scale);
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, std::string_view context) {
    const std::string where(context);
    if (!json.is_object()) {
        Log::Error("Malformed animation clip in " + where + ": expected an object");
        return nullptr;
    }
    const auto nameIt = json.find("name");
    // The type test must come before get_ref, which throws when the value is not a string.
    if (nameIt == json.end() || !nameIt->is_string() || nameIt->get_ref<const std::string&>().empty()) {
        Log::Error("Malformed animation clip in " + where + ": \"name\" must be a non-empty text");
        return nullptr;
    }
    const std::string name = nameIt->get<std::string>();
    const std::string clipWhere = where + " clip \"" + name + "\"";

    bool loop = false;
    if (const auto it = json.find("loop"); it != json.end()) {
        if (it->is_boolean())
            loop = it->get<bool>();
        else
            Log::Error("Malformed animation clip in " + clipWhere + ": \"loop\" must be true or false; using false");
    }

    std::vector<AnimationTrack> tracks;
    if (const auto it = json.find("tracks"); it != json.end()) {
        if (!it->is_array()) {
            Log::Error("Malformed animation clip in " + clipWhere + ": \"tracks\" must be an array; no tracks");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const auto& tj = (*it)[i];
                const std::string trackWhere = clipWhere + " track " + std::to_string(i);
                // Checking for "curve" here lets the later tj.at("curve") run without throwing.
                if (!tj.is_object() || !tj.contains("curve")) {
                    Log::Error("Malformed animation track in " + trackWhere + ": needs a \"curve\"; skipped");
                    continue;
                }
                AnimationTrack track;
                // "channel" wins when both keys are present. The track's property then keeps its
                // default, Channel.
                if (const auto ch = tj.find("channel"); ch != tj.end()) {
                    if (!ch->is_string() || ch->get_ref<const std::string&>().empty()) {
                        Log::Error("Malformed animation track in " + trackWhere + ": \"channel\" must be a non-empty text; skipped");
                        continue;
                    }
                    track.channel = ch->get<std::string>();
                } else {
                    const auto pr = tj.find("property");
                    const auto prop = pr != tj.end() && pr->is_string()
                                          ? EnumParse<AnimatedProperty>(pr->get_ref<const std::string&>())
                                          : std::nullopt;
                    // The name "Channel" is refused as a property because such a track would have
                    // no channel to write to.
                    if (!prop || *prop == AnimatedProperty::Channel) {
                        Log::Error("Malformed animation track in " + trackWhere +
                                   ": \"property\" must be PositionX, PositionY, Rotation, ScaleX or ScaleY; skipped");
                        continue;
                    }
                    track.property = *prop;
                }
                track.curve = Curve::FromJson(tj.at("curve"), trackWhere);
                if (track.curve.Empty()) {
                    Log::Error("Malformed animation track in " + trackWhere + ": empty curve; skipped");
                    continue;
                }
                tracks.push_back(std::move(track));
            }
        }
    }

    // Only tracks that passed the checks count. A valid "length" replaces this value, even one
    // shorter than the last key; a bad one leaves it in place.
    float length = LastKeyTime(tracks);
    if (const auto it = json.find("length"); it != json.end()) {
        const auto l = ReadFinite(*it);
        if (l && *l >= 0)
            length = *l;
        else
            Log::Error("Malformed animation clip in " + clipWhere + ": \"length\" must be a number of 0 or more; using " +
                       std::to_string(length));
    }

    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    // Fills m_tracks directly because AddTrack refuses Channel tracks; these tracks were checked
    // above.
    for (auto& t : tracks) clip->m_tracks.push_back(std::move(t));

    if (const auto it = json.find("events"); it != json.end()) {
        if (!it->is_array()) {
            Log::Error("Malformed animation clip in " + clipWhere + ": \"events\" must be an array; no events");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const auto& ej = (*it)[i];
                // A missing, non-numeric or out-of-range time leaves this empty and the event is
                // skipped. A negative time does get through, and AddEvent moves it to 0.
                const auto time = ej.is_object() && ej.contains("time") ? ReadFinite(ej.at("time")) : std::nullopt;
                const bool named = ej.is_object() && ej.contains("name") && ej.at("name").is_string();
                if (!time || !named) {
                    Log::Error("Malformed animation event in " + clipWhere + " event " + std::to_string(i) +
                               ": needs a number \"time\" and a text \"name\"; skipped");
                    continue;
                }
                clip->AddEvent(*time, ej.at("name").get<std::string>());
            }
        }
    }
    return clip;
}

std::vector<std::shared_ptr<const AnimationClip>> AnimationClip::ListFromJson(const nlohmann::json& json,
                                                                              std::string_view context) {
    std::vector<std::shared_ptr<const AnimationClip>> out;
    // An object with "clips" is read as a list even if it also has a "name". Anything else goes to
    // FromJson as a single clip, which reports values that are not objects.
    if (json.is_object() && json.contains("clips")) {
        const auto& list = json.at("clips");
        if (!list.is_array()) {
            Log::Error("Malformed animation clips in " + std::string(context) + ": \"clips\" must be an array");
            return out;
        }
        // Bad clips leave no gap, so positions in the result can differ from those in the JSON
        // array.
        for (const auto& c : list)
            if (auto clip = FromJson(c, context)) out.push_back(std::move(clip));
        return out;
    }
    if (auto clip = FromJson(json, context)) out.push_back(std::move(clip));
    return out;
}

std::vector<std::shared_ptr<const AnimationClip>> AnimationClip::Load(std::string_view resourcePath) {
    const nlohmann::json* json = Resources::LoadJson(resourcePath);
    // Without JSON the list is empty, the same result as for a file in which no clip was usable.
    if (!json) return {};
    return ListFromJson(*json, resourcePath);
}

} // namespace engine
