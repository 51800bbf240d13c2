/*
 * Runs one battle from start to result as a scene component. Start calls Setup, which turns the
 * entries of MatchInfo into sides on arena spots, reports the start and launches the camera
 * introduction. Update then tests the win rules before it drives the sides. The first rule that
 * fires goes through EndMatch into OnGameEnd, which ranks, registers, credits and reports the
 * match in a fixed order. The phase flags, the side list and the target amount are the state these
 * steps share, and a second controller stays inert because the lifetime and frame methods compare
 * themselves with s_instance.
 */
#include "battle/match/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "battle/ai/BlobCalculator.h"
#include "battle/arena/Arena.h"
#include "battle/camera/CamController.h"
#include "battle/match/MatchHUD.h"
#include "battle/match/MatchInfo.h"
#include "battle/match/MatchMetagame.h"
#include "battle/match/PlayerManager.h"
#include "battle/sandbox/Sandbox.h"
#include "battle/units/Quog.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"

namespace Tarvik {

// [SECTION] queries

PlayerManager* GameManager::GetPlayerManager(int index) const {
    // The sandbox's indices may have gaps: the lookup is by index, not by position.
    for (const engine::Ref<PlayerManager>& player : m_playerManagers)
        if (player && player->index() == index) return player.Get();
    return nullptr;
}

// Builds a fresh list of plain pointers on each call and leaves out empty refs. Loops over this
// snapshot stay valid when a side is removed from m_playerManagers meanwhile.
std::vector<PlayerManager*> GameManager::PlayerManagers() const {
    std::vector<PlayerManager*> players;
    players.reserve(m_playerManagers.size());
    for (const engine::Ref<PlayerManager>& player : m_playerManagers)
        if (player) players.push_back(player.Get());
    return players;
}

bool GameManager::CamIsAnimating() const {
    const CamController* camera = m_cameraController.Get();
    return camera && camera->IsCameraAnimating();
}

engine::Transform* GameManager::GetOverlayCanvas() const {
    engine::GameObject* overlay = m_gameplayOverlayCanvas.Get();
    return overlay ? &overlay->transform() : nullptr;
}

int GameManager::GetAllQuogsCount() const {
    int total = 0;
    for (const PlayerManager* player : PlayerManagers()) total += player->QuogsCount();
    return total;
}

// [SECTION] operations

void GameManager::PauseGame(bool pause) {
    // Only the flag and the units are paused. Update does not look at m_isPaused, so the win
    // rules, the unit tracking and PlayerUpdate go on during a pause.
    m_isPaused = pause;
    for (PlayerManager* player : PlayerManagers()) player->PauseQuogs(pause);
}

// The flag lives in MatchInfo because it is read twice from there: WinRules ends the match on it,
// and OnGameEnd passes it to the ranking and the registration.
void GameManager::ForfeitGame() { MatchInfo::instance().forfeitedGame = true; }

// Taking the minimum makes repeated calls harmless: from 50, a call with 40 gives 40 and a later
// call with 45 leaves 40. Start and Setup assign the target anew, so a lowering holds only when
// made after them.
void GameManager::LowerVictoryAmount(int amount) { m_quogsVictoryAmount = std::min(m_quogsVictoryAmount, amount); }

void GameManager::KillPlayer(PlayerManager* player) {
    if (!player) return;
    // Iterates over a copy, so the loop stays valid if killing a unit changes AliveQuogs.
    const std::vector<engine::Ref<Quog>> units = player->AliveQuogs;
    for (const engine::Ref<Quog>& unit : units)
        if (unit) unit->Kill();
}

void GameManager::RemovePlayerManager(PlayerManager* player) {
    if (!player) return;
    // The side leaves the list and the human slot before its object is destroyed, so no later pass
    // over the sides meets it. Refs that are already empty are swept out on the way.
    std::erase_if(m_playerManagers, [player](const engine::Ref<PlayerManager>& kept) { return !kept || kept.Get() == player; });
    if (m_humanPlayer.Get() == player) m_humanPlayer.Reset();
    engine::Destroy(player->gameObject());
}

void GameManager::KillHumanPlayer() { KillPlayer(HumanPlayer()); }

void GameManager::KillEnemies() {
    for (PlayerManager* player : PlayerManagers())
        if (!player->human()) KillPlayer(player);
}

// [SECTION] result of the ended match

uint64_t GameManager::TransformHash() const {
    // The offset basis is also the result when no unit is alive. Two runs give the same value only
    // if units match bit for bit and in the same order; even 0.0 and -0.0 hash differently.
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        // Feeds the four bytes lowest first by shifting, so the hash does not depend on the byte
        // order of the machine.
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    for (const PlayerManager* player : PlayerManagers())
        for (const engine::Ref<Quog>& unit : player->AliveQuogs) {
            if (!unit) continue;
            const engine::Transform& t = unit->transform();
            mix(t.position().x);
            mix(t.position().y);
            mix(t.rotation());
            mix(t.localScale().x);
            mix(t.localScale().y);
        }
    return hash;
}

namespace {
// Ratings are reported as whole numbers, halves to even.
int RoundedElo(float elo) { return static_cast<int>(std::lrint(elo)); }

// Gives 0 without a human side or without its info. When info is present, its mmrInfo and eloInfo
// are dereferenced unchecked and must be set.
float HumanElo(const PlayerManager* human) {
    return human && human->playerInfo ? human->playerInfo->mmrInfo->eloInfo->elo() : 0.0f;
}

// Fixed to two places, so 83.456 becomes "83.46"; snprintf cuts the text at the buffer size rather
// than writing past it.
std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

template <class T>
std::string Joined(const std::vector<T>& values) {
    std::string out;
    // The comma goes before every element but the first, so 3, 5, 8 gives "3,5,8" and an empty
    // list gives an empty text.
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + U::Text(values[i]);
    return out;
}

std::string AIType(const PlayerManager& side) {
    const auto behaviour = side.aiBehaviour();
    if (!behaviour) return "human";
    switch (*behaviour) {
    case AIBehaviour::Aggressive: return "AI_aggressive";
    case AIBehaviour::Passive: return "AI_passive";
    case AIBehaviour::Mixed: return "AI_mixed";
    }
    // Reached only by a value outside the cases above; leaving out a default label lets the
    // compiler warn when a new behaviour lacks its case.
    return "AI_unknown";
}
} // namespace

// Needs the map id and the human's spot name, so Setup calls it after the sides are created.
// Without an installed hook nothing is gathered.
void GameManager::ReportMatchStarted() {
    const auto& started = MatchReportHooks::Installed().OnMatchStarted;
    if (!started) return;
    const MatchMetagame& meta = MatchMetagame::Get();
    started(meta.PlayerQuogSelected(), m_mapId, m_humanSpawnSpotName, meta.PlayerQuogSelectedLevel(),
            RoundedElo(HumanElo(HumanPlayer())));
}

std::string GameManager::GetEnemiesJSONInfo() const {
    // Starts as an explicit array so that a match without opponents dumps as "[]" and not as
    // "null". The ordered type keeps the keys in the order written below.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PlayerManager* side : PlayerManagers()) {
        if (!side->playerInfo || side->playerInfo->human) continue;
        const MMRInfo& mmr = *side->playerInfo->mmrInfo;
        // Four key and value pairs in braces become one JSON object. Numbers are turned into text
        // first, so a score of 12 is sent as "12".
        list.push_back({{"quog_id", LocalSettings::GetString(QuogLoadingInfo::GetAnalyticsKey(mmr.quogRaceId))},
                        {"mmr", std::to_string(RoundedElo(mmr.eloInfo->elo()))},
                        {"AI_type", AIType(*side)},
                        {"score", std::to_string(side->QuogsCount())}});
    }
    return list.dump();
}

