#pragma once
// The process-wide store of every tuning value. Values live in a tree of dotted
// ids; typed reads go through a flat per-id cache that also keeps the defaults
// it answered, so a value added after its first read stays hidden until an
// Update of that id.
#include "core/settings/KeyInfo.h"
#include "core/settings/SettingsEntry.h"
#include "core/settings/SettingsValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>

namespace Tarvik {

namespace Settings::detail {
template <class T, class V>
struct IsAlternative : std::false_type {};
template <class T, class... Ts>
struct IsAlternative<T, std::variant<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};
} // namespace Settings::detail

// A type a settings value can be read as.
template <class T>
concept SettingsKind = Settings::detail::IsAlternative<T, Settings::Value>::value && !std::is_same_v<T, std::monostate>;

class LocalSettings {
public:
    enum class UpdateMode : int32_t { OnlyUpdate = 0, AddIfAbsent = 1 };

    LocalSettings(const LocalSettings&) = delete;
    LocalSettings& operator=(const LocalSettings&) = delete;

    // The single store. The first call creates it with an empty root and cache,
    // then runs the loader (if one is set) to fill it.
    static LocalSettings& instance();

    // The fill step run by `instance` right after creation; it may call Add.
    static void SetLoader(std::function<void(LocalSettings&)> loader);

    // TEST ONLY: destroys the store so the next `instance` builds a fresh one
    // (running the loader again). The loader stays set. The game never calls it.
    static void ResetForTests();

    // Stores a new value; an id that exists keeps its first value. An id with
    // an empty part is refused with a log, since no read could ever find it.
    static void Add(const KeyInfo& key, Settings::Value value);
    // Replaces an existing value of the key's kind and drops its cache entry.
    static void Update(const KeyInfo& key, Settings::Value value, UpdateMode mode);

    static float GetFloat(const KeyInfo& key);
    static int32_t GetInt(const KeyInfo& key);
    static bool GetBool(const KeyInfo& key);
    static std::string GetString(const KeyInfo& key);
    // Opaque black (0, 0, 0, 1) when absent.
    static engine::Color GetColor(const KeyInfo& key);
    static std::shared_ptr<const engine::Curve> GetCurve(const KeyInfo& key);
    static std::shared_ptr<const engine::SpriteAsset> GetSprite(const KeyInfo& key);
    static std::shared_ptr<const engine::ObjectTemplateAsset> GetObjectTemplate(const KeyInfo& key);
    static std::shared_ptr<const engine::MaterialAsset> GetMaterial(const KeyInfo& key);
    // The live node: children added or updated later show through it.
    static std::shared_ptr<const Settings::Entry> GetEntry(const KeyInfo& key);

    // Cached typed read; the key's kind plays no part. The first answer for an
    // id, default or not, is what every later read gets. A cached id read as
    // a second kind logs the types-differ error and answers the default,
    // leaving the cached answer as it is.
    template <SettingsKind T>
    static T GetValue(const KeyInfo& key, T defaultValue) {
        LocalSettings& self = instance();
        if (const auto it = self.m_cache.find(key.id); it != self.m_cache.end()) {
            if (const T* cached = std::get_if<T>(&it->second)) return *cached;
            Settings::detail::LogTypesDiffer();
            return defaultValue;
        }
        T answer = self.m_data.GetValue<T>(key, std::move(defaultValue));
        self.m_cache.emplace(key.id, answer);
        return answer;
    }

    // True and the cached answer when the id is cached as a T; otherwise false and the default.
    template <SettingsKind T>
    static bool GetCached(const KeyInfo& key, T& out, T defaultValue) {
        LocalSettings& self = instance();
        if (const auto it = self.m_cache.find(key.id); it != self.m_cache.end()) {
            if (const T* cached = std::get_if<T>(&it->second)) {
                out = *cached;
                return true;
            }
        }
        out = std::move(defaultValue);
        return false;
    }

    // The stored value as it is, node or leaf, bypassing kind check and cache; none when absent.
    static Settings::Value GetRawValue(const KeyInfo& key);

    // Every leaf under its full id, depth-first in insertion order.
    Settings::FlatMap ToSingleDictionary() const;
    // One "id\tvalue\n" line per leaf of ToSingleDictionary.
    std::string ToString() const;

private:
    LocalSettings() = default;

    static std::unique_ptr<LocalSettings> s_instance;

    Settings::Entry m_data;                                   // the root node
    std::unordered_map<std::string, Settings::Value> m_cache; // id -> the answer last given
};

} // namespace Tarvik
