/*
 * Holds the record of world trophies, match counts and creature levels in memory and saves it as
 * one JSON string. Beside it, the store holds markers per world for completion, the highest paid
 * milestone and the introduction. Load() reads or rebuilds the record, fits it to the world
 * catalogue and brings the markers up to the stored trophies. A finished match then flows from its
 * rank to rewards, to the count, the currency and last the trophies, inside nested transactions.
 * The owner supplies the selected world and the currency bank, so both must be available when a
 * match is credited.
 */
#include "core/progress/PlayerProgressManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/catalogues/PlayerConfiguration.h"
#include "core/boot/AppConfig.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/WorldSettings.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/meta/MetagameInfo.h"
#include "core/progress/PreferenceKeys.h"
#include "core/progress/ProgressHooks.h"
#include "core/settings/LocalSettings.h"
#include "core/util/Helper.h"
#include "core/util/U.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvik {
namespace {

// Marker keys carry the world's catalogue position, not its WorldID, so markers must be cleared
// whenever a position starts over.
std::string IndexedKey(const std::string& prefix, int index) { return prefix + std::to_string(index); }

} // namespace

// ---- life cycle ----

PlayerProgressManager::PlayerProgressManager(MetagameInfo& owner) : m_owner(owner) { Load(); }

// A readable record is migrated and completed; an absent or unreadable one is replaced by a fresh
// build. Both ways end in the same resizing, saving and marker sync.
void PlayerProgressManager::Load() {
    // One commit: a migration killed half-way must run again on the next start, so the new
    // version tag lands together with the reset progress, never before it.
    engine::Prefs::Transaction migration;
    const std::string& key = PreferenceKeys::PlayerProgressData;
    bool loaded = false;
    if (engine::Prefs::HasKey(key)) {
        const std::string stored = engine::Prefs::GetString(key);
        std::string why;
        if (auto data = PlayerProgressData::FromJson(stored, &why)) {
            m_playerProgressData = std::move(*data);
            loaded = true;
        } else {
            // Keep the bytes for whoever looks into it later; the player goes on from a
            // fresh record instead of a crash.
            engine::Prefs::SetString(m_unreadableRecordKey, stored);
            // SaveToPrefs() writes this key again below with the fresh record, so the next start
            // reads a good one.
            engine::Prefs::DeleteKey(key);
            U::LogError("The stored " + key + " cannot be read (" + why + "); it is kept under " +
                        m_unreadableRecordKey + " and progress starts afresh");
        }
    }

    if (loaded) {
        // Only the world entries and their markers start over on a version change; the creature
        // levels are kept.
        if (engine::Prefs::GetString(PreferenceKeys::PlayerPrefsVersion) != AppConfig::CurrentPreferencesVersion) {
            // Earlier releases counted worlds differently; their world progress cannot carry over.
            const int oldCount = static_cast<int>(m_playerProgressData.worldProgressEntries.size());
            m_playerProgressData.worldProgressEntries = FreshWorldEntries();
            // Covers the longer of the two lists. With 6 old worlds and 4 new ones, markers 0 to 5
            // go, so 4 and 5 can't resurface if worlds are added later.
            const int count = std::max(oldCount, static_cast<int>(m_playerProgressData.worldProgressEntries.size()));
            for (int i = 0; i < count; ++i) ForgetWorldMarkers(i);
        }
        // Types added by a later release start locked, whatever their catalogue says.
        for (QuogRaceID race : engine::EnumValues<QuogRaceID>())
            if (!FindQuog(race)) m_playerProgressData.quogProgressEntries.push_back({race, -1});
        SaveToPrefs();
        engine::Prefs::SetString(PreferenceKeys::PlayerPrefsVersion, AppConfig::CurrentPreferencesVersion);
    } else {
        BuildFresh();
        SaveToPrefs();
    }

    // Also needed when the version matches, since the catalogue may have a different number of
    // worlds. After a fresh build it changes nothing.
    ResizeWorldEntries();
    SaveToPrefs();
    // Comes last because it reads the final entries; before the resize it could write markers that
    // the resize then deletes.
    SyncWorldMarkers();
}

