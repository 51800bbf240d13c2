#include "app/GameMain.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "battle/BattleCatalogues.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/arena/GameLayers.h"
#include "battle/matchmaking/MatchPreparer.h"
#include "battle/visuals/BattleVisuals.h"
#include "core/boot/BootGame.h"
#include "core/meta/MetagameHooks.h"
#include "core/services/ServiceHooks.h"
#include "meta/gacha/GachaSettings.h"
#include "app/AdsNotifications.h"
#include "app/DebugBuildHooks.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsSettings.h"
#include "services/notifications/NotificationsManager.h"
#include "engine/sdk/AdsClient.h"
#include "engine/sdk/NotificationsClient.h"
#include "meta/missions/DailyMissionsManager.h"
#include "meta/offers/OfferSettings.h"
#include "meta/piggy/PiggyBankController.h"
#include "meta/piggy/PiggyBankDatabase.h"
#include "meta/shop/ShopManager.h"
#include "engine/sdk/StoreClient.h"
#include "app/GameScenes.h"
#include "app/MatchRun.h"
#include "app/PlatformServices.h"
#include "core/economy/EnergyManager.h"
#include "core/meta/MetagameInfo.h"
#include "services/analytics/AnalyticsController.h"
#include "services/device/HapticsManager.h"
#include "services/store/InAppSettings.h"
#include "core/settings/RemoteSettings.h"
#include "core/settings/SettingsLoader.h"
#include "core/util/U.h"
#include "engine/sdk/RemoteConfig.h"
#include "ui/UIBuilder.h"
#include "ui/UITemplates.h"
#include "ui/popups/SimpleTextPopup.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Synth.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Display.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RichText.h"
#include "screens/offers/OfferTemplates.h"
#include "screens/piggy/PiggyBankPopup.h"
#include "screens/piggy/PiggyBankShopItem.h"
#include "screens/results/ResultScreen.h"
#include "screens/stages/StageSelectScene.h"
#include "core/settings/AssetJson.h"
#include "screens/quogs/QuogSelectionScreen.h"
#include "screens/missions/DailyMissionsTemplates.h"
#include "screens/shop/ShopScreen.h"
#include "screens/tutorial/demos/TutorialDemoTemplates.h"
#include "screens/tutorial/TutorialTemplates.h"

