/*
 * Answers the battle's questions about the meta-game by forwarding them to MetagameInfo while it
 * exists, and gives neutral answers otherwise. Callers reach the link through Get, which returns
 * whatever Install last put in the single slot. The tutorial queries build on each other:
 * StepObject drops a step that is being destroyed, BattleStep looks up the battle component on it,
 * and the others decide from these two. PrepareMatch alone works through an installed hook.
 */
#include "battle/match/MatchMetagame.h"

#include "battle/arena/Arena.h"
#include "battle/match/TutorialBattleStep.h"
#include "core/meta/MetagameHooks.h"
#include "core/meta/MetagameInfo.h"
#include "core/util/U.h"

namespace Tarvik {
namespace {
// Built on first use, so Get finds a link regardless of the order in which static objects are
// initialised.
std::unique_ptr<MatchMetagame>& Slot() {
    static std::unique_ptr<MatchMetagame> link = std::make_unique<MatchMetagame>();
    return link;
}

// Never creates the meta-game object: a battle without one plays on its own.
MetagameInfo* Meta() { return MetagameInfo::HasInstance() ? MetagameInfo::Instance() : nullptr; }
} // namespace

MatchMetagame& MatchMetagame::Get() { return *Slot(); }

void MatchMetagame::Install(std::unique_ptr<MatchMetagame> link) {
    // Replacing the link destroys the previous one, so a reference obtained from Get must not be
    // kept across this call.
    Slot() = link ? std::move(link) : std::make_unique<MatchMetagame>();
}

std::shared_ptr<const MatchSettings> MatchMetagame::MatchSettingsOverride() const {
    const MetagameInfo* meta = Meta();
    return meta ? meta->MatchSettingsOverride() : nullptr;
}

bool MatchMetagame::TutorialStagesFinished() const {
    const MetagameInfo* meta = Meta();
    // Without a meta-game the tutorial counts as finished, which lets a battle started on its own
    // run as a regular match.
    return !meta || meta->TutorialStagesFinished();
}

engine::GameObject* MatchMetagame::StepObject() {
    const MetagameInfo* meta = Meta();
    engine::GameObject* step = meta ? meta->TutorialStepObject() : nullptr;
    // A step already marked for destruction counts as absent, so all queries built on this stop
    // seeing it at once.
    return step && !step->IsBeingDestroyed() ? step : nullptr;
}

TutorialBattleStep* MatchMetagame::BattleStep() {
    engine::GameObject* step = StepObject();
    return step ? step->GetComponent<TutorialBattleStep>() : nullptr;
}

bool MatchMetagame::IsTutorialStepPresent() const { return StepObject() != nullptr; }

bool MatchMetagame::IsTutorialStepActive() const {
    const engine::GameObject* step = StepObject();
    if (!step) return false;
    const TutorialBattleStep* battle = BattleStep();
    // The battle component's own state takes precedence over the object's active flag: an active
    // object whose battle step is inactive answers false.
    return battle ? battle->IsActive() : step->activeSelf();
}

bool MatchMetagame::MayCastSpell(SpellID spell) const {
    const TutorialBattleStep* step = BattleStep();
    return !step || !step->IsActive() || step->IsEnabledForTutorial(spell);
}

void MatchMetagame::OnTutorialMatchEnd() {
    if (TutorialBattleStep* step = BattleStep()) step->OnPlayerWin();
}

bool MatchMetagame::PreviousTutorialEntryIgnoresResultScreen() const {
    const MetagameInfo* meta = Meta();
    const TutorialSettings* entry = meta ? meta->PreviousTutorialEntry() : nullptr;
    return entry && entry->ignoreResultScreen;
}

Arena* MatchMetagame::CurrentArena() const {
    MetagameInfo* meta = Meta();
    // The world templates build the battle's arenas; anything else counts as none.
    return meta ? dynamic_cast<Arena*>(meta->arena()) : nullptr;
}

QuogRaceID MatchMetagame::PlayerQuogSelected() const {
    const MetagameInfo* meta = Meta();
    return meta ? meta->PlayerQuogSelected() : QuogRaceID{};
}

int MatchMetagame::PlayerQuogSelectedLevel() const {
    const MetagameInfo* meta = Meta();
    return meta ? meta->PlayerProgress().GetQuogLevel(meta->PlayerQuogSelected()) : 0;
}

void MatchMetagame::PrepareMatch() {
    if (const auto& prepare = MetagameHooks::Installed().PrepareMatch) {
        prepare();
        return;
    }
    U::LogError("No match preparation is installed: the match record keeps its participants");
}

void MatchMetagame::CreateArena() {
    if (MetagameInfo* meta = Meta()) meta->CreateArena();
}

void MatchMetagame::IncrementWinStreak() {
    if (MetagameInfo* meta = Meta()) meta->IncrementWinStreak();
}

void MatchMetagame::ResetWinStreak() {
    if (MetagameInfo* meta = Meta()) meta->SetWinStreak(0);
}

void MatchMetagame::OnMatchCompleted(int humanRank, bool forfeited) {
    if (MetagameInfo* meta = Meta()) meta->PlayerProgress().OnMatchCompleted(humanRank, forfeited);
}

void MatchMetagame::OnTutorialMatchCompleted() {
    MetagameInfo* meta = Meta();
    if (!meta) return;
    // This reads the entry before the current stage, so OnTutorialMatchEnd has to complete the
    // step first. The credit comes from that entry's fixed amounts, not from a rank.
    if (const TutorialSettings* step = meta->PreviousTutorialEntry())
        meta->PlayerProgress().OnMatchCompleted(step->forcedTrophiesWon, step->forcedSoftCurrencyWon);
}

} // namespace Tarvik
