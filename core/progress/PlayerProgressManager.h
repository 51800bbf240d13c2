#pragma once
// The player's saved progress: per world the trophies won and the matches played, per
// creature type its level. Loaded (and migrated, or built afresh) from the preference store
// at construction; every change of levels, trophies or match counts writes the whole record
// back at once, except the two debug operations that say otherwise.
//
// Beyond the record, two markers per world keep regained trophies from paying twice:
// "player_progress_paid_milestone_<i>" holds the trophies of the highest trophy-road
// milestone already paid, and "player_progress_world_completed_<i>" is 1 once the world has
// been completed. Trophies may fall (losses, forfeits) and rise again; a milestone pays and a
// world completes only once, and a completed world keeps the next one unlocked.
#include <optional>
#include <string>
#include <vector>

#include "core/catalogues/SpellID.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/QuogRarity.h"
#include "core/catalogues/WorldID.h"
#include "core/economy/CurrencyType.h"
#include "core/progress/PlayerProgressData.h"

namespace Tarvik {

class MetagameInfo;

class PlayerProgressManager {
public:
    // NOLINTBEGIN(readability-identifier-naming): established names
    static inline const std::string m_unlockedWorldIntroducedKey = "player_progress_unlocked_world_introduced_";
    static inline const std::string m_paidMilestoneKey = "player_progress_paid_milestone_";
    static inline const std::string m_worldCompletedKey = "player_progress_world_completed_";
    // Where a stored record that cannot be read is kept, so a fresh start loses nothing.
    static inline const std::string m_unreadableRecordKey = "PlayerProgressData_unreadable";
    // NOLINTEND(readability-identifier-naming)

    // Loads, migrates or builds the record and saves it. `owner` supplies the selected world,
    // the currency bank and the last-milestone field; it must outlive this object.
    explicit PlayerProgressManager(MetagameInfo& owner);
    PlayerProgressManager(const PlayerProgressManager&) = delete;
    PlayerProgressManager& operator=(const PlayerProgressManager&) = delete;

    void SaveToPrefs() const;

    // ---- creature types ----
    // The first entry of the type; null when there is none.
    const QuogProgressEntry* GetQuogProgress(QuogRaceID id) const;
    const QuogProgressEntry* GetQuogProgressEntry(QuogRaceID id) const { return GetQuogProgress(id); }
    bool IsQuogLoaded(QuogRaceID id) const;
    // -1 (logged) for a type without entry.
    int GetQuogLevel(QuogRaceID id) const;
    bool IsQuogUnlocked(QuogRaceID id) const;
    bool IsQuogAtMaxLevel(QuogRaceID id) const;
    // Soft currency for the next level.
    int GetUpgradePrice(QuogRaceID id) const;
    bool CanUpgradeQuog(QuogRaceID id) const;
    // One level up unless at the maximum; raises QuogUnlocked on reaching 0, else QuogUpgraded.
    void UpgradeQuogLevel(QuogRaceID id);
    // Does not check that the type was locked: on an unlocked type it upgrades.
    void UnlockQuog(QuogRaceID id) { UpgradeQuogLevel(id); }
    int NumUnlockedQuogs() const;
    // True when the rarity has no type.
    bool AreAllQuogsUnlocked(QuogRarity rarity) const;
    // Over the rarities the gacha offers (the child keys of the settings node "gacha").
    bool AreAllGachaQuogsUnlocked() const;
    // Common when none is unlocked.
    QuogRarity GetMaxUnlockedQuogRarity() const;
    // Level -1 means the saved level.
    std::vector<SpellID> GetUnlockedSpellsForQuog(QuogRaceID id, int level = -1, bool isNightmare = false) const;

    // ---- worlds ----
    // The entry at that array position; null outside the array.
    const WorldProgressEntry* GetWorldProgress(int index) const;
    // The first entry of the world; null when there is none.
    const WorldProgressEntry* GetWorldProgress(WorldID world) const;
    // 0 for a world without entry.
    int GetWorldCurrentTrophies(WorldID world) const;
    int GetGamesToUnlock(WorldID world) const;
    // Null for the first entry or an unknown world.
    const WorldProgressEntry* GetWorldPreviousTo(WorldID world) const;
    int TotalTrophies() const;
    // Of the selected world's entry; 0 when the selected index has none.
    int CurrentWorldTrophies() const;
    // Stores min(value, CurrentWorldMaxTrophies()).
    void SetCurrentWorldTrophies(int value);
    int CurrentWorldMaxTrophies() const;
    // Index 0 always; otherwise the world before it has been completed.
    bool IsWorldUnlocked(int index) const;
    int NumUnlockedWorlds() const;
    bool IsWorldIntroduced(int index) const;
    void OnWorldIntroduced(int index);

    // ---- match credit ----
    // Rank 0 is first place. A forfeit credits no soft currency and at most 0 trophies, but
    // still counts the match.
    void OnMatchCompleted(int playerRank, bool forfeitedGame);
    // Fixed amounts (tutorial matches).
    void OnMatchCompleted(int trophiesWon, int softCurrencyWon);
    void OnMatchCompletedGainedCurrency(CurrencyType currencyType, int amount);
    void OnMatchCompletedGainedTrophies(int amount);

    // ---- debug menu ----
    // +999 trophies in the selected world (capped), saved.
    void CompleteTutorialWorld();
    // Every type to level 0; not saved until the next change.
    void DowngradeQuogs();
    // Every world to its complete trophies; not saved until the next change.
    void UnlockEverything();

private:
    friend class MetagameInfo;
    // The meta-game object installs the manager before it loads, so listeners of the
    // unlock events raised while loading already reach the new manager.
    struct DeferredLoad {};
    PlayerProgressManager(MetagameInfo& owner, DeferredLoad) : m_owner(owner) {}
    // The construction steps: load or build, migrate, save.
    void Load();

    QuogProgressEntry* FindQuog(QuogRaceID id);
    WorldProgressEntry* SelectedWorldEntry();
    const WorldProgressEntry* SelectedWorldEntry() const;

    void BuildFresh();
    static std::vector<WorldProgressEntry> FreshWorldEntries();
    void ResizeWorldEntries();
    // Keeps the markers in line with the record: cleared for rebuilt entries, raised to what
    // the stored trophies show (saves made before the markers existed).
    static void ForgetWorldMarkers(int index);
    void SyncWorldMarkers() const;
    bool IsWorldCompleted(int index) const;
    static int CompleteTrophies(WorldID world);

    MetagameInfo& m_owner;
    PlayerProgressData m_playerProgressData;
};

} // namespace Tarvik
