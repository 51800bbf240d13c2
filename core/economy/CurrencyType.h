#pragma once
// Currencies. Member names are parts of stored keys ("currency_Soft").
#include "engine/core/EnumNames.h"

namespace Tarvik {

enum class CurrencyType : int {
    Soft = 0,
    Hard = 1,
    QuogPoints = 2,
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::CurrencyType, {Soft, "Soft"}, {Hard, "Hard"}, {QuogPoints, "QuogPoints"})