namespace Tarvik {
namespace {
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
// The asset index, the creature types and the worlds: no match can be built without them.
constexpr const char* kRequiredAssets[] = {"AssetDatabase", "Settings/Quogs/QuogsDatabase",
                                           "Settings/Worlds/WorldsDatabase"};
// A start-up that never leaves its scenes (a route the tutorial data does not give) still
// lets the frame budget run after this many frames.
constexpr long kStartupFrameLimit = 600;
// The client answers within its time limit; past this the run goes on without waiting.
constexpr auto kRemoteWaitLimit = engine::RemoteConfigClient::kDefaultTimeout + std::chrono::seconds(2);

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// No scene yet, the boot scene or the loading screen.
bool InStartup() {
    const std::string scene = engine::SceneManager::ActiveSceneName();
    return scene.empty() || scene == "BootScene" || scene == "Loading";
}

// Headless, the start-up's remote fetch is waited for between frames: how long the network
// takes then moves neither the game clock nor the match.
void WaitForRemoteFetch() {
    if (!RemoteSettings::FetchPending()) return;
    const auto deadline = std::chrono::steady_clock::now() + kRemoteWaitLimit;
    while (RemoteSettings::FetchPending()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            U::LogWarning("The remote settings are late: frames run while start-up waits for them");
            return;
        }
        if (!engine::RemoteConfigClient::Instance().Pump()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
} // namespace

void RegisterTextIcons() {
    const auto* asset = AssetJson::LoadAsset("Settings/TextIcons");
    if (!asset) return;
    const auto* icons = AssetJson::ReadArray(*asset, "icons", "Settings/TextIcons");
    if (!icons) return;
    size_t registered = 0;
    for (const auto& icon : *icons) {
        const int index = AssetJson::ReadInt(icon, "index", -1, "Settings/TextIcons");
        const std::string sprite = AssetJson::ReadString(icon, "sprite", "", "Settings/TextIcons");
        if (index < 0 || sprite.empty()) continue;
        engine::TextIcons::Register(index, sprite);
        ++registered;
    }
    AssetJson::RequireEntries(*asset, "icons", registered, "Settings/TextIcons", "texts show no icons");
}

void InstallGameSettings() {
    RegisterBattleCatalogues();
    RegisterGachaCatalogues();
    RegisterDailyMissionsCatalogues();
    RegisterOffersCatalogues();
    RegisterServiceCatalogues();
    RegisterAdsCatalogues();
    RegisterNotificationsCatalogues();
    RegisterPiggyCatalogues();
    InstallSettingsLoader();
}

void InstallGameContent() {
    RegisterGameLayers();
    ArenaTemplates::RegisterAll();
    UITemplates::RegisterAll();
    ResultScreen::RegisterTemplates();
    QuogSelectionScreen::RegisterTemplates();
    StageSelectScene::RegisterTemplates();
    DailyMissionsTemplates::RegisterTemplates();
    OfferTemplates::RegisterTemplates();
    PiggyBankPopup::RegisterTemplate();
    PiggyBankShopItem::RegisterBlock();
    ShopScreen::RegisterTemplates();
    TutorialDemoTemplates::RegisterAll();
    TutorialTemplates::RegisterTemplates();
    TutorialTemplates::InstallHooks();
    ShopManager::s_spawnPopup = [](const std::string& title, const std::string& text) {
        SimpleTextPopup::Create(title, text, engine::World::Get().Find(UIBuilder::kPopupCanvasName));
    };
    ServiceHooks::Installed().OpenShop = [](const std::string& from, ShopTabId tab) { ShopManager::Instance().OpenShop(from, tab); };
    MetagameHooks::Installed().PrepareMatch = &MatchPreparer::Prepare;
    PiggyBankController::InstallHooks();
    InstallPlatformServiceHooks();
    InstallDebugBuildHooks();
    // Start-up's managers in their order; each is published before its creation step runs,
    // so one that reports to another during it finds that one without a second creation.
    BootGame::s_createManagers = [] {
        // The notifications' set-up comes first; it creates the energy manager.
        NotificationsManager::Setup();
        ShopManager::Instance();
        MetagameInfo::Instance();
        DailyMissionsManager::Instance();
        OffersManager::Instance();
        PiggyBankController::instance();
        AdsManager::instance();
        AnalyticsController::Instance();
        HapticsManager::Instance();
    };
    RegisterGameScenes();
}

int RunGame(const CommandLine& options) {
    if (!options.dataDir.empty()) engine::Resources::SetDataDir(options.dataDir);
    // A folder that is not the game's data is refused before anything reads it.
    const std::string dataDir = engine::Resources::DataDir().string();
    if (!std::filesystem::is_directory(engine::Resources::DataDir())) {
        U::LogError("The data folder does not exist: " + dataDir);
        return CommandLine::kRefusedStatus;
    }
    for (const char* asset : kRequiredAssets)
        if (!engine::Resources::Exists(asset)) {
            U::LogError("The data folder " + dataDir + " holds no game data: " + asset + ".json is missing");
            return CommandLine::kRefusedStatus;
        }
    const std::string saveDir = options.saveDir.empty() ? CommandLine::DefaultSaveDir() : options.saveDir;
    std::error_code ec;
    std::filesystem::create_directories(saveDir, ec);
    if (ec) {
        U::LogError("The save folder cannot be created: " + saveDir + " (" + ec.message() + ")");
        return 1;
    }
    engine::Prefs::Open(std::filesystem::path(saveDir) / "prefs.sqlite");
    ConfigurePlatformServices(saveDir, options);
    engine::Random::Seed(options.seed.value_or(static_cast<uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count())));

    bool headless = options.headless;
    if (!headless && !HasDisplay()) {
        U::Log("No display found: running headless.");
        headless = true;
    }
    // Screenshots come in order of their moment; equal moments keep the order given.
    auto shots = options.screenshots;
    std::stable_sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.atSeconds < b.atSeconds; });
    if (!headless && !engine::Display::Open({})) {
        U::Log("The window cannot be opened: running headless.");
        headless = true;
    }
    // Headless runs draw only when a screenshot asks for their frames.
    if (headless && !shots.empty()) {
        engine::DisplayOptions offscreen;
        offscreen.headless = true;
        if (!engine::Display::Open(offscreen)) U::LogError("No offscreen display: the screenshots cannot be taken.");
    }
    const bool rendering = engine::Display::IsOpen();
    // Nothing drawn is ever shown: units and arenas are built without their art, which plays
    // the same match.
    BattleVisuals::SetEnabled(rendering);
    // Headless runs are silent; the sources still keep their timing.
    engine::AudioMixer::Get().Open(headless);
    engine::SynthPresets::RegisterAll(engine::AudioMixer::Get().sampleRate());

