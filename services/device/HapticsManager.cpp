/*
 * Sends impacts to the platform client through one lazily made manager. Each trigger ends in Play,
 * which checks the setting first; the spawn triggers pass through PlaySpawn, which drops those
 * that fall inside the cooldown.
 */
#include "services/device/HapticsManager.h"

#include <memory>

#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/Time.h"

namespace Tarvik {
namespace {
std::unique_ptr<HapticsManager>& Slot() {
    static std::unique_ptr<HapticsManager> manager;
    return manager;
}
} // namespace

HapticsManager& HapticsManager::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot.reset(new HapticsManager());
        engine::HapticsClient::Instance().Initialize();
    }
    return *slot;
}

bool HapticsManager::HasInstance() { return static_cast<bool>(Slot()); }

void HapticsManager::ResetForTests() { Slot().reset(); }

bool HapticsManager::Enabled() { return LocalSettings::GetBool(Keys::Game::enableHaptics); }

void HapticsManager::Play(engine::HapticImpact impact) {
    if (Enabled()) engine::HapticsClient::Instance().Play(impact);
}

bool HapticsManager::CanTriggerSpawnImpact() const {
    return engine::Time::time() - m_lastSpawnImpact >= LocalSettings::GetFloat(Keys::Game::spawnImpactCooldown);
}

void HapticsManager::PlaySpawn(engine::HapticImpact impact) {
    if (!CanTriggerSpawnImpact()) return;
    // Stamped before Play checks the setting, so an impact muted there starts the cooldown too.
    // With a cooldown of 0.5, one at 10.0 blocks others until 10.5.
    m_lastSpawnImpact = engine::Time::time();
    Play(impact);
}

} // namespace Tarvik
