/*
 * Assembles the participants of the next match and installs them in MatchInfo. Prepare settles the
 * number of opponents, describes the human from saved progress and rating, has MMRManager create
 * matching enemies, then gives each one a nickname and a colour. The rating helpers read the
 * preference and settings stores, and playerSkill also writes to the former on first use. Colour
 * choice depends on order, since m_chosenColorPresets grows with each pick and steers the next.
 */
#include "battle/matchmaking/MatchPreparer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/match/MatchInfo.h"
#include "battle/matchmaking/MMRManager.h"
#include "battle/matchmaking/PlayerNames.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/prefs/PreferenceStore.h"
#include "core/meta/MetagameInfo.h"

namespace Tarvik {
namespace {

constexpr const char* kTag = "matchmaking";
// The asset's own default, for a starting skill that is not a number.
constexpr float kFallbackStartingSkill = 1000;

// Checked again at this point because the store may hold another value than the one the asset
// supplied.
float StartingSkill() {
    const float skill = LocalSettings::GetFloat(Keys::MatchMaking::startingPlayerSkill);
    if (std::isfinite(skill)) return skill;
    U::LogError("matchMacking.startingPlayerSkill is not a finite number; using 1000", nullptr, kTag);
    return kFallbackStartingSkill;
}

// The match choice's level (up to the played type's last), else the saved one.
int SavedLevel(QuogRaceID race) {
    const MetagameInfo* meta = MetagameInfo::Instance();
    if (const std::optional<int> level = meta->MatchLevel())
        return std::clamp(*level, 0, QuogLoadingInfo::GetMaxLevel(meta->PlayerQuogRace()));
    return meta->PlayerProgress().GetQuogLevel(race);
}

} // namespace

float MatchPreparer::playerSkill() {
    if (engine::Prefs::HasKey(playerSkillKey)) {
        // NaN as the fallback sends a read that yields no number down the same path as a stored
        // value that is not finite.
        const float stored = engine::Prefs::GetFloat(playerSkillKey, std::nanf(""));
        if (std::isfinite(stored)) return stored;
        U::LogError("The saved skill is not a finite number; it starts over", nullptr, kTag);
    }
    const float skill = StartingSkill();
    // Saving the starting skill fixes it for this player: later calls return the stored number
    // even if the setting changes.
    engine::Prefs::SetFloat(playerSkillKey, skill);
    return skill;
}

int MatchPreparer::playerVictories() {
    const std::string history = engine::Prefs::GetString(playerMatchesHistoryKey);
    // Every victory is one marker character, so a history of "VVDV" counts as 3.
    return static_cast<int>(std::count(history.begin(), history.end(), victoryMarker));
}

float MatchPreparer::CalcUpgradeRating(QuogRaceID race) {
    // A base of 100 and a growth of 20 give 160 at level 3; at level 0 the base alone remains.
    return LocalSettings::GetFloat(QuogLoadingInfo::GetUpgradeRatingBaseKey(race)) +
           LocalSettings::GetFloat(QuogLoadingInfo::GetUpgradeRatingGrowthKey(race)) * static_cast<float>(SavedLevel(race));
}

std::shared_ptr<EloInfo> MatchPreparer::GetPlayerEloInfo() {
    auto elo = std::make_shared<EloInfo>();
    elo->skill = playerSkill();
    elo->victories = playerVictories();
    elo->upgrades = CalcUpgradeRating(MetagameInfo::Instance()->PlayerQuogSelected());
    return elo;
}

// Finds which channel leads and places the colour on a wheel of six parts, offset by 0 for red, 2
// for green and 4 for blue, then scales it to one turn. Pure green gives 2 / 6, about 0.33.
float MatchPreparer::Hue(const engine::Color& c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    // Greys have no leading channel; returning early avoids a division by zero and gives them the
    // same hue as pure red.
    if (delta <= 0) return 0;
    float hue;
    if (max == c.r)
        hue = (c.g - c.b) / delta;
    else if (max == c.g)
        hue = 2 + (c.b - c.r) / delta;
    else
        hue = 4 + (c.r - c.g) / delta;
    hue /= 6;
    // Reds leaning to blue come out negative and wrap round: (1, 0, 0.5) gives -0.5 / 6, about
    // -0.08, which becomes 0.92.
    return hue < 0 ? hue + 1 : hue;
}

QuogColorPreset MatchPreparer::ChooseColorPreset(QuogRaceID race) {
    const std::vector<QuogColorPreset> presets = QuogLoadingInfo::GetColorPresets(race);
    // A type without presets falls back to its human preset; the loop then has nothing to compare
    // and that one is recorded.
    QuogColorPreset best = presets.empty() ? QuogLoadingInfo::GetHumanColorPreset(race) : presets.front();
    float bestScore = 0;
    for (const QuogColorPreset& preset : presets) {
        const float hue = Hue(preset.bodyColor);
        // A preset scores the distance to its nearest chosen hue. With 0 and 0.5 taken, hue 0.3
        // scores 0.2 and hue 0.8 scores 0.3, so the latter wins. The strict comparison below keeps
        // the earlier preset on a tie.
        float score = 1;
        for (const QuogColorPreset& chosen : m_chosenColorPresets)
            score = std::min(score, std::fabs(hue - Hue(chosen.bodyColor)));
        if (score > bestScore) {
            best = preset;
            bestScore = score;
        }
    }
    m_chosenColorPresets.push_back(best);
    return best;
}

void MatchPreparer::Prepare() {
    MetagameInfo* metagame = MetagameInfo::Instance();
    const std::shared_ptr<const MatchSettings> override = metagame->MatchSettingsOverride();
    int enemiesCount = LocalSettings::GetInt(Keys::Game::defaultEnemiesAmount);
    // An override with -1 leaves the number of opponents to the setting.
    if (override && override->numEnemies != -1) enemiesCount = override->numEnemies;
    // The tutorial may stage a match without opponents; any other match needs one to end.
    if (metagame->TutorialStagesFinished() && enemiesCount < 1) {
        U::LogError("A match needs at least one opponent, not " + std::to_string(enemiesCount) + "; using 1", nullptr, kTag);
        enemiesCount = 1;
    }
    // Applies during the tutorial too, unlike the lower limit above.
    if (enemiesCount > kMaxEnemies) {
        U::LogError("A match seats at most " + std::to_string(kMaxEnemies) + " opponents, not " +
                        std::to_string(enemiesCount),
                    nullptr, kTag);
        enemiesCount = kMaxEnemies;
    }

    const QuogRaceID selected = metagame->PlayerQuogSelected();
    auto human = std::make_shared<MMRInfo>();
    human->quogLevel = SavedLevel(selected);
    human->quogRaceId = metagame->PlayerQuogRace();
    human->eloInfo = GetPlayerEloInfo();
    human->reproductionRateMultiplier = 0;
    human->isNightmare = false;
    U::Log("player settings elo " + U::Text(human->eloInfo->elo()) + ", level " + U::Text(human->quogLevel), kTag);

    const WorldID world = metagame->SelectedWorldID();
    const auto enemies = MMRManager::CreateEnemies(*human, enemiesCount, world,
                                                   metagame->PlayerProgress().GetWorldCurrentTrophies(world), override);

    std::vector<std::shared_ptr<MatchInfo::PlayerInfo>> players;
    auto you = std::make_shared<MatchInfo::PlayerInfo>();
    you->index = 0;
    you->nickname = "YOU";
    you->human = true;
    you->mmrInfo = human;
    you->quogColorPreset = QuogLoadingInfo::GetHumanColorPreset(human->quogRaceId);
    // Starts the list afresh with the human's colour, which drops the previous match's picks and
    // makes the opponents keep their distance from the player.
    m_chosenColorPresets = {you->quogColorPreset};
    players.push_back(std::move(you));

    // Names already given out, passed to each draw so that the next opponent gets another one.
    std::vector<std::string> nicknames = {"YOU"};
    for (const auto& enemy : enemies) {
        auto player = std::make_shared<MatchInfo::PlayerInfo>();
        // Taken before the push, so it equals the position the player is about to get: 1 for the
        // first opponent.
        player->index = static_cast<int>(players.size());
        player->human = false;
        player->nickname = PlayerNames::GetRandomName(nicknames);
        nicknames.push_back(player->nickname);
        player->mmrInfo = enemy;
        player->quogColorPreset = ChooseColorPreset(enemy->quogRaceId);
        players.push_back(std::move(player));
    }

    MatchInfo& match = MatchInfo::instance();
    // Installed only once the list is complete, so MatchInfo does not hold a half-built line-up
    // while enemies are being made.
    match.playersInfos = std::move(players);
    match.forfeitedGame = false;
}

} // namespace Tarvik