    engine::Presentation::Install();
    RegisterTextIcons();
    InstallGameSettings();
    auto& remote = engine::RemoteConfigClient::Instance();
    remote.SetCacheDir(saveDir);
    if (!options.remoteConfig.empty()) remote.SetSource(options.remoteConfig);

    // The store stand-in: its catalogue from the data, its ledger beside the save; in a window
    // a purchase asks the player.
    auto& store = engine::StoreClient::Instance();
    store.Configure(engine::StoreClient::LoadCatalogue("Store/StoreCatalogue"),
                    std::filesystem::path(saveDir) / engine::StoreClient::kLedgerFileName);
    store.SetAskInWindow(!headless);

    InstallAdsAndNotifications({!headless, options.notificationData});
    InstallGameContent();
    // A match that is drawn (in the window or for screenshots) shows its winner sequence.
    if (options.match)
        MatchRunner::Start({options.aiAll, options.quog, options.world, rendering, options.level});
    else
        engine::SceneManager::LoadScene(options.scene.empty() ? "BootScene" : options.scene);

    auto& world = engine::World::Get();
    // --frames, --seconds and --screenshot-at count from the first scene after start-up.
    long frames = 0;
    long startupFrames = 0;
    std::optional<float> startTime;
    size_t nextShot = 0;
    bool shotFailed = false;
    const bool limited = options.frames || options.seconds;
    auto last = std::chrono::steady_clock::now();
    while (!engine::Application::quitRequested()) {
        if (headless) WaitForRemoteFetch();
        if (!startTime && (!InStartup() || startupFrames >= kStartupFrameLimit)) startTime = engine::Time::time();
        const float elapsed = startTime ? engine::Time::time() - *startTime : 0;
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && startTime && elapsed >= *options.seconds) break;
        // A headless run with nothing else to wait for ends after its last screenshot.
        // (A match run waits for the end of its match instead.)
        if (headless && !limited && !options.match && !shots.empty() && nextShot == shots.size()) break;
        float dt = kHeadlessFrameTime;
        if (headless && !options.headless) {
            // Fell back from a window: keep real time rather than spin as fast as possible.
            std::this_thread::sleep_until(last + std::chrono::duration<double>(kHeadlessFrameTime));
            last = std::chrono::steady_clock::now();
        } else if (!headless) {
            // Paced to the target frame rate with real frame times.
            const auto target = std::chrono::duration<double>(1.0 / std::max(1, engine::Application::targetFrameRate()));
            std::this_thread::sleep_until(last + target);
            const auto now = std::chrono::steady_clock::now();
            dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
            last = now;
        }
        engine::Presentation::Update(dt); // input, then the UI's pointer pass, then the world
        if (startTime)
            ++frames;
        else
            ++startupFrames;
        if (rendering) {
            engine::RenderSystem::RenderFrame();
            // The frame at S is the first whose game time since start-up reaches S.
            while (startTime && nextShot < shots.size() &&
                   engine::Time::time() - *startTime + 1e-6 >= shots[nextShot].atSeconds)
                if (!engine::Display::SaveScreenshot(shots[nextShot++].path)) shotFailed = true;
            engine::Display::Present();
        }
    }
    for (; nextShot < shots.size(); ++nextShot)
        U::LogWarning("The run ended before the screenshot " + shots[nextShot].path + " at " +
                     std::to_string(shots[nextShot].atSeconds) + " s");
    world.NotifyQuit();
    // A run without the application root (a match run) ends its analytics session here.
    if (AnalyticsController::HasInstance()) AnalyticsController::Instance().EndSession();
    AnalyticsController::Reset();
    engine::World::Reset();
    engine::AdsClient::Shutdown();
    engine::NotificationsClient::Shutdown();
    engine::Presentation::Uninstall();
    engine::AudioMixer::Get().Close();
    engine::Display::Close();
    BattleVisuals::SetEnabled(true);
    engine::Input::Reset();
    engine::Prefs::Close();
    return shotFailed ? 1 : 0;
}

} // namespace Tarvik
