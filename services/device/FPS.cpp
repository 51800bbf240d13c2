/*
 * Smooths the frame time and writes a debug text to a label. Update hands the engine's unscaled
 * frame time to Tick, which updates the running mean, asks the static Describe for the text and
 * sets it on the label found in Awake. Describe uses no member, so its result depends on its
 * arguments, the settings store and, until the match has participants, the FPSController instance.
 */
#include "services/device/FPS.h"

#include <cmath>
#include <sstream>

#include "battle/match/GameManager.h"
#include "battle/match/MatchInfo.h"
#include "battle/match/PlayerManager.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "services/device/FPSController.h"

namespace Tarvik {
namespace {
// Rounds up, so 59.2 shows as 60. An infinite or NaN rate gives 0, because casting one to int is
// undefined.
int RoundedUp(float fps) { return std::isfinite(fps) ? static_cast<int>(std::ceil(fps)) : 0; }

// The UI text has no tab stops.
std::string WithoutTabs(std::string text) {
    std::string out;
    for (char c : text) out += c == '\t' ? std::string("    ") : std::string(1, c);
    return out;
}
} // namespace

void FPS::Awake() {
    gameObject()->SetActive(engine::Application::isDebugBuild());
    m_gameManager = GameManager::Instance();
    m_fpsText = GetComponent<engine::ui::Text>();
}

void FPS::Update() { Tick(engine::Time::unscaledDeltaTime()); }

// The first frame with time seeds the mean and each later one moves it a tenth of the way: 0.020 s
// followed by 0.030 s gives 0.021 s, shown as 48 FPS.
void FPS::Tick(float unscaledDeltaTime) {
    // A frame of no time gives no rate: it leaves the smoothing as it was.
    if (unscaledDeltaTime > 0) m_deltaTime = m_deltaTime <= 0 ? unscaledDeltaTime : m_deltaTime + (unscaledDeltaTime - m_deltaTime) * 0.1f;
    // Looked up again on each frame for as long as the reference is empty.
    if (!m_gameManager) m_gameManager = GameManager::Instance();
    const std::string text = Describe(MatchInfo::instance(), m_gameManager.Get(), m_deltaTime > 0 ? 1 / m_deltaTime : 0);
    // An empty text leaves the label with what it showed before.
    if (engine::ui::Text* label = m_fpsText.Get(); label && !text.empty()) label->SetText(WithoutTabs(text));
}

std::string FPS::Describe(const MatchInfo& info, const GameManager* match, float fps) {
    const int quogs = match ? match->GetAllQuogsCount() : 0;
    std::ostringstream out;
    // Without participants the `fps` argument is unused, and a missing sampler makes the result
    // empty.
    if (info.playersInfos.empty()) {
        if (const FPSController* sampler = FPSController::Instance())
            out << "FPS: " << RoundedUp(sampler->FPS()) << "\nQuogs: " << quogs;
        return out.str();
    }
    out << "ConfigId: " << LocalSettings::GetString(Keys::Game::configId) << "\n";
    out << "FPS: " << RoundedUp(fps) << "\n";
    out << "Quogs: " << quogs << "\n";
    for (const auto& player : info.playersInfos) {
        // Both ratings are dereferenced below, so a participant lacking either gets no block.
        if (!player || !player->mmrInfo || !player->mmrInfo->eloInfo) continue;
        const MMRInfo& mmr = *player->mmrInfo;
        const EloInfo& elo = *mmr.eloInfo;
        out << "\n" << (player->human ? "Human (" : "Bot (") << LocalSettings::GetString(QuogLoadingInfo::GetTitleKey(mmr.quogRaceId)) << ")\n";
        out << "\tlevel: " << mmr.quogLevel << "\n";
        out << "\telo: " << elo.elo() << "\n";
        out << "\tskill: " << elo.skill << "\n";
        out << "\tupgrades: " << elo.upgrades << "\n";
        if (const PlayerManager* side = match ? match->GetPlayerManager(player->index) : nullptr)
            out << "\trubberbanding: " << side->quogReproduceRate() << "\n";
        if (player->human) {
            out << "\tvictories: " << elo.victories << "\n";
            out << "\tenemy range: (" << elo.opponentLowRange() << " => " << elo.opponentHighRange() << ")\n";
        }
    }
    return out.str();
}

} // namespace Tarvik
