/*
 * Writes and reads the one settings tree. Add and Update check the value's kind against the key,
 * pass the value through GuardValue and only then change m_data; the typed getters go through
 * GetValue, which asks m_cache before the tree. Add, Update and the getters reach the store
 * through instance(), so the first such call runs the loader, and SetLoader has to come before it.
 * No lock protects the tree or the cache, so use from several threads needs its own.
 */
#include "core/settings/LocalSettings.h"


#include <optional>
#include <string_view>

#include "core/settings/ValueGuards.h"
#include "core/util/U.h"

namespace Tarvik {
namespace {

// Kept outside the store, so a loader can be set before any store exists and outlives
// ResetForTests.
std::function<void(LocalSettings&)>& Loader() {
    static std::function<void(LocalSettings&)> loader;
    return loader;
}

// True for an id that is empty, starts or ends with a dot, or has two dots in a row: game..x gives
// true, game.x gives false.
bool HasEmptyPart(std::string_view id) {
    if (id.empty() || id.front() == '.' || id.back() == '.') return true;
    return id.find("..") != std::string_view::npos;
}

void LogTypesDifferFor(const std::string& id) {
    U::LogError("An expected and a real types of a setting value are different: " + id);
}

} // namespace

std::unique_ptr<LocalSettings> LocalSettings::s_instance;

LocalSettings& LocalSettings::instance() {
    if (!s_instance) {
        // Set before loading: the loader reaches the store through the static Add.
        s_instance.reset(new LocalSettings());
        if (Loader()) Loader()(*s_instance);
    }
    return *s_instance;
}

void LocalSettings::SetLoader(std::function<void(LocalSettings&)> loader) { Loader() = std::move(loader); }

void LocalSettings::ResetForTests() { s_instance.reset(); }

void LocalSettings::Add(const KeyInfo& key, Settings::Value value) {
    LocalSettings& self = instance();
    if (!Settings::Entry::ValidateType(key.type, value)) {
        LogTypesDifferFor(key.id);
        return;
    }
    // The tree is asked, not the cache, so a default cached by an earlier read does not count as
    // existing. An inner node does count, so game.camera is taken once a value lies below it.
    if (self.m_data.GetValue(key.id) != nullptr) {
        U::LogError("An attempt to add value in settings with an existing key: " + key.id);
        return;
    }
    if (HasEmptyPart(key.id)) {
        U::LogError("An attempt to add value in settings with an empty id part: " + key.id);
        return;
    }
    // Runs before CreateEntry so that a refused value leaves no empty inner nodes behind.
    std::optional<Settings::Value> guarded = Settings::GuardValue(key.id, std::move(value), "its data asset");
    if (!guarded) return;
    value = std::move(*guarded);
    // A path through a leaf stores nothing, silently: the leaf's writer came first.
    Settings::Entry* node = self.m_data.CreateEntry(Settings::Entry::GetPathId(key.id));
    if (node == nullptr) return;
    // For game.camera.maxCamZoom the node is game.camera and the child is maxCamZoom.
    node->AddChild(Settings::Entry::GetValueId(key.id), std::move(value));
}

void LocalSettings::Update(const KeyInfo& key, Settings::Value value, UpdateMode mode) {
    LocalSettings& self = instance();
    if (!Settings::Entry::ValidateType(key.type, value)) {
        LogTypesDifferFor(key.id);
        return;
    }
    if (self.m_data.HasValue(key)) {
        std::optional<Settings::Value> guarded = Settings::GuardValue(key.id, std::move(value), "an override");
        if (!guarded) return;
        value = std::move(*guarded);
        // The text is taken before the move below, which may leave value without its content.
        const std::string text = Settings::ToText(value);
        self.m_data.UpdateValue(key, std::move(value));
        // "/t" is literal here, not a tab.
        U::Log("The value has been updated: " + key.id + "/tvalue: " + text);
        // Without this, GetValue would go on giving the answer cached before the update.
        self.m_cache.erase(key.id);
        return;
    }
    if (mode == UpdateMode::AddIfAbsent)
        Add(key, std::move(value));
    else
        U::LogError("An attempt to update value that is not presented in the settings: " + key.id);
}

float LocalSettings::GetFloat(const KeyInfo& key) { return GetValue<float>(key, 0.0f); }
int32_t LocalSettings::GetInt(const KeyInfo& key) { return GetValue<int32_t>(key, 0); }
bool LocalSettings::GetBool(const KeyInfo& key) { return GetValue<bool>(key, false); }
std::string LocalSettings::GetString(const KeyInfo& key) { return GetValue<std::string>(key, {}); }
engine::Color LocalSettings::GetColor(const KeyInfo& key) { return GetValue<engine::Color>(key, {0, 0, 0, 1}); }

std::shared_ptr<const engine::Curve> LocalSettings::GetCurve(const KeyInfo& key) {
    return GetValue<std::shared_ptr<const engine::Curve>>(key, nullptr);
}

std::shared_ptr<const engine::SpriteAsset> LocalSettings::GetSprite(const KeyInfo& key) {
    return GetValue<std::shared_ptr<const engine::SpriteAsset>>(key, nullptr);
}

std::shared_ptr<const engine::ObjectTemplateAsset> LocalSettings::GetObjectTemplate(const KeyInfo& key) {
    return GetValue<std::shared_ptr<const engine::ObjectTemplateAsset>>(key, nullptr);
}

std::shared_ptr<const engine::MaterialAsset> LocalSettings::GetMaterial(const KeyInfo& key) {
    return GetValue<std::shared_ptr<const engine::MaterialAsset>>(key, nullptr);
}

// GetValue takes only exact alternatives of Settings::Value, here a pointer to a non-const Entry;
// the return type then adds const.
std::shared_ptr<const Settings::Entry> LocalSettings::GetEntry(const KeyInfo& key) {
    return GetValue<std::shared_ptr<Settings::Entry>>(key, nullptr);
}

// Leaves no cache entry, so RemoteSettings can ask for ids that do not exist without fixing a
// default for them.
Settings::Value LocalSettings::GetRawValue(const KeyInfo& key) {
    const Settings::Value* value = instance().m_data.GetValue(key.id);
    return value == nullptr ? Settings::Value() : *value;
}

Settings::FlatMap LocalSettings::ToSingleDictionary() const { return m_data.ToSingleDictionary(); }

std::string LocalSettings::ToString() const { return m_data.ToString(); }

} // namespace Tarvik