void PlayerProgressManager::BuildFresh() {
    engine::Prefs::SetString(PreferenceKeys::PlayerPrefsVersion, AppConfig::CurrentPreferencesVersion);
    m_playerProgressData = {};
    m_playerProgressData.worldProgressEntries = FreshWorldEntries();
    // Markers of an earlier record (a cleared or unreadable one) must not outlive it.
    for (int i = 0; i < WorldSettings::GetWorldsCount(); ++i) ForgetWorldMarkers(i);
    for (QuogRaceID race : QuogLoadingInfo::GetQuogsIDs()) {
        // The locked entry has to exist first: UpgradeQuogLevel() looks it up, lifts it from -1 to
        // 0 and raises QuogUnlocked, so starting types are announced like later ones. It also
        // saves the half-built list, which Load()'s transaction holds back until the build is
        // done.
        m_playerProgressData.quogProgressEntries.push_back({race, -1});
        if (LocalSettings::GetBool(QuogLoadingInfo::GetStartsUnlockedKey(race))) UpgradeQuogLevel(race);
    }
}

std::vector<WorldProgressEntry> PlayerProgressManager::FreshWorldEntries() {
    std::vector<WorldProgressEntry> entries;
    const auto worlds = WorldSettings::GetWorldsIds();
    // The values follow the declaration order of WorldProgressEntry: index, trophies, id, matches
    // played, matches until unlocking. Reordering those fields would silently shift them.
    for (size_t i = 0; i < worlds.size(); ++i) entries.push_back({static_cast<int32_t>(i), 0, worlds[i], 0, 0});
    return entries;
}

// Entries are kept by position, and only the tail is cut or filled. With 3 stored and 5 in the
// catalogue, markers 3 and 4 are cleared and fresh entries 3 and 4 appended.
void PlayerProgressManager::ResizeWorldEntries() {
    auto& entries = m_playerProgressData.worldProgressEntries;
    const auto fresh = FreshWorldEntries();
    const size_t count = fresh.size();
    // At most one of these two loops does anything. Both need the old size, so they run before the
    // list changes.
    for (size_t i = count; i < entries.size(); ++i) ForgetWorldMarkers(static_cast<int>(i));
    for (size_t i = entries.size(); i < count; ++i) ForgetWorldMarkers(static_cast<int>(i));
    if (entries.size() > count) entries.resize(count);
    for (size_t i = entries.size(); i < count; ++i) entries.push_back(fresh[i]);
}

// The introduced marker is not touched, so a world already presented still counts as introduced
// after its progress is reset.
void PlayerProgressManager::ForgetWorldMarkers(int index) {
    engine::Prefs::DeleteKey(IndexedKey(m_paidMilestoneKey, index));
    engine::Prefs::DeleteKey(IndexedKey(m_worldCompletedKey, index));
}

// Marks milestones the stored trophies have already reached, without paying them; otherwise losing
// and regaining those trophies would pay them out. With 120 trophies, marks at 50, 100 and 150 and
// nothing paid, the marker becomes 100, and 150 can still pay later.
void PlayerProgressManager::SyncWorldMarkers() const {
    const auto& entries = m_playerProgressData.worldProgressEntries;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int index = static_cast<int>(i);
        const WorldID world = WorldSettings::GetWorldIdByIndex(index);
        const int trophies = entries[i].trophiesWon;
        const std::string paidKey = IndexedKey(m_paidMilestoneKey, index);
        int paid = engine::Prefs::GetInt(paidKey, 0);
        bool raised = false;
        for (const TrophyRoadMilestone& milestone : WorldSettings::GetTrophyRoadMilestones(world))
            if (milestone.trophiesToUnlock <= trophies && milestone.trophiesToUnlock > paid) {
                paid = milestone.trophiesToUnlock;
                raised = true;
            }
        if (raised) engine::Prefs::SetInt(paidKey, paid);
        const std::string completedKey = IndexedKey(m_worldCompletedKey, index);
        if (trophies >= CompleteTrophies(world) && !engine::Prefs::HasKey(completedKey)) engine::Prefs::SetInt(completedKey, 1);
    }
}

void PlayerProgressManager::SaveToPrefs() const {
    engine::Prefs::SetString(PreferenceKeys::PlayerProgressData, m_playerProgressData.ToJson());
}

// ---- creature types ----

