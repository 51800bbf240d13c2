/*
 * Draws the opponents of a match in two stages. CreateEnemies first stores the override, because
 * GetPotentialEnemies reads it from the static, and receives candidate types with the span a
 * target Elo may be drawn from. Each slot then draws a type and a target, may have the type
 * replaced by a forced or nightmare one, and passes both to AdjustQuogToElo, which turns the
 * target into level, skill and reproduction rate. Both stages measure a type by the Rating read
 * from the settings.
 */
#include "battle/matchmaking/MMRManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/matchmaking/NightmareMode.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/WorldSettings.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/Random.h"
#include "core/meta/MetagameInfo.h"

namespace Tarvik {
namespace {

constexpr const char* kTag = "matchmaking";

// The Elo a type reaches through levels alone, from base() at level 0 to top() at the maximum.
// Skill 900, rating base 100, growth 50 and 10 levels give 1000 to 1500. RatingOf fills the fields
// by position, so reordering the floats would swap their values without a compile error.
struct Rating {
    float aiSkill, ratingBase, growth;
    int maxLevel;
    float base() const { return aiSkill + ratingBase; }
    float top() const { return base() + growth * static_cast<float>(maxLevel); }
};

Rating RatingOf(QuogRaceID race) {
    return {LocalSettings::GetFloat(QuogLoadingInfo::GetAISkillKey(race)),
            LocalSettings::GetFloat(QuogLoadingInfo::GetUpgradeRatingBaseKey(race)),
            LocalSettings::GetFloat(QuogLoadingInfo::GetUpgradeRatingGrowthKey(race)), QuogLoadingInfo::GetMaxLevel(race)};
}

// Equal up to a relative millionth, as the engine's float comparison has it.
bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    // For two zeros the relative tolerance is 0 and 0 < 0 is false; the tiny second term keeps
    // them equal.
    return std::fabs(b - a) < std::max(1e-6f * scale, 8 * 1.17549435e-38f);
}

// Halves go to the even neighbour.
int RoundToEven(float value) {
    const float lower = std::floor(value);
    const float fraction = value - lower;
    int result = static_cast<int>(lower);
    // 2.5 gives 2 and 3.5 gives 4. The parity test is != 0 because % leaves -1 for a negative odd
    // number.
    if (fraction > 0.5f || (fraction == 0.5f && (result % 2 != 0))) ++result;
    return result;
}

} // namespace

MMRManager::PreAdjustedQuogInfo MMRManager::CanAdjustQuogToMMR(QuogRaceID race, const EloInfo& human) {
    const Rating rating = RatingOf(race);
    const float offset = LocalSettings::GetFloat(Keys::MatchMaking::maxReproductionRateOffset);
    // The same offset caps the skill shift in AdjustQuogToElo, so the span reaches as far past the
    // level range as tuning can go.
    const float lo = rating.base() - offset;
    const float hi = rating.top() + offset;
    const float low = human.opponentLowRange();
    const float high = human.opponentHighRange();
    // The order of the tests matters: the last three returns rely on the misses being ruled out
    // before them. A span of 900 to 1600 against a range of 1500 to 1800 overlaps from 1500 to
    // 1600, length 100.
    if (lo <= low && high <= hi) return {true, high - low, low, high};
    // A miss collapses both bounds to the end of the span nearest the range, so the later draw has
    // one possible target. A range ending at 850 below a span starting at 900 gives -50 and the
    // target 900.
    if (high <= lo) return {false, high - lo, lo, lo};
    if (hi <= low) return {false, hi - low, hi, hi};
    if (low <= lo && hi <= high) return {true, hi - lo, lo, hi};
    if (lo <= low && hi <= high) return {true, hi - low, low, hi};
    return {true, high - lo, lo, high};
}

