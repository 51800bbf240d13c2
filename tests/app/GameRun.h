#pragma once
// What the end of a run of the whole game does, for the tests that launch it: the world is
// told and cleared, input and the settings go back to their start, the save is closed (kept).
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/ui/InputBridge.h"

namespace Tarvik::GameRun {

inline void End() {
    engine::World::Get().NotifyQuit();
    engine::World::Reset();
    engine::Input::Reset();
    engine::ui::InputBridge::Reset();
    engine::Prefs::Close();
    LocalSettings::ResetForTests();
    LocalSettings::SetLoader(nullptr);
    RemoteSettings::ResetForTests();
    engine::RemoteConfigClient::ResetForTests();
}

} // namespace Tarvik::GameRun
