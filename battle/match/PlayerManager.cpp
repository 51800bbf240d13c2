/*
 * Runs one side of a battle: its units, mana, spells, computer agent and statistics. Init has to
 * come before the side is used, since the configuration it builds decides the spells, the mana
 * maximum and the start bonuses that Start applies. PlayerUpdate and PlayerFixedStep then drive
 * mana and units. Units join through the spawn methods and leave through RegisterQuogKill, and
 * each of these ends in SetQuogsCount, which tells the listeners. A cast filters the units
 * gathered in ActiveSpellQuogs, pays for them and works on a copy in m_spellTargets.
 */
#include "battle/match/PlayerManager.h"

#include <algorithm>
#include <cmath>

#include "battle/ai/AIAgent.h"
#include "battle/hud/FadingFloatingText.h"
#include "battle/arena/BattleLayers.h"
#include "battle/match/GameManager.h"
#include "battle/match/Helpers.h"
#include "battle/match/MatchMetagame.h"
#include "battle/sandbox/Sandbox.h"
#include "battle/spells/FingerCircle.h"
#include "battle/spells/SpellFactory.h"
#include "battle/spells/SpellSettings.h"
#include "battle/units/Quog.h"
#include "battle/units/QuogCollision.h"
#include "battle/units/QuogPhysics.h"
#include "battle/units/QuogReproductionRateController.h"
#include "battle/units/QuogVisual.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/settings/KeyTables.h"
#include "core/services/ServiceHooks.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Tarvik {

// [SECTION] set-up

void PlayerManager::Awake() {
    // The audio source sits on a child object of its own, so PlayAudioAt can move it to a spawn
    // point without moving the side.
    engine::GameObject* audio = engine::GameObject::Create("AudioSource");
    audio->transform().SetParent(&transform(), false);
    m_audioSource = engine::Ref<engine::AudioSource>(audio->AddComponent<engine::AudioSource>());
    // Read once here; changing the setting later does not affect a side that is already awake.
    m_rubberbanding = LocalSettings::GetBool(Keys::Debug::rubberbanding);
}

// A missing participant entry or rating record is replaced by a default one, because
// CalcConfiguration dereferences both without a check.
void PlayerManager::Init(std::shared_ptr<MatchInfo::PlayerInfo> info) {
    playerInfo = std::move(info);
    if (!playerInfo) {
        U::LogError("A player was set up without a participant entry");
        playerInfo = std::make_shared<MatchInfo::PlayerInfo>();
    }
    if (!playerInfo->mmrInfo) playerInfo->mmrInfo = std::make_shared<MMRInfo>();
    CalcConfiguration();
    // Inside this class QuogRaceID() calls the member function, so it gives this side's own
    // creature type and not a default enum value. It reads playerInfo, which is why that is set
    // first.
    if (engine::GameObject* controller =
            QuogReproductionRateControllersDatabase::instance().CreateReproductionRateControllerForRace(QuogRaceID())) {
        controller->transform().SetParent(&transform());
        m_quogReproductionRateController = controller->GetComponent<QuogReproductionRateController>();
    }
    // Only computer players get an agent. Outside the sandbox the one with index 1 starts Passive
    // and the others Aggressive.
    if (playerInfo->human) return;
    // In the sandbox every computer player starts Aggressive.
    CreateAI(index() == 1 && !Sandbox::instance() ? AIBehaviour::Passive : AIBehaviour::Aggressive);
}

// Rebuilds all that depends on the creature type, its level and the nightmare flag. SetupSpells
// reads the new configuration and so has to follow it. The combat data stays empty unless an
// upgrade entry is at or below the side's level: with entries for levels 3 and 5, level 2 leaves
// it empty and level 3 fills it.
void PlayerManager::CalcConfiguration() {
    const MMRInfo& mmr = *playerInfo->mmrInfo;
    playerConfiguration = QuogLoadingInfo::CalcPlayerConfiguration(mmr.quogRaceId, mmr.quogLevel, mmr.isNightmare);
    SetupSpells();
    m_quogBattleData.reset();
    for (const LevelUpgradeEntry& entry : QuogLoadingInfo::GetLevelUpgrades(mmr.quogRaceId, mmr.isNightmare))
        if (entry.level <= mmr.quogLevel) {
            m_quogBattleData = QuogLoadingInfo::GetQuogBattleSettings(mmr.quogRaceId, mmr.quogLevel, mmr.isNightmare);
            break;
        }
    const std::string stats = m_quogBattleData ? "power " + U::Text(m_quogBattleData->power) + " attack " +
                                                     U::Text(m_quogBattleData->attack) + " defence " +
                                                     U::Text(m_quogBattleData->defence)
                                               : std::string("missing");
    U::Log("player " + playerInfo->nickname + " combat stats: " + stats, "gameplay");
}