const QuogProgressEntry* PlayerProgressManager::GetQuogProgress(QuogRaceID id) const {
    for (const QuogProgressEntry& entry : m_playerProgressData.quogProgressEntries)
        if (entry.quogRaceId == id) return &entry;
    return nullptr;
}

QuogProgressEntry* PlayerProgressManager::FindQuog(QuogRaceID id) {
    // The cast removes only the const that as_const added, which is valid as this object is not
    // const here. The pointer aims into the vector, so adding an entry may invalidate it.
    return const_cast<QuogProgressEntry*>(std::as_const(*this).GetQuogProgress(id));
}

bool PlayerProgressManager::IsQuogLoaded(QuogRaceID id) const { return GetQuogProgress(id) != nullptr; }

int PlayerProgressManager::GetQuogLevel(QuogRaceID id) const {
    if (const QuogProgressEntry* entry = GetQuogProgress(id)) return entry->quogLevel;
    U::LogError("The saved progress has no entry for the creature type " + U::Text(id));
    // The same number as a locked level, so a type without an entry reads as locked.
    return -1;
}

bool PlayerProgressManager::IsQuogUnlocked(QuogRaceID id) const { return GetQuogLevel(id) >= 0; }

bool PlayerProgressManager::IsQuogAtMaxLevel(QuogRaceID id) const {
    return GetQuogLevel(id) == QuogLoadingInfo::GetMaxLevel(id);
}

int PlayerProgressManager::GetUpgradePrice(QuogRaceID id) const {
    return QuogLoadingInfo::GetNextLevelUpgradePrice(id, GetQuogLevel(id));
}

// A locked type is refused here, although UpgradeQuogLevel() would unlock it. The price is asked
// only once the level is known to be below the maximum.
bool PlayerProgressManager::CanUpgradeQuog(QuogRaceID id) const {
    const int level = GetQuogLevel(id);
    return level >= 0 && level < QuogLoadingInfo::GetMaxLevel(id) &&
           m_owner.GetCurrencyManager().CanSpend(CurrencyType::Soft, GetUpgradePrice(id));
}

// Moves one level up and serves both unlocking and upgrading: -1 to 0 raises QuogUnlocked, 0 to 1
// and beyond raises QuogUpgraded. No price is checked or charged here.
void PlayerProgressManager::UpgradeQuogLevel(QuogRaceID id) {
    QuogProgressEntry* entry = FindQuog(id);
    if (!entry) {
        U::LogError("The saved progress has no entry for the creature type " + U::Text(id) + "; it is not upgraded");
        return;
    }
    // At or (in a damaged save) above the maximum: never higher.
    if (entry->quogLevel >= QuogLoadingInfo::GetMaxLevel(id)) return;
    entry->quogLevel += 1;
    const int level = entry->quogLevel;
    // Saved before the event, so a listener that reads the stored record finds the new level.
    SaveToPrefs();
    if (level == 0) {
        GameEvents::QuogUnlocked e;
        e.quogRaceId = id;
        KEventManager::EventManager::Instance().Raise(e);
    } else {
        GameEvents::QuogUpgraded e;
        e.quogRaceId = id;
        KEventManager::EventManager::Instance().Raise(e);
    }
}

int PlayerProgressManager::NumUnlockedQuogs() const {
    return static_cast<int>(std::count_if(m_playerProgressData.quogProgressEntries.begin(),
                                          m_playerProgressData.quogProgressEntries.end(),
                                          [](const QuogProgressEntry& e) { return e.IsUnlocked(); }));
}

// A rarity with no types answers true, since the loop finds nothing locked.
bool PlayerProgressManager::AreAllQuogsUnlocked(QuogRarity rarity) const {
    for (QuogRaceID race : QuogLoadingInfo::GetQuogsIDs(rarity))
        if (!IsQuogUnlocked(race)) return false;
    return true;
}

// The child names of the "gacha" settings entry say which rarities count; names that are no rarity
// are passed over. Without the entry there is nothing left to unlock and the answer is true.
bool PlayerProgressManager::AreAllGachaQuogsUnlocked() const {
    const auto gacha = LocalSettings::GetEntry({Keys::Type::Entry, "gacha"});
    if (!gacha) return true;
    for (const std::string& name : gacha->ChildKeys())
        if (const auto rarity = engine::EnumParse<QuogRarity>(name); rarity && !AreAllQuogsUnlocked(*rarity)) return false;
    return true;
}