MMRManager::AdjustedQuogInfo MMRManager::AdjustQuogToElo(QuogRaceID race, float target, bool isNightmare) {
    const Rating rating = RatingOf(race);
    const float base = rating.base();
    const float top = rating.top();
    // A NaN would fail both range tests below and pass through std::min into the skill.
    if (!std::isfinite(target)) {
        U::LogError("A non-finite target Elo for " + U::Text(race) + "; using its base Elo", nullptr, kTag);
        target = base;
    }
    const float offset = LocalSettings::GetFloat(Keys::MatchMaking::maxReproductionRateOffset);
    const float increase = LocalSettings::GetFloat(Keys::MatchMaking::reproductionRateIncreaseStep);
    const float decrease = LocalSettings::GetFloat(Keys::MatchMaking::reproductionRateDecreaseStep);

    AdjustedQuogInfo adjusted;
    EloInfo& elo = *adjusted.eloInfo;
    elo.victories = 0;
    if (target <= base && !isNightmare) {
        // Beyond the offset the target is missed on purpose: with base 1000, offset 200 and target
        // 700 the Elo stops at 800. This also bounds a target that was drawn for another type.
        const float diff = std::min(std::fabs(target - base), offset);
        adjusted.level = 0;
        elo.skill = rating.aiSkill - diff;
        elo.upgrades = rating.ratingBase;
        adjusted.reproductionRateMultiplier = -(diff * decrease);
        return adjusted;
    }
    if (target >= top) {
        const float diff = std::min(std::fabs(target - top), offset);
        adjusted.level = rating.maxLevel;
        elo.skill = rating.aiSkill + diff;
        elo.upgrades = rating.ratingBase + rating.growth * static_cast<float>(rating.maxLevel);
        adjusted.reproductionRateMultiplier = diff * increase;
        return adjusted;
    }
    // Only a nightmare opponent below its base gets here with top == base; it stays at level 0.
    const float span = top - base;
    // A nightmare type skips the lowering branch above, so a target below its base makes this
    // quotient negative; the clamp holds it at level 0, and diff then stays 0.
    const float t = span > 0 ? std::max(0.0f, (target - base) / span) : 0.0f;
    const float scaled = t * static_cast<float>(rating.maxLevel);
    adjusted.level = RoundToEven(scaled);
    const float levelElo = base + rating.growth * static_cast<float>(adjusted.level);
    const float diff = target <= base ? 0.0f : std::min(std::fabs(target - levelElo), offset);
    elo.upgrades = rating.ratingBase + rating.growth * static_cast<float>(adjusted.level);
    // Skill makes up what whole levels leave over. With base 1000, growth 50 and 10 levels, target
    // 1120 scales to 2.4: level 2 is worth 1100 and skill gains 20. Target 1130 scales to 2.6:
    // level 3 is worth 1150 and skill loses 20. A nightmare type gains in both cases, so the
    // second gives it 1170.
    if (scaled - std::floor(scaled) < 0.5f || isNightmare) {
        elo.skill = rating.aiSkill + diff;
        adjusted.reproductionRateMultiplier = diff * increase;
    } else {
        elo.skill = rating.aiSkill - diff;
        adjusted.reproductionRateMultiplier = -(diff * decrease);
    }
    return adjusted;
}

MMRManager::Candidates MMRManager::GetPotentialEnemies(const EloInfo& human, WorldID worldId, int currentWorldProgress) {
    std::vector<QuogRaceID> pool = WorldSettings::GetEnemiesPool(worldId);
    const int completeTrophies = LocalSettings::GetInt(WorldSettings::GetCompleteTrophiesKey(worldId));
    const float progress =
        completeTrophies > 0 ? static_cast<float>(currentWorldProgress) / static_cast<float>(completeTrophies) : 0.0f;
    const WorldID next = WorldSettings::GetNextWorldId(worldId);
    if (progress > LocalSettings::GetFloat(Keys::MatchMaking::nextWorldEnemyPoolThreshold) && next != WorldID::Undefined)
        for (QuogRaceID race : WorldSettings::GetEnemiesPool(next))
            if (std::find(pool.begin(), pool.end(), race) == pool.end()) pool.push_back(race);

    const MatchSettings* override = s_overrideMatchSettings.get();
    Candidates all;
    Candidates candidates;
    std::vector<std::string> names;
    for (QuogRaceID race : QuogLoadingInfo::GetQuogsIDs()) {
        const PreAdjustedQuogInfo info = CanAdjustQuogToMMR(race, human);
        all.emplace_back(race, info);
        // An override replaces the world pool and also skips the adjustable test, so a listed type
        // is taken even when its span misses the range.
        if (override) {
            const auto& forced = override->enemiesPool;
            if (std::find(forced.begin(), forced.end(), race) == forced.end()) continue;
            candidates.emplace_back(race, info);
            names.push_back(U::Text(race) + "(forced)");
        } else if (info.adjustable && std::find(pool.begin(), pool.end(), race) != pool.end()) {
            candidates.emplace_back(race, info);
            names.push_back(U::Text(race));
        }
    }

    if (candidates.empty() && !all.empty()) {
        U::Log("Enemies will be grabbed from a falloff list", kTag);
        std::stable_sort(all.begin(), all.end(),
                         [](const auto& a, const auto& b) { return a.second.intersection < b.second.intersection; });
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            // Walking from the largest intersection down, this keeps the best type and its ties:
            // 40, 40 and -30 yield the two 40s. Negative values are gaps, so the smallest gap wins
            // when nothing overlaps.
            if (!candidates.empty() && !Approximately(it->second.intersection, candidates.back().second.intersection)) break;
            candidates.push_back(*it);
            names.push_back(U::Text(it->first));
        }
    }

    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    U::Log("choosing from " + joined, kTag);
    return candidates;
}