// The spell objects follow the configuration's order. A spell the factory cannot make is left out,
// so HasSpell can be true while FindSpell returns null.
void PlayerManager::SetupSpells() {
    m_spells.clear();
    if (!playerConfiguration) return;
    for (SpellID id : playerConfiguration->GetSpellIds())
        if (auto spell = SpellFactory::CreateSpell(id)) m_spells.emplace_back(id, std::move(spell));
}

// The previous agent goes first, so a side holds at most one. The behaviour is recorded even when
// no agent can be made.
void PlayerManager::CreateAI(AIBehaviour behaviour) {
    RemoveAI();
    m_aiBehaviour = behaviour;
    // Without the agent's template the side simply grows and reproduces.
    if (!engine::Resources::HasTemplate("AI/DefaultAIAgent")) return;
    if (engine::GameObject* agent = engine::Resources::Instantiate("AI/DefaultAIAgent")) {
        agent->transform().SetParent(&transform());
        m_aiAgent = agent;
        if (Tarvik::AIAgent* ai = agent->GetComponent<Tarvik::AIAgent>()) {
            ai->playerIndex = index();
            ai->behaviour = behaviour;
        }
    }
}

void PlayerManager::RemoveAI() {
    if (m_aiAgent) engine::Destroy(m_aiAgent.Get());
    m_aiAgent.Reset();
    m_aiBehaviour.reset();
}

bool PlayerManager::HasSpell(SpellID spell) const { return playerConfiguration && playerConfiguration->HasSpell(spell); }

Spell* PlayerManager::FindSpell(SpellID spell) const {
    for (const auto& [id, object] : m_spells)
        if (id == spell) return object.get();
    return nullptr;
}

void PlayerManager::Start() {
    SetManaPoints(playerConfiguration && playerConfiguration->IsFullManaStart()
                      ? static_cast<float>(playerConfiguration->GetMaxManaPoints())
                      : LocalSettings::GetFloat(Keys::Game::startMana));
    const int sizes = playerConfiguration ? playerConfiguration->GetAdditionalSizesStart() : 0;
    // Walks a copy, so the list may change while units grow. The inner loop tests the handle
    // before each upgrade, because a unit may be gone after the previous one.
    const std::vector<engine::Ref<Quog>> units = AliveQuogs;
    for (const engine::Ref<Quog>& unit : units)
        for (int i = 0; i < sizes && unit; ++i) unit->UpgradeSize(true);
}

// Count changes during teardown then no longer reach listeners whose objects may already be gone.
void PlayerManager::OnDestroy() { OnQuogCountChanged.clear(); }

// [SECTION] per frame and per step

void PlayerManager::PlayerUpdate() {
    const GameManager* match = GameManager::Instance();
    // Pausing and the camera's introduction stop mana and the sound timer, but not the visual
    // update of the units below.
    if (match && !match->isPaused() && !match->gameIsPreparing()) {
        const auto override = MatchMetagame::Get().MatchSettingsOverride();
        const float rate = override && human() ? override->quogPointMultiplicationRate : 1.0f;
        const float generation = LocalSettings::GetFloat(Keys::Game::manaGenerationTime);
        // The setting is the number of seconds per mana point: with 2 seconds, rate 1 and a frame
        // of 0.5 seconds, 0.25 is added. A value of 0 or less turns generation off and avoids a
        // division by zero.
        if (generation > 0) SetManaPoints(m_currentManaPoints + rate * engine::Time::deltaTime() / generation);
        m_soundTimer -= engine::Time::deltaTime();
        // A streak ends once no new unit has restarted the timer for m_soundResetTime.
        if (m_soundTimer < 0) m_currentSoundStreak = 0;
    }
    // The per-frame unit step only updates visuals: it never changes the list.
    for (const engine::Ref<Quog>& unit : AliveQuogs)
        if (unit) unit->QuogUpdate();
}