// Common is also the answer when nothing is unlocked. Comparing with max relies on the rarities
// being declared in ascending order.
QuogRarity PlayerProgressManager::GetMaxUnlockedQuogRarity() const {
    QuogRarity best = QuogRarity::Common;
    for (const QuogProgressEntry& entry : m_playerProgressData.quogProgressEntries)
        if (entry.IsUnlocked()) best = std::max(best, QuogLoadingInfo::GetQuogRarity(entry.quogRaceId));
    return best;
}

std::vector<SpellID> PlayerProgressManager::GetUnlockedSpellsForQuog(QuogRaceID id, int level, bool isNightmare) const {
    // -1 asks for the saved level; any other value is used as given, so spells of a level not yet
    // reached can be listed.
    if (level == -1) level = GetQuogLevel(id);
    const auto configuration = QuogLoadingInfo::CalcPlayerConfiguration(id, level, isNightmare);
    return configuration ? configuration->GetSpellIds() : std::vector<SpellID>{};
}

// ---- worlds ----

const WorldProgressEntry* PlayerProgressManager::GetWorldProgress(int index) const {
    const auto& entries = m_playerProgressData.worldProgressEntries;
    if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
    return &entries[static_cast<size_t>(index)];
}

const WorldProgressEntry* PlayerProgressManager::GetWorldProgress(WorldID world) const {
    for (const WorldProgressEntry& entry : m_playerProgressData.worldProgressEntries)
        if (entry.worldId == world) return &entry;
    return nullptr;
}

int PlayerProgressManager::GetWorldCurrentTrophies(WorldID world) const {
    const WorldProgressEntry* entry = GetWorldProgress(world);
    return entry ? entry->trophiesWon : 0;
}

int PlayerProgressManager::GetGamesToUnlock(WorldID world) const {
    const WorldProgressEntry* entry = GetWorldProgress(world);
    return entry ? entry->matchesUntilUnlocking : 0;
}

const WorldProgressEntry* PlayerProgressManager::GetWorldPreviousTo(WorldID world) const {
    const auto& entries = m_playerProgressData.worldProgressEntries;
    // Starts at 1 because the first world has no predecessor; for it, as for an unknown world, the
    // answer is null.
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i].worldId == world) return &entries[i - 1];
    return nullptr;
}

// A world with negative trophies lowers the sum, and saturation holds the total within int.
int PlayerProgressManager::TotalTrophies() const {
    int total = 0;
    for (const WorldProgressEntry& entry : m_playerProgressData.worldProgressEntries)
        total = Helper::Math::AddSaturated(total, entry.trophiesWon);
    return total;
}

WorldProgressEntry* PlayerProgressManager::SelectedWorldEntry() {
    return const_cast<WorldProgressEntry*>(std::as_const(*this).SelectedWorldEntry());
}

const WorldProgressEntry* PlayerProgressManager::SelectedWorldEntry() const {
    return GetWorldProgress(m_owner.SelectedWorldIndex());
}

int PlayerProgressManager::CurrentWorldTrophies() const {
    const WorldProgressEntry* entry = SelectedWorldEntry();
    return entry ? entry->trophiesWon : 0;
}

// Caps at the top only: with a maximum of 500, 520 is stored as 500 and -10 stays -10. The
// completed marker is written at once, but the record itself is not, so callers follow with
// SaveToPrefs().
void PlayerProgressManager::SetCurrentWorldTrophies(int value) {
    WorldProgressEntry* entry = SelectedWorldEntry();
    if (!entry) {
        U::LogError("The selected world index " + std::to_string(m_owner.SelectedWorldIndex()) +
                    " has no progress entry; its trophies are not set");
        return;
    }
    const int max = CurrentWorldMaxTrophies();
    entry->trophiesWon = std::min(value, max);
    // Reaching the mark once is what keeps the next world open.
    if (entry->trophiesWon >= max) engine::Prefs::SetInt(IndexedKey(m_worldCompletedKey, m_owner.SelectedWorldIndex()), 1);
}

int PlayerProgressManager::CompleteTrophies(WorldID world) {
    return LocalSettings::GetInt(WorldSettings::GetCompleteTrophiesKey(world));
}

