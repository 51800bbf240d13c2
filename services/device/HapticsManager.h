#pragma once
// Light, medium and heavy impacts, played when the game setting allows haptics. Spell casts
// play a medium one; the spawn variants are rate-limited by game time.
#include "engine/sdk/HapticsClient.h"

namespace Tarvik {

class HapticsManager {
public:
    // Created on first use; initialises the haptics client.
    static HapticsManager& Instance();
    static bool HasInstance();
    static void ResetForTests();

    // The setting "game.enableHaptics", read at every call.
    static bool Enabled();

    void TriggerLightImpact() { Play(engine::HapticImpact::Light); }
    void TriggerMediumImpact() { Play(engine::HapticImpact::Medium); }
    void TriggerHeavyImpact() { Play(engine::HapticImpact::Heavy); }

    // At most one per "game.spawnImpactCooldown" seconds of game time.
    bool CanTriggerSpawnImpact() const;
    void TriggerSpawnLightImpact() { PlaySpawn(engine::HapticImpact::Light); }
    void TriggerSpawnMediumImpact() { PlaySpawn(engine::HapticImpact::Medium); }
    void TriggerSpawnHeavyImpact() { PlaySpawn(engine::HapticImpact::Heavy); }

private:
    HapticsManager() = default;
    void Play(engine::HapticImpact impact);
    void PlaySpawn(engine::HapticImpact impact);

    float m_lastSpawnImpact = 0;
};

} // namespace Tarvik
