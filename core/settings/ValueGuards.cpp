#include "core/settings/ValueGuards.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/util/U.h"

namespace Tarvik::Settings {

bool MatchesIdPattern(std::string_view pattern, std::string_view id) {
    while (true) {
        const size_t patternDot = pattern.find('.');
        const size_t idDot = id.find('.');
        const std::string_view patternPart = pattern.substr(0, patternDot);
        if (patternPart != "*" && patternPart != id.substr(0, idDot)) return false;
        if (patternDot == std::string_view::npos || idDot == std::string_view::npos)
            return patternDot == std::string_view::npos && idDot == std::string_view::npos;
        pattern.remove_prefix(patternDot + 1);
        id.remove_prefix(idDot + 1);
    }
}

const std::vector<ValueBounds>& GuardedValues() {
    // Wide enough for any tuning the game has shipped with; narrow enough that a
    // unit's body stays a body Box2D can integrate and a match can still end.
    static const std::vector<ValueBounds> table = {
        // Size steps scale the colliders: 1e30 leaves Box2D a body it cannot integrate,
        // and a step near 0 makes a size level past the integers.
        {"game.quog.upgradeSizeStep", 0.01, 4},
        {"game.quog.maximumHealthPoints", 1, 1e6},
        {"game.quog.upgradeHealthPoints", 0, 1e6},
        // Reproduction rates decide how many units are spawned per second.
        {"game.quog.reproductionRateMultiplier", 0, 100},
        {"game.quog.tutorialReproductionRateMultiplier", 0, 100},
        // A computer side's extra rate is an Elo gap (at most the offset) times a step.
        {"matchMacking.maxReproductionRateOffset", 0, 10000},
        {"matchMacking.reproductionRateIncreaseStep", 0, 0.01},
        {"matchMacking.reproductionRateDecreaseStep", 0, 0.01},
        // Unit counts: the one that wins a match, and the one a shrink waits for.
        {"game.quogsVictoryAmount", 1, 10000},
        {"game.minQuogsBeforeShrink", 1, 10000},
        // Past a day a match never sees it.
        {"game.suddenDeathTimer", 0, 86400},
        // Spell radii are overlap circles; multipliers scale sizes, jump forces and split counts.
        {"spell.*.aoeModifier", 0, 100},
        {"upgrade.*.multiplier", 0, 20},
        {"upgrade.*.sizes", 0, 20},
    };
    return table;
}

const ValueBounds* FindBounds(std::string_view id) {
    const auto& table = GuardedValues();
    const auto it =
        std::find_if(table.begin(), table.end(), [id](const ValueBounds& b) { return MatchesIdPattern(b.idPattern, id); });
    return it == table.end() ? nullptr : &*it;
}

namespace {

void LogClamped(std::string_view id, std::string_view source, const std::string& from, const std::string& to) {
    U::LogError(std::string(id) + " is out of its bounds (" + from + ", from " + std::string(source) + "); using " + to);
}

} // namespace

std::optional<Value> GuardValue(std::string_view id, Value value, std::string_view source) {
    if (const float* number = std::get_if<float>(&value)) {
        if (!std::isfinite(*number)) {
            U::LogError(std::string(id) + " is not a finite number (" + ToText(value) + ", from " + std::string(source) +
                        "); it is refused");
            return std::nullopt;
        }
        if (const ValueBounds* bounds = FindBounds(id)) {
            const float clamped = std::clamp(*number, static_cast<float>(bounds->min), static_cast<float>(bounds->max));
            if (clamped != *number) {
                LogClamped(id, source, ToText(value), ToText(Value(clamped)));
                return Value(clamped);
            }
        }
    } else if (const int32_t* count = std::get_if<int32_t>(&value)) {
        if (const ValueBounds* bounds = FindBounds(id)) {
            const auto clamped = static_cast<int32_t>(
                std::clamp(static_cast<double>(*count), std::ceil(bounds->min), std::floor(bounds->max)));
            if (clamped != *count) {
                LogClamped(id, source, ToText(value), ToText(Value(clamped)));
                return Value(clamped);
            }
        }
    }
    return value;
}

} // namespace Tarvik::Settings
