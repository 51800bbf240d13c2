#pragma once
// Where a rewarded video was asked for; every ad request and ad event carries one.
// AdsManager exposes it as AdsManager::Placement.
#include "engine/core/EnumNames.h"

namespace Tarvik {

enum class AdsPlacement : int {
    Undefined = 0,
    MainScreen = 1,
    AdsResultPopup = 2,
    ResultScreen = 3,
    RefreshMission = 4,
    MultiplyMission = 5,
    Energy = 6,
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::AdsPlacement, {Undefined, "Undefined"}, {MainScreen, "MainScreen"},
                  {AdsResultPopup, "AdsResultPopup"}, {ResultScreen, "ResultScreen"},
                  {RefreshMission, "RefreshMission"}, {MultiplyMission, "MultiplyMission"},
                  {Energy, "Energy"})