void PlayerManager::PlayerFixedStep() {
    // Units die, convert and give birth during their step.
    const std::vector<engine::Ref<Quog>> units = AliveQuogs;
    // Iterating over AliveQuogs itself would break as soon as a unit is added or erased. Units
    // born during this step are not in the copy and take their first step next time, and a handle
    // whose unit is gone is skipped.
    for (const engine::Ref<Quog>& unit : units)
        if (unit) unit->QuogFixedStep();
}

// [SECTION] units

Quog* PlayerManager::SpawnFirstQuogs(engine::Vector2 position) {
    const auto asset = LocalSettings::GetObjectTemplate(QuogLoadingInfo::GetBattleTemplateKey(QuogRaceID()));
    if (!asset) {
        U::LogError("The creature " + U::Text(QuogRaceID()) + " has no battle template");
        return nullptr;
    }
    // Kept for SpawnNewQuog, which instantiates from this path without looking it up again.
    m_quogTemplate = asset->path;
    engine::GameObject* go = engine::Resources::Instantiate(m_quogTemplate);
    Quog* unit = go ? go->GetComponent<Quog>() : nullptr;
    if (!unit) {
        if (go) {
            U::LogError("The battle template " + m_quogTemplate + " has no quog");
            engine::Destroy(go);
        }
        return nullptr;
    }
    go->transform().SetPosition(position);
    go->transform().SetRotation(0);
    go->SetLayer(layer());
    unit->Init(this);
    if (QuogVisual* visual = unit->GetVisual()) {
        visual->SetVisualInfo(QuogLoadingInfo::GetVisualInfo(QuogRaceID()));
        visual->SetColorPreset(GetQuogColorPreset());
    }
    m_firstQuog = unit;
    // Registration comes last because SetQuogsCount calls the listeners at once; they find the
    // unit with its owner, layer and colours already set.
    AliveQuogs.emplace_back(unit);
    SetQuogsCount(m_quogsCount + 1);
    return unit;
}

Quog* PlayerManager::SpawnNewQuog(engine::Vector2 spawnPosition) {
    // When the remembered first unit is gone and FirstQuog has not chosen another, the spawn takes
    // the first-unit path, which looks the template up again, sets the visuals and plays no sound.
    if (!m_firstQuog) return SpawnFirstQuogs(spawnPosition);
    engine::GameObject* go = engine::Resources::Instantiate(m_quogTemplate);
    Quog* unit = go ? go->GetComponent<Quog>() : nullptr;
    if (!unit) {
        if (go) engine::Destroy(go);
        return nullptr;
    }
    go->transform().SetPosition(spawnPosition);
    go->transform().SetRotation(0);
    unit->Init(this);
    RegisterQuogSpawn(unit);
    // Played before the streak is raised, so the first spawn of a streak sounds at the base pitch
    // and the next one a step higher.
    PlayAudioAt(spawnPosition);
    m_soundTimer = m_soundResetTime;
    ++m_currentSoundStreak;
    go->SetLayer(layer());
    // Elsewhere the callers dress new units themselves (offspring, subdivision, takeover).
    if (Sandbox::instance())
        if (QuogVisual* visual = unit->GetVisual()) {
            visual->SetVisualInfo(QuogLoadingInfo::GetVisualInfo(QuogRaceID()));
            visual->SetColorPreset(GetQuogColorPreset());
        }
    return unit;
}

// The remembered unit is replaced only when it is gone, by the earliest unit in list order that is
// still present. The answer is null when none is left.
Quog* PlayerManager::FirstQuog() {
    if (!m_firstQuog)
        for (const engine::Ref<Quog>& unit : AliveQuogs)
            if (unit) {
                m_firstQuog = unit;
                break;
            }
    return m_firstQuog.Get();
}

void PlayerManager::RegisterQuogSpawn(Quog* quog) {
    AliveQuogs.emplace_back(quog);
    SetQuogsCount(m_quogsCount + 1);
}

void PlayerManager::RegisterQuogKill(Quog* quog) {
    // Handles compare by address without reaching their targets, so the search stays a scan of
    // the list itself; the erase keeps the order the rules read.
    const engine::Ref<Quog> handle(quog);
    const auto it = std::find_if(AliveQuogs.begin(), AliveQuogs.end(), [&](const engine::Ref<Quog>& unit) {
        return unit == handle && unit.Get() == quog;
    });
    if (it != AliveQuogs.end()) AliveQuogs.erase(it);
    SetQuogsCount(m_quogsCount - 1);
}

