/*
 * Turns the piggy bank's JSON asset into LocalSettings entries and defines the keys under which
 * they are found. Load fills a temporary PiggyBankDatabase and ApplyToLocalSettings copies it out,
 * after which the object is discarded; PiggyBankController and ShopManager read the settings, not
 * this struct. Writer and readers therefore meet only in the key text and its type.
 */
#include "meta/piggy/PiggyBankDatabase.h"

#include "core/catalogues/AssetLists.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsLoader.h"

namespace Tarvik {
namespace {
using Keys::Type;

// Tier 2 gives "piggy.2". Tiers count from 0, in the order of the asset's list.
std::string TierId(int tier) { return PiggyBankDatabase::s_rootSettingsId + "." + std::to_string(tier); }
} // namespace

// The key endings are not the field names: tierName is stored as ".title", associatedIAP as ".iap"
// and expirationSeconds as ".expirationSecs".
KeyInfo PiggyTierSettings::GetTierNameKey(int tier) { return {Type::String, TierId(tier) + ".title"}; }
KeyInfo PiggyTierSettings::GetGainsPerBattleKey(int tier) { return {Type::Int, TierId(tier) + ".gainsPerBattle"}; }
KeyInfo PiggyTierSettings::GetIAPKey(int tier) { return {Type::String, TierId(tier) + ".iap"}; }
KeyInfo PiggyTierSettings::GetExpirationSecondsKey(int tier) { return {Type::Int, TierId(tier) + ".expirationSecs"}; }
// ShopManager::Apply builds this same text by hand for the payout, so a change to the ending has
// to be made there as well, or the purchase would pay 0.
KeyInfo PiggyTierSettings::GetCapacityKey(int tier) { return {Type::Int, TierId(tier) + ".capacity"}; }

KeyInfo PiggyBankDatabase::GetMatchesToActivateKey() { return {Type::Int, s_rootSettingsId + ".matchesToActivate"}; }
// PiggyBankController treats a count of 0 as an inactive bank and otherwise uses it to limit the
// tier number.
KeyInfo PiggyBankDatabase::GetNumTiersKey() { return {Type::Int, s_rootSettingsId + ".numTiers"}; }
KeyInfo PiggyBankDatabase::GetSecondsToExpireNotificationKey() {
    return {Type::Int, s_rootSettingsId + ".secondsToExpireNotification"};
}

// Without a configured value the threshold is 0, which any match count meets.
int PiggyBankDatabase::MatchesToActivate() { return LocalSettings::GetValue<int32_t>(GetMatchesToActivateKey(), 0); }

void PiggyBankDatabase::Load(std::string_view path) {
    const auto* json = AssetJson::LoadAsset(path);
    // Without the asset nothing is written, and the settings stay as they were before the call.
    if (!json) return;
    const std::string asset(path);
    PiggyBankDatabase database;
    database.matchesAfterTutorialToActivate = AssetJson::ReadInt(*json, "matchesAfterTutorialToActivate", 0, asset);
    database.secondsUntilExpireNotification = AssetJson::ReadInt(*json, "secondsUntilExpireNotification", 0, asset);
    // Fields absent from an entry take the defaults given here. The entry still counts as a tier,
    // so those after it keep their numbers. A list that cannot be read becomes an empty one.
    database.tiers = AssetJson::ReadRecordList<PiggyTierSettings>(*json, "tiers", asset, [&](const AssetJson::Json& item, const std::string& element) {
                         const std::string name = asset + "." + element;
                         PiggyTierSettings tier;
                         tier.tierName = AssetJson::ReadString(item, "tierName", "", name);
                         tier.gainsPerBattle = AssetJson::ReadInt(item, "gainsPerBattle", 0, name);
                         tier.associatedIAP = AssetJson::ReadString(item, "associatedIAP", "", name);
                         tier.expirationSeconds = AssetJson::ReadInt(item, "expirationSeconds", 0, name);
                         tier.capacity = AssetJson::ReadInt(item, "capacity", 0, name);
                         return std::optional<PiggyTierSettings>{std::move(tier)};
                     }).value_or(std::vector<PiggyTierSettings>{});
    AssetJson::RequireEntries(*json, "tiers", database.tiers.size(), asset, "the piggy bank has no tier and never fills");
    database.ApplyToLocalSettings();
}

void PiggyBankDatabase::ApplyToLocalSettings() const {
    for (size_t i = 0; i < tiers.size(); ++i) {
        // The position in the list is the tier's number, and the saved bank stores only that
        // number. Reordering the asset's entries changes which tier an existing player is on.
        const int tier = static_cast<int>(i);
        const PiggyTierSettings& settings = tiers[i];
        LocalSettings::Add(PiggyTierSettings::GetTierNameKey(tier), settings.tierName);
        LocalSettings::Add(PiggyTierSettings::GetGainsPerBattleKey(tier), settings.gainsPerBattle);
        LocalSettings::Add(PiggyTierSettings::GetIAPKey(tier), settings.associatedIAP);
        LocalSettings::Add(PiggyTierSettings::GetExpirationSecondsKey(tier), settings.expirationSeconds);
        LocalSettings::Add(PiggyTierSettings::GetCapacityKey(tier), settings.capacity);
    }
    LocalSettings::Add(GetMatchesToActivateKey(), matchesAfterTutorialToActivate);
    // Three entries store 3, which makes 0 to 2 the valid tiers.
    LocalSettings::Add(GetNumTiersKey(), static_cast<int32_t>(tiers.size()));
    LocalSettings::Add(GetSecondsToExpireNotificationKey(), secondsUntilExpireNotification);
}

// Only registers the function; the asset is read when the settings loader calls it.
void RegisterPiggyCatalogues() { RegisterSettingsLoader("Settings/PiggyDatabase", &PiggyBankDatabase::Load); }

} // namespace Tarvik
