/*
 * Hands the victim a random takeover delay instead of eating it, then settles the shrink.
 */
#include "battle/units/kinds/VirusQuog.h"

#include "engine/core/Random.h"

namespace Tarvik {

void VirusQuog::ConsumeOtherQuog(Quog* other) {
    if (!other) return;
    other->ConvertTo(engine::Random::Range(AssumeControlTimerMin, AssumeControlTimerMax), this);
    CalculateShrinkOnConsume(*other);
}

} // namespace Tarvik