void PlayerManager::OnQuogConsumed(int consumedQuogPlayerIndex) {
    if (human() && !Sandbox::instance()) {
        GameEvents::QuogEaten event;
        KEventManager::EventManager::Instance().Raise(event);
    }
    ++KillCount;
    PlayersDamaged.insert(consumedQuogPlayerIndex);
    // The victim counts as killed only when its list holds no present unit. The consumed unit must
    // therefore already be out of that list, or its handle empty, when this is called; otherwise
    // the side's last unit does not register as a kill of the player.
    if (const GameManager* match = GameManager::Instance())
        if (const PlayerManager* victim = match->GetPlayerManager(consumedQuogPlayerIndex))
            if (std::none_of(victim->AliveQuogs.begin(), victim->AliveQuogs.end(),
                             [](const engine::Ref<Quog>& unit) { return static_cast<bool>(unit); }))
                PlayersKilled.insert(consumedQuogPlayerIndex);
}

void PlayerManager::EngagedPlayer(int playerIndex) {
    if (playerIndex != index()) PlayersEngaged.insert(playerIndex);
}

// The pitch starts at 1.4 and rises by 0.2 for each step of the streak: a streak of 3 gives 2.0,
// and from 6 on it stays at 2.6.
void PlayerManager::PlayAudioAt(engine::Vector2 position) {
    const GameManager* match = GameManager::Instance();
    if (!match || match->QuogSounds.empty()) return;
    // One clip needs no draw, which keeps the shared generator's sequence (and so the match)
    // the same with or without sounds.
    const size_t clip = match->QuogSounds.size() == 1
                            ? 0
                            : static_cast<size_t>(engine::Random::Range(0, static_cast<int>(match->QuogSounds.size())));
    // Spawns in quick succession rise in pitch.
    const float pitch = std::clamp(1.4f + 0.2f * static_cast<float>(m_currentSoundStreak), 1.4f, 2.6f);
    // Stored before the source is checked, so the last sound is known even when nothing can play
    // it.
    m_lastSpawnSound = {match->QuogSounds[clip], pitch};
    engine::AudioSource* source = m_audioSource.Get();
    if (!source) return;
    source->transform().SetPosition(position);
    source->SetPitch(pitch);
    source->PlayOneShot(m_lastSpawnSound.clip);
}

void PlayerManager::PauseQuogs(bool pause) {
    for (const engine::Ref<Quog>& unit : AliveQuogs)
        if (unit) pause ? unit->Pause() : unit->Resume();
}

// [SECTION] spells

engine::GameObject* PlayerManager::CreateSpellCircle(SpellID spell, engine::Vector2 position) {
    engine::GameObject* circle = engine::Resources::Instantiate(human() ? "FingerCircle" : "FingerCircleAI");
    if (!circle) return nullptr;
    circle->transform().SetPosition(position);
    circle->transform().SetRotation(0);
    if (FingerCircle* finger = circle->GetComponent<FingerCircle>()) finger->PlayerIndex = index();
    float radius = playerConfiguration ? playerConfiguration->GetSpellCastRadius(spell) : 0.0f;
    // A spell that is not held has radius 0, which would shrink the circle to nothing. The sandbox
    // may cast such spells, so it uses 1.
    if (Sandbox::instance() && !HasSpell(spell)) radius = 1.0f;
    circle->transform().SetLocalScale({radius, radius});
    return circle;
}

// Judges a unit against the spell in beingCastedSpell, so that has to be set before units are
// tested. Without an object for that spell no unit qualifies outside the sandbox.
bool PlayerManager::SpellValidatesQuog(const Quog& quog) const {
    if (Sandbox::instance()) return true;
    const Spell* spell = FindSpell(beingCastedSpell);
    return spell && spell->Validate(quog);
}

