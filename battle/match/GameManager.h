#pragma once
// The match controller of "GameplayScene": one side per participant of MatchInfo on a start
// spot of the arena, every side driven once per frame and once per physics step in index
// order, the win rules tested each frame, and at the end the result registered, the match
// reported, the HUD's winner sequence started and MatchPlayed raised.
//
// [SECTION] queries  [SECTION] operations  [SECTION] result of the ended match
// [SECTION] test hooks (header only)  [SECTION] lifetime  [SECTION] per frame and per step
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/match/MatchInfo.h"
#include "battle/match/MatchReport.h"
#include "battle/match/MatchState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"

namespace Tarvik {

class Arena;
class CamController;
class MatchHUD;
class PlayerManager;

class GameManager : public engine::Component, public MatchState {
public:
    static constexpr float s_quogTrackingInterval = 3.0f;  // NOLINT(readability-identifier-naming): an established name

    // The first controller of a scene; a later one removes itself.
    static GameManager* Instance() { return s_instance.Get(); }
    // A computer player plays the human's side too (headless matches and benchmarks).
    static inline bool s_aiForHuman = false;

    // [SECTION] queries
    // None for an index outside [0, number of sides).
    PlayerManager* GetPlayerManager(int index) const;
    // In MatchInfo order, the human first.
    std::vector<PlayerManager*> PlayerManagers() const;
    PlayerManager* HumanPlayer() const { return m_humanPlayer.Get(); }
    int GetAllQuogsCount() const;
    // False without a battle camera.
    bool CamIsAnimating() const;
    CamController* cameraController() const { return m_cameraController.Get(); }
    // Where floating texts over the units are created; null puts them at the scene's root.
    engine::Transform* GetOverlayCanvas() const;
    const std::vector<int>& totalQuogsTracking() const { return m_totalQuogsTracking; }
    float leafConsumed() const { return m_leafConsumed; }
    const std::string& humanSpawnSpotName() const { return m_humanSpawnSpotName; }

    // The match's phase and target (what MatchState offers the parts that need no more).
    bool gameHasStarted() const override { return m_gameHasStarted; }
    bool gameIsPreparing() const override { return m_gameIsPreparing; }
    bool isPaused() const override { return m_isPaused; }
    bool gameHasEnded() const override { return m_gameHasEnded; }
    int quogsVictoryAmount() const override { return m_quogsVictoryAmount; }
    // Clip names for unit spawns; none configured means silent spawns.
    std::vector<std::string> QuogSounds;

    // [SECTION] operations
    // Scene wiring, before the controller first runs: the battle camera it frames and moves
    // (none: no bounds, no introduction), and the parent of floating texts.
    void SetCameraController(CamController* controller);
    void SetOverlayCanvas(engine::GameObject* overlay) { m_gameplayOverlayCanvas = overlay; }
    // The scene's HUD, set up with the sides and running the winner sequence at the end; none:
    // the match runs without one (and says so at its end).
    template <class HUD>
    void SetHUD(HUD* hud) {
        m_hudOwner = hud;
        m_hud = hud;
    }
    void PauseGame(bool pause);
    // The next win-rule pass ends the match.
    void ForfeitGame();
    // The sudden death's shrinking target; never raises it.
    void LowerVictoryAmount(int amount);
    void KillPlayer(PlayerManager* player);
    // Takes the side out of the match and destroys its object (the sandbox's delete).
    void RemovePlayerManager(PlayerManager* player);
    void KillHumanPlayer();
    void KillEnemies();
    void RegisterLeafConsumed(float amount) { m_leafConsumed += amount; }
    // Creates a side on its start spot and spawns its first unit; in the sandbox neither spot
    // nor first unit.
    PlayerManager* CreatePlayerManager(const engine::Transform* startSpot, std::shared_ptr<MatchInfo::PlayerInfo> info);

    // [SECTION] result of the ended match
    // "forfeit", "battle" or "points"; empty while the match runs.
    const std::string& resultReason() const { return m_resultReason; }
    bool playerWon() const { return m_playerWon; }
    // Player indices, first place first (MatchInfo::RankPlayers): the one ranking of the
    // match, registered as its result and filmed by the winner sequence.
    const std::vector<int>& ranking() const { return m_ranking; }
    // The first of the ranking: the side with the most units at the end, ties keeping the
    // earlier side (the human first); -1 without sides.
    int winnerIndex() const { return m_winnerIndex; }
    // Unit counts per side in side order, taken at the end.
    const std::vector<int>& finalQuogCounts() const { return m_finalQuogCounts; }
    // The change of the human's saved skill; 0 for a tutorial match.
    float humanSkillDelta() const { return m_humanSkillDelta; }
    // The figures the match report sends (MatchReportHooks::OnMatchFinished).
    MatchReport BuildMatchReport() const;
    // The opponents as a JSON array of {"quog_id", "mmr", "AI_type", "score"} texts, in side order.
    std::string GetEnemiesJSONInfo() const;
    // 64-bit FNV-1a over the raw bits of every alive unit's position x, y, rotation and scale
    // x, y, sides in index order and units in list order.
    uint64_t TransformHash() const;

    // [SECTION] test hooks
    // Phases and targets that no call of the match reaches on demand.
    // Plays the introduction's waiting phase again, or ends it.
    void SetPreparingForTests(bool preparing) { m_gameIsPreparing = preparing; }
    // Any target, above the setting too (benchmarks keep a crowd from winning).
    void SetVictoryAmountForTests(int amount) { m_quogsVictoryAmount = amount; }

protected:
    // [SECTION] lifetime
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // [SECTION] per frame and per step
    void Update() override;
    void FixedUpdate() override;

private:
    void Setup();
    int ComputeVictoryAmount() const;
    engine::Routine Introduction();
    void WinRules();
    void EndMatch(const std::string& reason, bool won);
    void OnGameEnd(bool won);
    void TrackQuogs();
    void ReportMatchStarted();
    MatchHUD* HUD() const { return m_hudOwner ? m_hud : nullptr; }

    static inline engine::Ref<GameManager> s_instance;
    engine::Ref<engine::GameObject> m_gameplayOverlayCanvas;
    engine::Ref<CamController> m_cameraController;
    engine::Ref<const engine::Object> m_hudOwner;
    MatchHUD* m_hud = nullptr;
    std::vector<engine::Ref<PlayerManager>> m_playerManagers; // MatchInfo order
    engine::Ref<PlayerManager> m_humanPlayer;
    std::vector<int> m_totalQuogsTracking;
    float m_quogTrackTimer = 0;
    std::string m_humanSpawnSpotName;
    std::string m_mapId;
    std::chrono::steady_clock::time_point m_startMatchTime{};
    std::string m_resultReason;
    bool m_playerWon = false;
    bool m_isTutorial = false;
    float m_leafConsumed = 0;
    std::vector<int> m_ranking;
    std::vector<int> m_finalQuogCounts;
    int m_winnerIndex = -1;
    float m_humanSkillDelta = 0;
    int m_quogsVictoryAmount = 0;
    bool m_gameHasStarted = false;
    bool m_isPaused = false;
    bool m_gameIsPreparing = true;
    bool m_gameHasEnded = false;
};

} // namespace Tarvik
