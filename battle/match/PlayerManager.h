#pragma once
// One side of a match, human or computer: its mana, its spell objects, its alive units, the
// spawning of units, casting on the units it selected, and the statistics the match report
// reads. The match controller creates one per participant and drives it once per frame and
// once per physics step; the units call back when they are born, eat, infect or die.
//
// [SECTION] set-up  [SECTION] per frame and per step  [SECTION] units  [SECTION] spells
// [SECTION] statistics  [SECTION] derived values
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/match/AIBehaviour.h"
#include "battle/match/MatchInfo.h"
#include "core/catalogues/PlayerConfiguration.h"
#include "battle/spells/Spell.h"
#include "core/catalogues/SpellID.h"
#include "core/catalogues/QuogBattleSettings.h"
#include "core/catalogues/QuogColorPreset.h"
#include "core/catalogues/QuogRaceID.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {
class GameObject;
} // namespace engine

namespace Tarvik {

class Quog;
class QuogReproductionRateController;

class PlayerManager : public engine::Component {
public:
    static constexpr float m_soundResetTime = 0.7f;  // NOLINT(readability-identifier-naming): an established name

    // [SECTION] set-up
    void Init(std::shared_ptr<MatchInfo::PlayerInfo> info);
    void CalcConfiguration();
    void SetupSpells();
    // The agent's object comes from the template "AI/DefaultAIAgent" when it is registered;
    // its agent gets the side's index and the behaviour, which is also kept here.
    void CreateAI(AIBehaviour behaviour);
    void RemoveAI();
    bool HasSpell(SpellID spell) const;

    // [SECTION] per frame and per step
    void PlayerUpdate();
    void PlayerFixedStep();

    // [SECTION] units
    Quog* SpawnFirstQuogs(engine::Vector2 position);
    Quog* SpawnNewQuog(engine::Vector2 spawnPosition);
    Quog* FirstQuog();
    void RegisterQuogSpawn(Quog* quog);
    void RegisterQuogKill(Quog* quog);
    void IncrementSpawnedQuogCount() { ++SpawnedQuogs; }
    // After the victim was killed and removed.
    void OnQuogConsumed(int consumedQuogPlayerIndex);
    void EngagedPlayer(int playerIndex);
    void PlayAudioAt(engine::Vector2 position);
    void PauseQuogs(bool pause);

    // [SECTION] spells
    engine::GameObject* CreateSpellCircle(SpellID spell, engine::Vector2 position);
    bool SpellValidatesQuog(const Quog& quog) const;
    SpellID BeingCastedSpell() const { return beingCastedSpell; }
    // False, with nothing spent, without enough mana or without a selected unit left.
    bool CastSpell(SpellID spell, engine::Vector2 castCenter, float scale);
    void ClearSelected();

    // [SECTION] statistics
    void RegisterSpellUsage(const std::string& spellName);
    // "name: count" entries joined with ", ", in first-use order.
    std::string SpellUsage() const;
    int UniqueSpellsUsed() const { return static_cast<int>(m_spellUsage.size()); }

    // [SECTION] derived values
    int index() const { return playerInfo ? playerInfo->index : -1; }
    bool human() const { return playerInfo && playerInfo->human; }
    Tarvik::QuogRaceID QuogRaceID() const;
    int layer() const;
    int opaqueGhostLayer() const;
    engine::LayerMask otherQuogsLayer() const;
    float quogReproduceRate() const;
    // None when the creature type's setting names no spell.
    std::optional<SpellID> spellCastedOnMaxHP() const;
    engine::Vector2 MedianQuogsPosition() const;
    engine::GameObject* AIAgent() const { return human() ? nullptr : m_aiAgent.Get(); }
    std::optional<AIBehaviour> aiBehaviour() const { return m_aiBehaviour; }
    float manaPoints() const { return m_currentManaPoints; }
    // Clamped to [0, the configuration's maximum].
    void SetManaPoints(float mana);
    int QuogsCount() const { return m_quogsCount; }
    void SetQuogsCount(int count);
    const QuogColorPreset& GetQuogColorPreset() const;
    const std::optional<QuogBattleSettings>& quogBattleData() const { return m_quogBattleData; }
    QuogReproductionRateController* reproductionRateController() const { return m_quogReproductionRateController.Get(); }
    struct SpawnSound {
        std::string clip;
        float pitch = 0;
    };
    int currentSoundStreak() const { return m_currentSoundStreak; }
    const SpawnSound& lastSpawnSound() const { return m_lastSpawnSound; }
    engine::AudioSource* audioSource() const { return m_audioSource.Get(); }
    float soundTimer() const { return m_soundTimer; }
    const std::vector<engine::Ref<Quog>>& spellTargets() const { return m_spellTargets; }

    std::vector<std::function<void()>> OnQuogCountChanged;
    bool reproductionActive = true;
    int SpellsUsed = 0;
    int SpawnedQuogs = 0;
    int KillCount = 0;
    std::set<int> PlayersDamaged;
    std::set<int> PlayersKilled;
    std::set<int> PlayersEngaged;
    std::shared_ptr<MatchInfo::PlayerInfo> playerInfo;
    std::vector<engine::Ref<Quog>> ActiveSpellQuogs;
    std::unique_ptr<PlayerConfiguration> playerConfiguration;
    // Spawn order, live units only: a unit leaves at its kill or when it leaves its team.
    std::vector<engine::Ref<Quog>> AliveQuogs;
    SpellID beingCastedSpell = SpellID::Offspring;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The spell's on-cast text rising over the targets (the human's casts).
    void ShowOnCastText(SpellID spellId) const;
    Spell* FindSpell(SpellID spell) const;
    void NotifyCountChanged();

    int m_quogsCount = 0;
    float m_currentManaPoints = 0;
    std::string m_quogTemplate; // resource path, remembered at the first spawn
    std::vector<engine::Ref<Quog>> m_spellTargets;
    engine::Ref<Quog> m_firstQuog;
    engine::Ref<engine::GameObject> m_aiAgent;
    std::optional<AIBehaviour> m_aiBehaviour;
    std::vector<std::pair<std::string, int>> m_spellUsage; // first-use order
    float m_soundTimer = 0;
    int m_currentSoundStreak = 0;
    SpawnSound m_lastSpawnSound;
    engine::Ref<engine::AudioSource> m_audioSource; // on the child "AudioSource"
    std::vector<std::pair<SpellID, std::unique_ptr<Spell>>> m_spells; // configuration order
    bool m_rubberbanding = false;
    engine::Ref<QuogReproductionRateController> m_quogReproductionRateController;
    std::optional<QuogBattleSettings> m_quogBattleData;
};

} // namespace Tarvik
