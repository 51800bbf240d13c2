#pragma once
// Named countdowns; at most one runs per id.
#include "engine/core/EnumNames.h"

namespace Tarvik {

enum class TimerId : int {
    Undefined = 0,
    DailyMissionsReset = 1,
    TimedOfferExpire = 2,
    PiggyBank = 3,
    Energy = 4,
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::TimerId, {Undefined, "Undefined"}, {DailyMissionsReset, "DailyMissionsReset"},
                  {TimedOfferExpire, "TimedOfferExpire"}, {PiggyBank, "PiggyBank"}, {Energy, "Energy"})