int PlayerProgressManager::CurrentWorldMaxTrophies() const { return CompleteTrophies(m_owner.SelectedWorldID()); }

// The marker decides first: a world finished at 500 trophies stays completed after dropping to
// 480. The trophy test covers a world that has reached the mark but has no marker yet, as after
// UnlockEverything().
bool PlayerProgressManager::IsWorldCompleted(int index) const {
    if (engine::Prefs::GetInt(IndexedKey(m_worldCompletedKey, index), 0) == 1) return true;
    const WorldProgressEntry* entry = GetWorldProgress(index);
    return entry && entry->trophiesWon >= CompleteTrophies(WorldSettings::GetWorldIdByIndex(index));
}

// World 0 is open from the start. Any other needs the world before it to have an entry and to be
// completed; its own trophies play no part.
bool PlayerProgressManager::IsWorldUnlocked(int index) const {
    if (index == 0) return true;
    if (index < 0 || !GetWorldProgress(index - 1)) return false;
    return IsWorldCompleted(index - 1);
}

int PlayerProgressManager::NumUnlockedWorlds() const {
    int count = 0;
    for (int i = 0; i < WorldSettings::GetWorldsCount(); ++i) count += IsWorldUnlocked(i);
    return count;
}

bool PlayerProgressManager::IsWorldIntroduced(int index) const {
    // The key's presence is what counts, not its value; world 0 needs no marker.
    return index == 0 || engine::Prefs::HasKey(IndexedKey(m_unlockedWorldIntroducedKey, index));
}

void PlayerProgressManager::OnWorldIntroduced(int index) {
    engine::Prefs::SetInt(IndexedKey(m_unlockedWorldIntroducedKey, index), 1);
}

// ---- match credit ----

void PlayerProgressManager::OnMatchCompleted(int playerRank, bool forfeitedGame) {
    // Encloses the overload's transaction and the piggy bank hook, so everything this match grants
    // is committed together.
    engine::Prefs::Transaction credit;
    const WorldID world = m_owner.SelectedWorldID();
    const WorldProgressEntry* entry = SelectedWorldEntry();
    // Looked up before the overload raises the count, so the first match in a world asks for its
    // reward with 0 matches played.
    int trophies = WorldSettings::GetTrophiesReward(world, playerRank, entry ? entry->matchesPlayed : 0);
    int soft = LocalSettings::GetInt(WorldSettings::GetEarningsSoftCurrencyKey(world, playerRank));
    // Giving up forfeits gains but not losses: +30 becomes 0, -10 stays -10, and the soft currency
    // is dropped.
    if (forfeitedGame) {
        trophies = std::min(0, trophies);
        soft = 0;
    }
    OnMatchCompleted(trophies, soft);
    // Depends on the rank alone, so it also runs for a forfeited match with rank 0.
    if (playerRank == 0)
        if (const auto& piggy = ProgressHooks::Installed().OnPiggyBankMatchEnded) piggy(false);
}

void PlayerProgressManager::OnMatchCompleted(int trophiesWon, int softCurrencyWon) {
    // The count, the currency and the trophies with their milestone are one credit.
    engine::Prefs::Transaction credit;
    // Counted before the trophies, so a match that completes the world is included in the number
    // stored for the next one.
    if (WorldProgressEntry* entry = SelectedWorldEntry())
        entry->matchesPlayed = Helper::Math::AddSaturated(entry->matchesPlayed, 1);
    else
        U::LogError("The selected world index " + std::to_string(m_owner.SelectedWorldIndex()) +
                    " has no progress entry; the match is not counted");
    OnMatchCompletedGainedCurrency(CurrencyType::Soft, softCurrencyWon);
    OnMatchCompletedGainedTrophies(trophiesWon);
}

void PlayerProgressManager::OnMatchCompletedGainedCurrency(CurrencyType currencyType, int amount) {
    engine::Prefs::Transaction credit;
    m_owner.GetCurrencyManager().IncreaseBalance(currencyType, amount, "battle_reward", "free");
    // Besides following the payout, this save carries the match count that OnMatchCompleted() has
    // just raised in memory.
    SaveToPrefs();
}