// Answers false, with no mana spent, when the mana is short or no valid unit remains; with a cost
// of 4, 3.5 points are not enough. The selection has been filtered by then even if the cast fails.
bool PlayerManager::CastSpell(SpellID spellId, engine::Vector2 castCenter, float scale) {
    Spell* spell = FindSpell(spellId);
    const bool sandbox = Sandbox::instance() != nullptr;
    // Units that are gone or dying cannot be paid for.
    std::erase_if(ActiveSpellQuogs, [](const engine::Ref<Quog>& unit) { return !unit || unit->IsKilled(); });
    // Validate takes a reference, so this has to run after empty handles have been removed.
    if (spell && !sandbox)
        std::erase_if(ActiveSpellQuogs, [spell](const engine::Ref<Quog>& unit) { return !spell->Validate(*unit); });
    // In the sandbox only the human casts for free; computer players still pay.
    const int cost = (sandbox && human()) || !playerConfiguration ? 0 : playerConfiguration->GetSpellManaCost(spellId);
    if (m_currentManaPoints < static_cast<float>(cost) || ActiveSpellQuogs.empty()) return false;

    SetManaPoints(m_currentManaPoints - static_cast<float>(cost));
    // Copied before ClearSelected empties the selection. The rest of the cast and ShowOnCastText
    // work from this copy.
    m_spellTargets = ActiveSpellQuogs;
    ClearSelected();
    if (!sandbox) RegisterSpellUsage(LocalSettings::GetString(SpellSettings::GetAnalyticsKey(spellId)));

    std::vector<Quog*> targets;
    for (const engine::Ref<Quog>& unit : m_spellTargets)
        if (unit) targets.push_back(unit.Get());
    if (spell) {
        GameEvents::SpellCasted event;
        event.spellID = spellId;
        event.playerIndex = index();
        // Listeners hear of the cast before it takes effect, with the mana already paid and the
        // selection cleared.
        KEventManager::EventManager::Instance().Raise(event);
        spell->Cast(targets, castCenter, scale, human());
    } else if (sandbox) {
        // The sandbox casts any spell, held or not, without telling the listeners.
        if (std::unique_ptr<Spell> unheld = SpellFactory::CreateSpell(spellId)) unheld->Cast(targets, castCenter, scale, human());
    }
    // The handles are tested again from here on, because the cast itself may have removed some of
    // its targets.
    for (const engine::Ref<Quog>& unit : m_spellTargets) {
        if (!unit) continue;
        if (QuogPhysics* physics = unit->GetPhysics()) physics->OnSpellCasted();
        if (QuogCollision* collision = unit->GetCollision()) collision->OnSpellCasted();
    }
    if (human()) {
        ShowOnCastText(spellId);
        if (const auto& impact = ServiceHooks::Installed().TriggerMediumImpact) impact();
    }
    for (const engine::Ref<Quog>& unit : m_spellTargets)
        if (unit) unit->AccumulateSpell(spellId);
    return true;
}

void PlayerManager::ShowOnCastText(SpellID spellId) const {
    const std::string text = LocalSettings::GetString(SpellSettings::GetOnCastTextKey(spellId));
    // An empty text setting means the spell shows nothing, which is not an error.
    if (text.empty() || m_spellTargets.empty()) return;
    engine::GameObject* go = engine::Resources::Instantiate(FadingFloatingText::kTemplate);
    auto* floating = go ? go->GetComponent<FadingFloatingText>() : nullptr;
    if (!floating) {
        if (go) engine::Destroy(go);
        U::LogError("The template " + std::string(FadingFloatingText::kTemplate) + " makes no floating text");
        return;
    }
    const GameManager* match = GameManager::Instance();
    if (engine::Transform* overlay = match ? match->GetOverlayCanvas() : nullptr) go->transform().SetParent(overlay, false);
    // GetTop already leaves 0.25 above the unit's height, so the text starts 0.65 above it. The
    // position is set after parenting, so it is the last word on where the text stands.
    go->transform().SetPosition(Helpers::GetTop(m_spellTargets) + engine::Vector2{0, 0.4f});
    floating->Initialize(text);
}

void PlayerManager::ClearSelected() {
    // Only units of player 0 are told to drop their selected look; for the others, leaving the
    // list is all that happens.
    for (const engine::Ref<Quog>& unit : ActiveSpellQuogs)
        if (unit && unit->playerIndex() == 0)
            if (QuogVisual* visual = unit->GetVisual()) visual->OnDeselected();
    ActiveSpellQuogs.clear();
}

// [SECTION] statistics