std::vector<std::shared_ptr<MMRManager::MMRInfo>> MMRManager::CreateEnemies(const MMRInfo& human, int enemiesCount,
                                                                           WorldID worldId, int currentWorldProgress,
                                                                           std::shared_ptr<const MatchSettings> overrideSettings) {
    s_overrideMatchSettings = std::move(overrideSettings);
    const Candidates candidates = GetPotentialEnemies(*human.eloInfo, worldId, currentWorldProgress);
    NightmareMode::OutputNightmareValues();
    std::vector<std::shared_ptr<MMRInfo>> enemies;
    if (enemiesCount <= 0) return enemies;
    if (candidates.empty()) {
        U::LogError("There are no creature types to draw opponents from", nullptr, kTag);
        return enemies;
    }
    // The result is filled in reverse: for three opponents, element 0 belongs to slot 2.
    // Candidates are not removed once drawn, so a type can repeat.
    for (int slot = enemiesCount - 1; slot >= 0; --slot) {
        const auto& [drawn, info] = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        const float targetElo = engine::Random::Range(info.lowBound, info.highBound);
        QuogRaceID race = drawn;
        std::string forcedTag;
        std::string nightmareTag;
        bool isNightmare = false;
        // A forced slot takes precedence and never asks ShouldUseNightmareQuog; its type can still
        // count as a nightmare, which changes the tuning below.
        if (MetagameInfo::ShouldForceQuogRace(slot)) {
            race = MetagameInfo::TryUseForcedEnemyRace(slot, race);
            if (race != drawn) forcedTag = "(forced)";
            isNightmare = NightmareMode::IsNightmareModeEnabledFor(race);
            if (isNightmare) nightmareTag = "(happened to be a nightmare)";
        } else if (NightmareMode::ShouldUseNightmareQuog()) {
            race = NightmareMode::GetCurrentNightmareQuog();
            isNightmare = true;
            nightmareTag = "(nightmare)";
        } else {
            isNightmare = NightmareMode::IsNightmareModeEnabledFor(race);
            if (isNightmare) nightmareTag = "(happened to be a nightmare)";
        }
        // The target stays the one drawn for the candidate, also for a replaced type.
        const AdjustedQuogInfo adjusted = AdjustQuogToElo(race, targetElo, isNightmare);
        U::Log("chose enemy " + U::Text(race) + forcedTag + nightmareTag + ", elo " + U::Text(adjusted.eloInfo->elo()) +
                   ", level " + U::Text(adjusted.level) + ", reproduction " + U::Text(adjusted.reproductionRateMultiplier),
               kTag);
        auto enemy = std::make_shared<MMRInfo>();
        enemy->quogLevel = adjusted.level;
        enemy->quogRaceId = race;
        enemy->eloInfo = adjusted.eloInfo;
        enemy->reproductionRateMultiplier = adjusted.reproductionRateMultiplier;
        enemy->isNightmare = isNightmare;
        enemies.push_back(std::move(enemy));
    }
    return enemies;
}

} // namespace Tarvik