void PlayerProgressManager::OnMatchCompletedGainedTrophies(int amount) {
    // A milestone's payout, its paid marker and the trophies that reached it land together,
    // so a kill can neither lose the payout nor pay it twice.
    engine::Prefs::Transaction credit;
    const int index = m_owner.SelectedWorldIndex();
    const WorldID world = m_owner.SelectedWorldID();
    if (!SelectedWorldEntry()) {
        U::LogError("The selected world index " + std::to_string(index) + " has no progress entry; its trophies are not credited");
        return;
    }
    const int before = CurrentWorldTrophies();
    const int max = CurrentWorldMaxTrophies();
    // Must be read before the trophies are set, because SetCurrentWorldTrophies() writes the
    // completed marker and would make this true.
    const bool wasCompleted = IsWorldCompleted(index);
    // Losses may go below zero; only the top is capped.
    const int64_t target = std::min<int64_t>(int64_t{before} + amount, max);
    SetCurrentWorldTrophies(static_cast<int>(std::max<int64_t>(target, std::numeric_limits<int>::min())));
    // Read back after the cap; milestones are judged by what was really stored.
    const int after = CurrentWorldTrophies();

    // Each milestone pays once: trophies lost and won back cross it again without paying.
    const std::string paidKey = IndexedKey(m_paidMilestoneKey, index);
    const int paidBefore = engine::Prefs::GetInt(paidKey, 0);
    int paid = paidBefore;
    for (const TrophyRoadMilestone& milestone : WorldSettings::GetTrophyRoadMilestones(world)) {
        const int mark = milestone.trophiesToUnlock;
        // Compared with the marker as it was before this match, so several marks crossed at once
        // all pay in any list order. Going from 90 to 160 with 100 already paid and marks at 100
        // and 150, only 150 pays and the marker becomes 150.
        if (before < mark && mark <= after && mark > paidBefore) {
            // When several pay, the last one in list order is the one remembered.
            m_owner.SetLastEarntTrophyRoadMilestone(milestone);
            m_owner.GetCurrencyManager().IncreaseBalance(milestone.currencyType, milestone.amount, "milestone_unlocked", "free");
            paid = std::max(paid, mark);
        }
    }
    if (paid != paidBefore) engine::Prefs::SetInt(paidKey, paid);

    // Runs once per completion: a world that falls below its maximum and reaches it again was
    // already completed, so the next world's number is not overwritten and no second event is
    // raised.
    if (before < max && max <= after && !wasCompleted) {
        const WorldID next = WorldSettings::GetNextWorldId(world);
        const int matchesPlayed = SelectedWorldEntry()->matchesPlayed;
        if (next != WorldID::Undefined)
            for (WorldProgressEntry& entry : m_playerProgressData.worldProgressEntries)
                if (entry.worldId == next) {
                    entry.matchesUntilUnlocking = matchesPlayed;
                    break;
                }
        // Reported for the last world too, where no next world exists and no WorldUnlocked event
        // follows.
        if (const auto& report = ProgressHooks::Installed().OnWorldCompleted) report(world);
        if (next != WorldID::Undefined) {
            GameEvents::WorldUnlocked e;
            e.worldId = next;
            // The trophies, the marker and the next world's number are already set, so a listener
            // asking this manager finds the next world unlocked.
            KEventManager::EventManager::Instance().Raise(e);
        }
    }
    SaveToPrefs();
}

// ---- debug menu ----

void PlayerProgressManager::CompleteTutorialWorld() {
    // Acts on the selected world, whichever it is. The setter caps the sum, so 999 more means full
    // wherever the maximum is within reach, and no milestone is paid on this way.
    SetCurrentWorldTrophies(Helper::Math::AddSaturated(CurrentWorldTrophies(), 999));
    SaveToPrefs();
}

// Level 0 is the unlocked level, so locked types come out unlocked. Only the record in memory
// changes; the next SaveToPrefs() stores it.
void PlayerProgressManager::DowngradeQuogs() {
    for (QuogProgressEntry& entry : m_playerProgressData.quogProgressEntries) entry.quogLevel = 0;
}

// Changes trophies in memory only, with no payouts, events or markers. IsWorldCompleted() still
// answers true through its trophy test, and creature levels stay as they are.
void PlayerProgressManager::UnlockEverything() {
    for (WorldProgressEntry& entry : m_playerProgressData.worldProgressEntries)
        entry.trophiesWon = CompleteTrophies(entry.worldId);
}

} // namespace Tarvik
