#pragma once
// A unit that does not eat: its victims are taken over a moment after the touch and come
// back as virus units of the same size, in the same place and motion.
#include "battle/units/Quog.h"

namespace Tarvik {

class VirusQuog : public Quog {
public:
    // NOLINTBEGIN(readability-identifier-naming): established names
    static constexpr float AssumeControlTimerMin = 0.25f;
    static constexpr float AssumeControlTimerMax = 0.5f;
    // NOLINTEND(readability-identifier-naming)

    // Schedules the takeover (a victim already waiting keeps its first converter) and runs
    // the shrink accounting at once; no kill and no infection on contact.
    void ConsumeOtherQuog(Quog* other) override;
};

} // namespace Tarvik
