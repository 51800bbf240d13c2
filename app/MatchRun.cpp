#include "app/MatchRun.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>

#include "battle/arena/Arena.h"
#include "battle/match/GameManager.h"
#include "battle/match/GameplayScene.h"
#include "battle/match/PlayerManager.h"
#include "battle/matchmaking/MatchPreparer.h"
#include "core/catalogues/WorldSettings.h"
#include "core/economy/EnergyManager.h"
#include "core/meta/MetagameInfo.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "core/util/U.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "services/device/FPSController.h"
#include "engine/core/Time.h"

namespace Tarvik {

void MatchRunner::Start(const MatchRunOptions& options) {
    s_options = options;
    engine::GameObject* go = engine::GameObject::Create("MatchRunner");
    engine::DontDestroyOnLoad(go);
    go->AddComponent<MatchRunner>();
    // No application root in a match run: the frame-rate sampler the match reports stands alone.
    if (!FPSController::Instance() && engine::Resources::HasTemplate(FPSController::kTemplateName))
        if (engine::GameObject* fps = engine::Resources::Instantiate(FPSController::kTemplateName))
            engine::DontDestroyOnLoad(fps);
}

void MatchRunner::Awake() { StartRoutine(Run()); }

engine::Routine MatchRunner::Run() {
    LocalSettings::instance();
    RemoteSettings& remote = RemoteSettings::instance();
    if (!remote.loaded()) co_await engine::Until([&remote] { return remote.loaded(); });

    MetagameInfo* meta = MetagameInfo::Instance();
    EnergyManager::Instance();
    // The choices hold for this match only and are never saved: a run killed mid-match
    // leaves the player's own selection as it was.
    MetagameInfo::MatchSelection choice;
    choice.quog = engine::EnumParse<QuogRaceID>(s_options.quog);
    if (s_options.world) {
        if (*s_options.world >= WorldSettings::GetWorldsCount()) {
            U::LogError("--world " + std::to_string(*s_options.world) + " is past the last world; playing world " +
                        std::to_string(meta->SelectedWorldIndex()));
        } else {
            choice.world = s_options.world;
        }
    }
    choice.level = s_options.level;
    // One rated match in the selected world, also on a save still in the tutorial.
    choice.rated = true;
    meta->SetMatchSelection(choice);
    GameManager::s_aiForHuman = s_options.aiAll;
    MatchPreparer::Prepare();
    engine::SceneManager::LoadScene("GameplayScene");
    // Counted from the match on, not from start-up.
    const long firstFrame = engine::Time::frameCount();
    co_await engine::Until([] { return GameManager::Instance() && GameManager::Instance()->gameHasEnded(); });

    // Which arena the seed drew, so a runner can tell arenas apart.
    if (const Arena* arena = Arena::Instance()) U::Log("arena " + arena->ArenaID());
    for (PlayerManager* player : GameManager::Instance()->PlayerManagers()) {
        const std::string usage = player->SpellUsage();
        U::Log("side " + std::to_string(player->index()) + " spells: " + (usage.empty() ? "none" : usage));
    }
    std::printf("%s\n", ResultLine(engine::Time::frameCount() - firstFrame).c_str());
    std::fflush(stdout);
    meta->SetMatchSelection({});
    if (s_options.showEnd) {
        // The HUD's winner sequence ends by loading the next scene; the limit covers a match
        // without a HUD to run it.
        const float deadline = engine::Time::unscaledTime() + kEndSequenceLimit;
        co_await engine::Until([deadline] {
            return engine::SceneManager::ActiveSceneName() != GameplayScene::kName ||
                   engine::Time::unscaledTime() >= deadline;
        });
    }
    m_finished = true;
    engine::Application::Quit();
}

std::string MatchRunner::ResultLine(long frames) {
    const GameManager* match = GameManager::Instance();
    if (!match) return "match result: none";
    auto join = [](const std::vector<int>& values) {
        std::string out;
        for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
        return out;
    };
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, match->TransformHash());
    std::ostringstream line;
    line << "match result: reason=" << match->resultReason() << " winner=" << match->winnerIndex()
         << " ranking=" << join(match->ranking()) << " units=" << join(match->finalQuogCounts())
         << " skill_delta=" << match->humanSkillDelta() << " frames=" << frames << " hash=" << hash;
    return line.str();
}

} // namespace Tarvik