void PlayerManager::RegisterSpellUsage(const std::string& spellName) {
    // A plain list searched by name keeps the spells in order of first use, and SpellUsage writes
    // them in that order.
    const auto it = std::find_if(m_spellUsage.begin(), m_spellUsage.end(),
                                 [&spellName](const auto& entry) { return entry.first == spellName; });
    if (it == m_spellUsage.end())
        m_spellUsage.emplace_back(spellName, 1);
    else
        ++it->second;
    ++SpellsUsed;
}

std::string PlayerManager::SpellUsage() const {
    std::string text;
    // Two uses of "A" and one of "B" give "A: 2, B: 1"; without any casts the text is empty.
    for (const auto& [name, count] : m_spellUsage) {
        if (!text.empty()) text += ", ";
        text += name + ": " + std::to_string(count);
    }
    return text;
}

// [SECTION] derived values

QuogRaceID PlayerManager::QuogRaceID() const {
    // Before :: only types and namespaces are looked up, so QuogRaceID::Origin finds the enum even
    // though the method has the same name.
    return playerInfo && playerInfo->mmrInfo ? playerInfo->mmrInfo->quogRaceId : QuogRaceID::Origin;
}

int PlayerManager::layer() const {
    const int found = engine::PhysicsLayers::NameToLayer(BattleLayers::PlayerLayerName(index()));
    // A name without a layer gives a negative number, which must not reach SetLayer or MaskOf; the
    // default layer stands in for it.
    return found < 0 ? engine::PhysicsLayers::kDefault : found;
}

int PlayerManager::opaqueGhostLayer() const {
    const int found = engine::PhysicsLayers::NameToLayer(BattleLayers::GhostOpaqueLayerName(index()));
    return found < 0 ? engine::PhysicsLayers::kDefault : found;
}

// Joins the normal and the opaque ghost layer of every other side. It is built anew on each call
// from the match's current sides, and is 0, matching no layer, when there is no match.
engine::LayerMask PlayerManager::otherQuogsLayer() const {
    engine::LayerMask mask = 0;
    if (const GameManager* match = GameManager::Instance())
        for (const PlayerManager* other : match->PlayerManagers())
            if (other && other != this) mask |= engine::PhysicsLayers::MaskOf(other->layer()) |
                                                engine::PhysicsLayers::MaskOf(other->opaqueGhostLayer());
    return mask;
}

// Gives 0 while reproduction is switched off, and 1 unless rubberbanding is on and a controller
// exists. The controller then answers from the current length of the unit list.
float PlayerManager::quogReproduceRate() const {
    if (!reproductionActive) return 0;
    if (m_rubberbanding && m_quogReproductionRateController)
        return m_quogReproductionRateController->GetReproductionRateModifier(static_cast<int>(AliveQuogs.size()));
    return 1;
}

std::optional<SpellID> PlayerManager::spellCastedOnMaxHP() const {
    return engine::EnumParse<SpellID>(LocalSettings::GetString(QuogLoadingInfo::GetSpellCastedOnMaxHPKey(QuogRaceID())));
}

engine::Vector2 PlayerManager::MedianQuogsPosition() const { return Helpers::MedianQuogsPosition(AliveQuogs); }

void PlayerManager::SetManaPoints(float mana) {
    const float maximum = playerConfiguration ? static_cast<float>(playerConfiguration->GetMaxManaPoints()) : 10.0f;
    // std::clamp would pass a NaN through, and since comparisons with NaN are false, CastSpell's
    // check would then let any cost through. Ordinary values are cut to the range: 9.8 + 0.5
    // becomes 10 with a maximum of 10.
    m_currentManaPoints = std::isnan(mana) ? 0.0f : std::clamp(mana, 0.0f, maximum);
}

// Listeners are called on every call, even when the number stays the same.
void PlayerManager::SetQuogsCount(int count) {
    m_quogsCount = count;
    NotifyCountChanged();
}

void PlayerManager::NotifyCountChanged() {
    // A listener may subscribe another one: walk a copy.
    const auto listeners = OnQuogCountChanged;
    // A listener added during this walk is first called at the next change, and clearing the list
    // meanwhile does not disturb the loop.
    for (const auto& listener : listeners)
        if (listener) listener();
}

const QuogColorPreset& PlayerManager::GetQuogColorPreset() const {
    // The method returns a reference, so the fallback has to outlive the call.
    static const QuogColorPreset none;
    return playerInfo ? playerInfo->quogColorPreset : none;
}

} // namespace Tarvik
