/*
 * Moves the notification asset into the settings store and reads texts and delays back from there.
 * Load reads the asset, and ApplyToLocalSettings writes each entry under keys built from its id
 * and a field name. The getters build the same keys, so they return what the store holds and not
 * the struct's own fields. NotificationsManager also calls Read directly, but uses the resulting
 * list just to find the entry for an id.
 */
#include "services/notifications/NotificationsSettings.h"

#include <algorithm>

#include "core/catalogues/AssetLists.h"
#include "core/settings/AssetJson.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsLoader.h"

namespace Tarvik {

std::string LocalNotificationSettings::GetTitle() const { return LocalSettings::GetString(GetNotificationTitleKey()); }
std::string LocalNotificationSettings::GetDescription() const {
    return LocalSettings::GetString(GetNotificationDescriptionKey());
}
int LocalNotificationSettings::GetSeconds() const { return LocalSettings::GetInt(GetNotificationSecondsKey()); }

KeyInfo LocalNotificationSettings::GetNotificationTitleKey() const { return GetNotificationKeyForField("title", Keys::Type::String); }
KeyInfo LocalNotificationSettings::GetNotificationDescriptionKey() const {
    return GetNotificationKeyForField("description", Keys::Type::String);
}
KeyInfo LocalNotificationSettings::GetNotificationSecondsKey() const { return GetNotificationKeyForField("seconds", Keys::Type::Int); }

// For Day3 and "seconds" this gives "notification.Day3.seconds". Writing and reading both go
// through here, so a change to the format reaches both sides together.
KeyInfo LocalNotificationSettings::GetNotificationKeyForField(std::string_view fieldName, Keys::Type kind) const {
    return {kind, NotificationsSettings::rootSettingsId + "." + engine::EnumName(id) + "." + std::string(fieldName)};
}

NotificationsSettings NotificationsSettings::Read(std::string_view path) {
    NotificationsSettings settings;
    const auto* json = AssetJson::LoadAsset(path);
    // A missing asset yields the defaults: no entries and a count of 0.
    if (!json) return settings;
    const std::string asset(path);
    settings.matchesBeforeRegistration = AssetJson::ReadInt(*json, "matchesBeforeRegistration", 0, asset);
    settings.localNotifications =
        AssetJson::ReadRecordList<LocalNotificationSettings>(*json, "localNotifications", asset, [&](const AssetJson::Json& item, const std::string& element) {
            // Names the element within the asset, so that a logged problem can be traced to its
            // entry.
            const std::string name = asset + "." + element;
            const auto id = engine::EnumParse<LocalNotificationsId>(AssetJson::ReadString(item, "id", "", name));
            // An unknown id is refused because the entry would otherwise keep the default id,
            // Day1, and stand in for that reminder.
            if (!id) {
                AssetJson::LogBadField(name, "id", "a notification id");
                return std::optional<LocalNotificationSettings>{};
            }
            LocalNotificationSettings entry;
            entry.id = *id;
            entry.title = AssetJson::ReadString(item, "title", "", name);
            entry.description = AssetJson::ReadString(item, "description", "", name);
            entry.seconds = AssetJson::ReadInt(item, "seconds", 0, name);
            return std::optional<LocalNotificationSettings>{std::move(entry)};
        }).value_or(std::vector<LocalNotificationSettings>{});
    return settings;
}

void NotificationsSettings::Load(std::string_view path) {
    // Read returns defaults for a missing asset, and applying those would put a count of 0 into
    // the store. Returning here leaves the store untouched.
    if (!AssetJson::LoadAsset(path)) return;
    Read(path).ApplyToLocalSettings();
}

void NotificationsSettings::ApplyToLocalSettings() const {
    for (const LocalNotificationSettings& entry : localNotifications) {
        // A repeated id keeps its first entry, as the lookup does.
        if (LocalSettings::GetEntry({Keys::Type::Entry, rootSettingsId + "." + engine::EnumName(entry.id)})) continue;
        LocalSettings::Add(entry.GetNotificationTitleKey(), entry.title);
        LocalSettings::Add(entry.GetNotificationDescriptionKey(), entry.description);
        LocalSettings::Add(entry.GetNotificationSecondsKey(), entry.seconds);
    }
    // Added once, outside the loop, so it is stored even when the list is empty.
    LocalSettings::Add(Keys::Notifications::matchesBeforeRegistration, matchesBeforeRegistration);
}

LocalNotificationSettings NotificationsSettings::GetLocalNotificationConfig(LocalNotificationsId id) const {
    const auto found = std::find_if(localNotifications.begin(), localNotifications.end(),
                                    [id](const auto& entry) { return entry.id == id; });
    // The blank entry's getters build Day1 keys, so its delay comes from
    // "notification.Day1.seconds" and not from its own 0.
    return found == localNotifications.end() ? LocalNotificationSettings{} : *found;
}

void RegisterNotificationsCatalogues() {
    // NotificationsManager::Initialize reads the same path constant, so the store and the
    // manager's list come from one asset.
    RegisterSettingsLoader(NotificationsSettings::kResourcePath, &NotificationsSettings::Load);
}

} // namespace Tarvik
