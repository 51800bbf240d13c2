/*
 * Names each tuning value once, as a constant that pairs a dotted id with a value kind. Callers
 * hand a constant to a LocalSettings getter, which finds the value by id alone; the kind matters
 * on writing, where Add and Update refuse a value of another kind. Because the constants are
 * inline, the files that include this header share one object per key. The leading parts of an id
 * name inner nodes of the settings tree and the last part names the leaf.
 */
#pragma once
// The static key tables through which the battle and the services read the
// core tuning values. The ids are also the remote-override keys, so their
// spelling (typos included) is part of the configuration format.
#include "core/settings/KeyInfo.h"

// The tables are named after the keys they hold, not by the house naming rule.
// NOLINTBEGIN(readability-identifier-naming)
namespace Tarvik::Keys {

namespace Game {
inline const KeyInfo manaGenerationTime{Type::Float, "game.manaGenerationTime"};
inline const KeyInfo startMana{Type::Float, "game.startMana"};
// An Int key needs an integer value: Add called with 20.0f logs the types-differ error and stores
// nothing.
inline const KeyInfo quogsVictoryAmount{Type::Int, "game.quogsVictoryAmount"};
inline const KeyInfo defaultEnemiesAmount{Type::Int, "game.defaultEnemiesAmount"};
inline const KeyInfo suddenDeathTimer{Type::Float, "game.suddenDeathTimer"};
inline const KeyInfo enableHaptics{Type::Bool, "game.enableHaptics"};
inline const KeyInfo spawnImpactCooldown{Type::Float, "game.spawnImpactCooldown"};
inline const KeyInfo suddenDeathActive{Type::Bool, "game.suddenDeathActive"};
inline const KeyInfo nightmareQuogsActive{Type::Bool, "game.nightmareQuogsActive"};
// The id ends in nightmareQuogProbability, not in the constant's name. Data and remote overrides
// must use the id; a value stored as game.nightmareQuogChance would not reach readers of this key.
inline const KeyInfo nightmareQuogChance{Type::Float, "game.nightmareQuogProbability"};
inline const KeyInfo infectionDuration{Type::Float, "game.infectionDuration"};
inline const KeyInfo configId{Type::String, "game.configId"};
inline const KeyInfo minQuogsBeforeShrink{Type::Int, "game.minQuogsBeforeShrink"};

namespace Camera {
inline const KeyInfo mapLimitLeftThreshold{Type::Float, "game.camera.mapLimitLeftThreshold"};
inline const KeyInfo mapLimitRightThreshold{Type::Float, "game.camera.mapLimitRightThreshold"};
inline const KeyInfo mapLimitTopThreshold{Type::Float, "game.camera.mapLimitTopThreshold"};
inline const KeyInfo mapLimitBottomThreshold{Type::Float, "game.camera.mapLimitBottomThreshold"};
inline const KeyInfo camInertiaDampenFactor{Type::Float, "game.camera.camInertiaDampenFactor"};
inline const KeyInfo camAutoPanningFactor{Type::Float, "game.camera.camAutoPanningFactor"};
inline const KeyInfo maxCamZoom{Type::Float, "game.camera.maxCamZoom"};
inline const KeyInfo minCamZoom{Type::Float, "game.camera.minCamZoom"};
} // namespace Camera

namespace Quog {
inline const KeyInfo upgradeSizeStep{Type::Float, "game.quog.upgradeSizeStep"};
inline const KeyInfo maximumHealthPoints{Type::Float, "game.quog.maximumHealthPoints"};
inline const KeyInfo upgradeHealthPoints{Type::Float, "game.quog.upgradeHealthPoints"};
// For the human player's units during the tutorial; reproductionRateMultiplier otherwise.
inline const KeyInfo tutorialReproductionRateMultiplier{Type::Float, "game.quog.tutorialReproductionRateMultiplier"};
inline const KeyInfo reproductionRateMultiplier{Type::Float, "game.quog.reproductionRateMultiplier"};
} // namespace Quog
} // namespace Game

// The root really is spelled "matchMacking".
namespace MatchMaking {
inline const KeyInfo nextWorldEnemyPoolThreshold{Type::Float, "matchMacking.nextWorldEnemyPoolThreshold"};
inline const KeyInfo startingPlayerSkill{Type::Float, "matchMacking.startingPlayerSkill"};
inline const KeyInfo winstreakMatches{Type::Int, "matchMacking.winstreakMatches"};
inline const KeyInfo maxReproductionRateOffset{Type::Float, "matchMacking.maxReproductionRateOffset"};
inline const KeyInfo reproductionRateIncreaseStep{Type::Float, "matchMacking.reproductionRateIncreaseStep"};
inline const KeyInfo reproductionRateDecreaseStep{Type::Float, "matchMacking.reproductionRateDecreaseStep"};
inline const KeyInfo diffScale{Type::Float, "matchMacking.diffScale"};
inline const KeyInfo rangeWinrateLowerSlope{Type::Float, "matchMacking.rangeWinrateLowerSlope"};
inline const KeyInfo rangeLowerIntercept{Type::Float, "matchMacking.rangeLowerIntercept"};
inline const KeyInfo rangeWinrateHigherSlope{Type::Float, "matchMacking.rangeWinrateHigherSlope"};
inline const KeyInfo rangeHigherIntercept{Type::Float, "matchMacking.rangeHigherIntercept"};
inline const KeyInfo defaultWinningProbabilityDivisor{Type::Float, "matchMacking.defaultWinningProbabilityDivisor"};
inline const KeyInfo defaultWinningProbabilityDividend{Type::Float, "matchMacking.defaultWinningProbabilityDividend"};
} // namespace MatchMaking

namespace TransitionsCurves {
// The constant is inOut but the id ends in inOutCurve, while shake has the same name in both.
// Curves are read with GetCurve, which gives null when the id is absent, and the remote
// configuration does not replace them.
inline const KeyInfo inOut{Type::Curve, "transitionsCurves.inOutCurve"};
inline const KeyInfo shake{Type::Curve, "transitionsCurves.shake"};
} // namespace TransitionsCurves

namespace Debug {
inline const KeyInfo rubberbanding{Type::Bool, "debug.rubberbanding"};
inline const KeyInfo verticalScroll{Type::Bool, "debug.verticalScroll"};
inline const KeyInfo forceNightmareQuogs{Type::Bool, "debug.forceNightmareQuogs"};
// A QuogRaceID member name, or empty for no forcing.
inline const KeyInfo forcedPlayerRace{Type::String, "debug.forcedPlayerRace"};
// Allowed remote names are matched per id, so a rule must match each slot to cover it: the pattern
// debug.forcedPlayerRace covers one slot, debug.* covers all four race ids.
inline const KeyInfo forcedEnemy1Race{Type::String, "debug.forcedEnemy1Race"};
inline const KeyInfo forcedEnemy2Race{Type::String, "debug.forcedEnemy2Race"};
inline const KeyInfo forcedEnemy3Race{Type::String, "debug.forcedEnemy3Race"};
} // namespace Debug

namespace Notifications {
// The id root is notification, singular, while the C++ namespace is plural; the id is what the
// store and the remote side match.
inline const KeyInfo matchesBeforeRegistration{Type::Int, "notification.matchesBeforeRegistration"};
} // namespace Notifications

namespace Popup::RateMe {
inline const KeyInfo victoryMatchesThreshold{Type::Int, "popup.rateMe.victoryMatchesThreshold"};
inline const KeyInfo anyMatchesThreshold{Type::Int, "popup.rateMe.anyMatchesThreshold"};
inline const KeyInfo popupText{Type::String, "popup.rateMe.popupText"};
inline const KeyInfo buttonText{Type::String, "popup.rateMe.buttonText"};
// An absent Int id reads as 0 through GetInt, so that getter cannot tell a missing value from a
// stored 0.
inline const KeyInfo showLimit{Type::Int, "popup.rateMe.showLimit"};
inline const KeyInfo showGap{Type::Int, "popup.rateMe.showGap"};
} // namespace Popup::RateMe

} // namespace Tarvik::Keys
// NOLINTEND(readability-identifier-naming)