// Reads the live sides and the clock, so the figures are those of the moment of the call.
// OnGameEnd calls it after the outcome, the reason and the registration are settled.
MatchReport GameManager::BuildMatchReport() const {
    const MatchMetagame& meta = MatchMetagame::Get();
    const MatchInfo& match = MatchInfo::instance();
    MatchReport report;
    report.result = m_playerWon ? "win" : "lose";
    report.resultReason = m_resultReason;
    report.rank = match.GetHumanPlayerRank();
    // Without a human side these fields keep the defaults of MatchReport, while the rest of the
    // report is still filled.
    if (const PlayerManager* human = HumanPlayer()) {
        report.points = human->QuogsCount();
        report.spellUsage = human->SpellUsage();
        report.uniqueSpellsUsed = human->UniqueSpellsUsed();
        report.spellsUsed = human->SpellsUsed;
        report.quogsSpawned = human->SpawnedQuogs;
        report.quogsDestroyed = human->KillCount;
        report.opponentsDefeated = static_cast<int>(human->PlayersKilled.size());
        report.opponentsEngaged = static_cast<int>(human->PlayersEngaged.size());
        if (human->playerConfiguration)
            report.availableSpellsAmount = static_cast<int>(human->playerConfiguration->GetSpellIds().size());
    }
    report.matchTime =
        TwoDecimals(std::chrono::duration<double>(std::chrono::steady_clock::now() - m_startMatchTime).count());
    report.grassConsumed = TwoDecimals(m_leafConsumed);
    report.quogRaceId = meta.PlayerQuogSelected();
    report.mapId = m_mapId;
    report.respawnId = m_humanSpawnSpotName;
    report.isTutorial = m_isTutorial;
    report.quogLevel = meta.PlayerQuogSelectedLevel();
    report.playerMMR = RoundedElo(HumanElo(HumanPlayer()));
    report.enemiesAverageMMR = RoundedElo(match.GetEnemiesAverageElo());
    report.enemiesJSONInfo = GetEnemiesJSONInfo();
    if (const auto& read = MatchReportHooks::Installed().ReadFrameRateTrack) {
        const FrameRateTrack track = read();
        report.fpsTrack = Joined(track.samples);
        report.trackedAvg = track.average;
        report.minFps = track.minimum;
    }
    report.quogTrack = Joined(m_totalQuogsTracking);
    return report;
}

