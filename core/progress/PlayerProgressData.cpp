/*
 * Turns the progress record into compact JSON text and back. Reading goes through small helpers
 * that share one reason text and stop at the first misfit, so FromJson() hands out a complete
 * record or none. A field that is absent is no misfit: the helpers leave the output at its
 * default, which lets text with fewer fields load.
 */
#include "core/progress/PlayerProgressData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"

namespace Tarvik {
namespace {

using Json = nlohmann::json;

// Each reader answers false at the first misfit and leaves its reason in `error`.
bool ReadInt(const Json& object, const char* field, const std::string& where, int32_t& out, std::string& error) {
    const auto it = object.find(field);
    if (it == object.end()) return true;
    // The library counts signed and unsigned whole numbers as integers, but 3.0 is a float and is
    // refused.
    if (!it->is_number_integer()) {
        error = where + "." + field + " is not an integer";
        return false;
    }
    // The parser stores non-negative numbers as unsigned, so each kind is compared in its own
    // type. Read as int64_t, 18446744073709551615 would become -1 and pass. 3000000000 is refused
    // here instead of wrapping to a negative int32_t.
    const bool fits = it->is_number_unsigned()
                          ? it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : it->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                it->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
        error = where + "." + field + " is out of range";
        return false;
    }
    out = static_cast<int32_t>(it->get<int64_t>());
    return true;
}

template <class E>
bool ReadEnum(const Json& object, const char* field, const std::string& where, E& out, std::string& error) {
    // Seeded with the current value, so an absent field goes through the member check below as its
    // default number.
    int32_t number = static_cast<int32_t>(out);
    if (!ReadInt(object, field, where, number, error)) return false;
    for (E member : engine::EnumValues<E>())
        if (static_cast<int32_t>(member) == number) {
            out = member;
            return true;
        }
    error = where + "." + field + " = " + std::to_string(number) + " names no member";
    return false;
}

// Each element is read into a fresh entry and appended only when it fits. On failure `out` keeps
// the elements before the bad one, so the caller must discard it, as FromJson() does.
template <class Entry, class ReadEntry>
bool ReadArray(const Json& root, const char* field, std::vector<Entry>& out, std::string& error, ReadEntry read) {
    const auto it = root.find(field);
    if (it == root.end()) return true;
    if (!it->is_array()) {
        error = std::string(field) + " is not an array";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& item = (*it)[i];
        // Names the place for the reason text: a bad field in the third world reads as
        // worldProgressEntries[2].trophiesWon.
        const std::string where = std::string(field) + "[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            error = where + " is not an object";
            return false;
        }
        Entry entry;
        if (!read(item, where, entry)) return false;
        out.push_back(entry);
    }
    return true;
}

} // namespace

std::string PlayerProgressData::ToJson() const {
    // ordered_json keeps the fields in the order they are set: the declaration order.
    nlohmann::ordered_json worlds = nlohmann::ordered_json::array();
    for (const WorldProgressEntry& e : worldProgressEntries) {
        nlohmann::ordered_json j;
        j["worldIndex"] = e.worldIndex;
        j["trophiesWon"] = e.trophiesWon;
        j["worldId"] = static_cast<int32_t>(e.worldId);
        j["matchesPlayed"] = e.matchesPlayed;
        j["matchesUntilUnlocking"] = e.matchesUntilUnlocking;
        worlds.push_back(std::move(j));
    }
    nlohmann::ordered_json quogs = nlohmann::ordered_json::array();
    for (const QuogProgressEntry& e : quogProgressEntries) {
        nlohmann::ordered_json j;
        j["quogRaceId"] = static_cast<int32_t>(e.quogRaceId);
        j["quogLevel"] = e.quogLevel;
        quogs.push_back(std::move(j));
    }
    nlohmann::ordered_json root;
    root["worldProgressEntries"] = std::move(worlds);
    root["quogProgressEntries"] = std::move(quogs);
    return root.dump();
}

// The readers run in a chain that stops at the first failure, so `why` holds the first reason and
// no later one replaces it.
std::optional<PlayerProgressData> PlayerProgressData::FromJson(std::string_view text, std::string* error) {
    std::string why;
    PlayerProgressData data;
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value, tested below.
    const Json root = Json::parse(text, nullptr, false);
    bool ok = true;
    if (root.is_discarded()) {
        why = "not JSON";
        ok = false;
    } else if (!root.is_object()) {
        why = "not a JSON object";
        ok = false;
    }
    ok = ok && ReadArray(root, "worldProgressEntries", data.worldProgressEntries, why,
                         [&why](const Json& item, const std::string& where, WorldProgressEntry& e) {
                             return ReadInt(item, "worldIndex", where, e.worldIndex, why) &&
                                    ReadInt(item, "trophiesWon", where, e.trophiesWon, why) &&
                                    ReadEnum(item, "worldId", where, e.worldId, why) &&
                                    ReadInt(item, "matchesPlayed", where, e.matchesPlayed, why) &&
                                    ReadInt(item, "matchesUntilUnlocking", where, e.matchesUntilUnlocking, why);
                         });
    ok = ok && ReadArray(root, "quogProgressEntries", data.quogProgressEntries, why,
                         [&why](const Json& item, const std::string& where, QuogProgressEntry& e) {
                             return ReadEnum(item, "quogRaceId", where, e.quogRaceId, why) &&
                                    ReadInt(item, "quogLevel", where, e.quogLevel, why);
                         });
    if (!ok) {
        // Written only on failure: after a success the caller's string is unchanged.
        if (error) *error = why;
        return std::nullopt;
    }
    return data;
}

} // namespace Tarvik