// [SECTION] lifetime

void GameManager::Awake() {
    // A duplicate destroys its own object and returns before it can replace the installed
    // MatchState.
    if (s_instance && s_instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    MatchState::Install(this, this);
}

void GameManager::OnDestroy() {
    // A duplicate is destroyed too, and must not clear the instance or uninstall the state that
    // belongs to the first controller.
    if (s_instance.Get() != this) return;
    s_instance.Reset();
    MatchState::Uninstall(this);
}

void GameManager::SetCameraController(CamController* controller) { m_cameraController = controller; }

int GameManager::ComputeVictoryAmount() const {
    // An override without a positive target keeps the game's own.
    const auto override = MatchMetagame::Get().MatchSettingsOverride();
    if (override && override->neededQuogsToWin > 0) return override->neededQuogsToWin;
    return LocalSettings::GetInt(Keys::Game::quogsVictoryAmount);
}

void GameManager::Start() {
    if (s_instance.Get() != this) return;
    // Set here as well as in Setup, because Setup returns early in the sandbox, before it reaches
    // its own assignment.
    m_quogsVictoryAmount = ComputeVictoryAmount();
    BlobCalculator::Initialize();
    Setup();
    m_totalQuogsTracking.clear();
    m_isTutorial = !MatchMetagame::Get().TutorialStagesFinished();
    if (engine::Resources::HasTemplate("WaterSuddenDeathController"))
        if (engine::GameObject* water = engine::Resources::Instantiate("WaterSuddenDeathController")) {
            water->transform().SetPosition(transform().position() + engine::Vector2{0, -30});
            water->transform().SetDepth(transform().depth() + 10);
            water->transform().SetRotation(0);
        }
}

void GameManager::Setup() {
    m_playerManagers.clear();
    m_gameHasStarted = true;
    // Introduction raises this flag again when it starts. In the sandbox it never starts, so the
    // flag stays false and play is not held back.
    m_gameIsPreparing = false;
    // The sandbox makes its sides itself, by hand.
    if (Sandbox::instance()) return;
    const Arena* arena = Arena::Instance();
    if (!arena) arena = MatchMetagame::Get().CurrentArena();
    m_quogsVictoryAmount = ComputeVictoryAmount();
    if (CamController* camera = m_cameraController.Get()) {
        // An arena without ground outlines (the plain box arena) has no extent to bound the
        // camera: it stays free rather than pinned to a point.
        if (arena && arena->ComputeArenaBounds().size() != engine::Vector2{})
            camera->SetBoundsFromArena(*arena);
        else
            U::LogWarning("The arena has no ground outline to bound the battle camera; it moves freely");
    }

    MatchInfo& match = MatchInfo::instance();
    // A match prepared beforehand is kept; only an empty participant list is filled here, since
    // the loop below creates one side per entry.
    if (match.playersInfos.empty()) MatchMetagame::Get().PrepareMatch();

    const std::vector<engine::Transform*> allSpots = arena ? arena->Spots() : std::vector<engine::Transform*>{};
    std::vector<engine::Transform*> spots = allSpots;
    const auto override = MatchMetagame::Get().MatchSettingsOverride();
    // A copy of the shared pointers, so that the loop and the entries stay valid even if the list
    // in MatchInfo changes while sides are created.
    const std::vector<std::shared_ptr<MatchInfo::PlayerInfo>> participants = match.playersInfos;
    for (const auto& participant : participants) {
        if (spots.empty() && !allSpots.empty()) {
            // More sides than spots: the spots are handed out again from the full set.
            U::LogError("The arena has fewer start spots than players; spots are shared");
            spots = allSpots;
        }
        // Stays null when there is no arena or it has no spots. The side then starts at the origin
        // and the human's spot name is empty.
        const engine::Transform* spot = nullptr;
        if (!spots.empty()) {
            // The result indexes the list directly, so the upper bound must be exclusive: with
            // three free spots the pick is 0, 1 or 2.
            int pick = engine::Random::Range(0, static_cast<int>(spots.size()));
            // The forced index counts within the spots still free, and each pick shortens that
            // list. With spots A, B, C and index 0 the sides get A, B, C in turn; with index 2 the
            // first side gets C, and the second finds only two spots left and draws at random.
            if (override && override->forcedPlayerStartingSpotIndex != -1) {
                if (override->forcedPlayerStartingSpotIndex >= 0 &&
                    override->forcedPlayerStartingSpotIndex < static_cast<int>(spots.size()))
                    pick = override->forcedPlayerStartingSpotIndex;
                else
                    U::LogError("The forced start spot " + U::Text(override->forcedPlayerStartingSpotIndex) +
                                " is not among the free spots; a random one is used");
            }
            spot = spots[static_cast<size_t>(pick)];
            spots.erase(spots.begin() + pick);
        }
        CreatePlayerManager(spot, participant);
    }
    m_mapId = arena ? arena->ArenaID() : std::string();
    if (MatchHUD* hud = HUD()) hud->Setup();
    ReportMatchStarted();
    // Durations on a monotonic clock: a changed system time does not stretch the match.
    m_startMatchTime = std::chrono::steady_clock::now();
    StartRoutine(Introduction());
    if (const auto& track = MatchReportHooks::Installed().SetFrameRateTracking) track(true);
}

PlayerManager* GameManager::CreatePlayerManager(const engine::Transform* startSpot,
                                                std::shared_ptr<MatchInfo::PlayerInfo> info) {
    // Read before info is moved into Init, which leaves the local pointer empty. A side without
    // info is named with -1.
    const int index = info ? info->index : -1;
    engine::GameObject* go = engine::GameObject::Create("Player Manager " + std::to_string(index));
    auto* player = go->AddComponent<PlayerManager>();
    player->Init(std::move(info));
    if (player->human() && s_aiForHuman) player->CreateAI(AIBehaviour::Aggressive);
    m_playerManagers.emplace_back(player);
    // A sandbox side is already in the list at this point, but it does not become m_humanPlayer,
    // so HumanPlayer() stays null for it.
    if (Sandbox::instance()) return player;
    if (player->human()) {
        m_humanSpawnSpotName = startSpot ? startSpot->gameObject()->name() : std::string();
        m_humanPlayer = player;
    }
    // Spawning comes last, when the side is listed and the human is known, so anything the first
    // unit triggers can already find both.
    player->SpawnFirstQuogs(startSpot ? startSpot->position() : engine::Vector2{});
    return player;
}

// A coroutine that holds m_gameIsPreparing true while the camera moves and clears it on both ways
// out. It keeps its own ref to the camera, which may vanish during a wait.
engine::Routine GameManager::Introduction() {
    m_gameIsPreparing = true;
    const engine::Ref<CamController> camera = m_cameraController;
    // Without a battle camera there is nothing to show: play starts at once.
    if (!camera) {
        m_gameIsPreparing = false;
        co_return;
    }
    // A vanished camera counts as stopped; otherwise the wait would never finish and the match
    // would stay in preparation.
    const auto stopped = [camera] { return !camera || !camera->IsCameraAnimating(); };
    // A tutorial step frames the battle itself: no sweep over the arena then. Nor is there one
    // without bounds to sweep between.
    if (!MatchMetagame::Get().IsTutorialStepPresent() && camera->boundsSet()) {
        engine::Transform& t = camera->transform();
        const auto [left, right] = camera->HorizontalBounds();
        const engine::Camera* view = camera->GetComponent<engine::Camera>();
        const float size = view ? view->orthographicSize() : 0.0f;
        t.SetPosition({left, t.position().y});
        // Stops short of the right bound by the view size and a small margin. With bounds -20 and
        // 20 and a size of 7, the camera starts at x = -20 and heads for 12.9.
        camera->AnimateTo({right - size - 0.1f, 0}, false);
        co_await engine::Until(stopped);
    }
    // Tested again because the camera may have gone during the sweep. The human or the first unit
    // may be missing as well, and then this move is skipped.
    if (camera)
        if (PlayerManager* human = HumanPlayer())
            if (const Quog* first = human->FirstQuog()) {
                camera->AnimateTo(first->transform().position(), true);
                co_await engine::Until(stopped);
            }
    m_gameIsPreparing = false;
}

// [SECTION] per frame and per step

void GameManager::Update() {
    // m_gameHasStarted is set in Setup, so no side is driven before Start has run.
    if (s_instance.Get() != this || !m_gameHasStarted) return;
    // The rules run first, so a side's count is judged as the previous frame left it, before the
    // sides act again. The sandbox has no win or loss.
    if (!Sandbox::instance()) WinRules();
    TrackQuogs();
    for (PlayerManager* player : PlayerManagers()) player->PlayerUpdate();
}

void GameManager::FixedUpdate() {
    if (s_instance.Get() != this || !m_gameHasStarted) return;
    for (PlayerManager* player : PlayerManagers()) player->PlayerFixedStep();
}

void GameManager::TrackQuogs() {
    m_quogTrackTimer -= engine::Time::deltaTime();
    if (m_quogTrackTimer > 0) return;
    // Adding the interval instead of assigning it carries the overshoot over: at -0.02 the timer
    // becomes 2.98, so samples keep an average spacing of 3 seconds. The timer starts at 0, which
    // puts the first sample in the first frame.
    m_quogTrackTimer += s_quogTrackingInterval;
    m_totalQuogsTracking.push_back(GetAllQuogsCount());
}

// Checks a forfeit first, then each side in list order, then whether an opponent still has units.
// The ended flag lets only one rule call EndMatch in a pass, and m_gameHasEnded stops later
// passes.
void GameManager::WinRules() {
    if (m_gameHasEnded) return;
    const auto override = MatchMetagame::Get().MatchSettingsOverride();
    // With an override of zero enemies, neither losing all units nor the lack of opponents ends
    // the match; otherwise such a match would be won in its first frame.
    const bool noEnemies = override && override->numEnemies == 0;
    bool ended = false;
    if (MatchInfo::instance().forfeitedGame) {
        EndMatch("forfeit", false);
        ended = true;
    }
    bool opponentAlive = false;
    for (const PlayerManager* player : PlayerManagers()) {
        const int count = player->QuogsCount();
        if (!player->human() && count > 0) opponentAlive = true;
        if (ended) continue;
        // Tested before the target, so a human without units loses by "battle". If two sides reach
        // the target in the same frame, the earlier one in the list decides: with a target of 50
        // and the human first, 50 against 60 is a win.
        if (player->human() && count <= 0 && !noEnemies) {
            EndMatch("battle", false);
            ended = true;
        } else if (count >= m_quogsVictoryAmount) {
            EndMatch("points", player->human());
            ended = true;
        }
    }
    if (ended) {
        PauseGame(true);
        if (CamController* camera = m_cameraController.Get()) camera->SetPinchEnable(false);
        return;
    }
    if (!noEnemies && !opponentAlive) EndMatch("battle", true);
}

void GameManager::EndMatch(const std::string& reason, bool won) {
    // Stored before OnGameEnd, which compares it with "forfeit" for the credit and puts it into
    // the report.
    m_resultReason = reason;
    OnGameEnd(won);
}

// Runs once per match, under WinRules' guard. The transaction is the first local and so the last
// one destroyed, which keeps even the event raised at the end inside it.
void GameManager::OnGameEnd(bool won) {
    // Everything the end of a match saves (streak, history, skill, credit, energy) is one
    // commit: a kill leaves the save as before the match or as after it.
    engine::Prefs::Transaction credit;
    MatchMetagame& meta = MatchMetagame::Get();
    MatchInfo& match = MatchInfo::instance();
    if (!m_isTutorial && won) meta.IncrementWinStreak();
    m_playerWon = won;

    // Pairs of player index and unit count. The same snapshot feeds both the ranking and the
    // registration, so the two cannot work from different counts.
    std::vector<std::pair<int, int>> counts;
    m_finalQuogCounts.clear();
    for (const PlayerManager* player : PlayerManagers()) {
        counts.emplace_back(player->index(), player->QuogsCount());
        m_finalQuogCounts.push_back(player->QuogsCount());
    }
    // Kept for tutorial matches too, which register no result; the registration orders the
    // record by the same ranking.
    m_ranking = MatchInfo::RankPlayers(counts, m_humanPlayer ? m_humanPlayer->index() : -1, match.forfeitedGame);
    // The ranking is stored before the HUD starts its winner animation, so winnerIndex() and
    // ranking() are already valid then.
    m_winnerIndex = m_ranking.empty() ? -1 : m_ranking.front();

    // A tutorial match skips this, and m_humanSkillDelta keeps its initial 0.
    if (!m_isTutorial) m_humanSkillDelta = match.RegisterMatchResult(counts, match.forfeitedGame);
    if (MatchHUD* hud = HUD())
        hud->DoPointsWinAnimation();
    else
        U::LogError("The match ended without a HUD to run the winner sequence");
    m_gameHasEnded = true;
    // The step completes first, so the credit below finds the entry just played.
    meta.OnTutorialMatchEnd();

    // The match report: played, credited, reported, then the frame-rate tracking ends.
    const MatchReportHooks& report = MatchReportHooks::Installed();
    // Each hook is optional and is tested before its call; the credit in between is given whether
    // or not hooks are installed.
    if (report.OnMatchPlayed) report.OnMatchPlayed(m_isTutorial);
    if (m_isTutorial)
        meta.OnTutorialMatchCompleted();
    else
        meta.OnMatchCompleted(match.GetHumanPlayerRank(), m_resultReason == "forfeit");
    if (report.OnMatchFinished) report.OnMatchFinished(BuildMatchReport());
    if (report.SetFrameRateTracking) report.SetFrameRateTracking(false);
    // A loss clears the streak only after the credit and the report, while a win raises it at the
    // top, before both.
    if (!won) meta.ResetWinStreak();

    // Raised last, so listeners see the match as ended, with ranking, result and credit in place.
    GameEvents::MatchPlayed played;
    played.victory = won;
    played.isTutorial = m_isTutorial;
    if (const PlayerManager* human = HumanPlayer()) {
        played.quogsAmount = human->QuogsCount();
        played.playersDamaged = static_cast<int>(human->PlayersDamaged.size());
    }
    for (const PlayerManager* player : PlayerManagers())
        if (!player->human()) played.enemiesQuogsAmount.push_back(player->QuogsCount());
    KEventManager::EventManager::Instance().Raise(played);
}

} // namespace Tarvik
