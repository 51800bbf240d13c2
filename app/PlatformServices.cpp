/*
 * Routes reports from the lower layers to outside services. At start-up one function points the
 * analytics and attribution clients at files in the save folder; the other fills hook slots owned
 * by the currency bank, progress, remote settings, application root and battle with small lambdas.
 * Those layers call their slots without knowing AnalyticsController or FPSController. The lambdas
 * capture nothing and look the receiver up at each call, so installing them doesn't itself ask for
 * the analytics controller.
 */
#include "app/PlatformServices.h"

#include <filesystem>

#include "battle/match/MatchReport.h"
#include "core/boot/AppController.h"
#include "core/economy/CurrencyAnalyticsHooks.h"
#include "core/progress/ProgressHooks.h"
#include "core/services/ServiceHooks.h"
#include "core/settings/RemoteSettings.h"
#include "engine/sdk/AnalyticsClient.h"
#include "services/analytics/AnalyticsController.h"
#include "services/device/FPSController.h"

namespace Tarvik {

void ConfigurePlatformServices(const std::string& saveDir, const CommandLine& options) {
    const std::filesystem::path folder(saveDir);
    auto& analytics = engine::AnalyticsClient::Instance();
    analytics.SetEventFile(folder / engine::AnalyticsClient::kEventFileName);
    analytics.SetInstallationFolder(folder);
    auto& attribution = engine::AttributionClient::Instance();
    // Text from the command line is handed over only when there is some; the file path is set in
    // both cases, so the client knows its file even when text was given.
    if (!options.attribution.empty()) attribution.SetConversionDataText(options.attribution);
    attribution.SetConversionDataFile(folder / engine::AttributionClient::kDataFileName);
}

void InstallPlatformServiceHooks() {
    // MatchRunner::Start creates a frame-rate sampler only if its template is registered, so this
    // has to run before a match run starts.
    FPSController::RegisterTemplate();

    // Booleans are never sent.
    ServiceHooks::Installed().LogEvent = [](const std::string& event, const AnalyticsParams& params) {
        // Rebuilt value by value because the two parameter types differ. The order is kept, and a
        // value that is no integer, real or text drops out while the event still goes: level=3,
        // won=true is sent as level=3 alone.
        engine::AnalyticsParams sent;
        for (const auto& [name, value] : params) {
            if (const auto* number = std::get_if<std::int64_t>(&value))
                sent.emplace_back(name, *number);
            else if (const auto* real = std::get_if<double>(&value))
                sent.emplace_back(name, *real);
            else if (const auto* text = std::get_if<std::string>(&value))
                sent.emplace_back(name, *text);
        }
        AnalyticsController::Instance().LogEvent(event, sent);
    };

    CurrencyAnalyticsHooks& bank = CurrencyAnalyticsHooks::Installed();
    bank.OnCurrencyGained = [](CurrencyType currency, int amount, const std::string& reason, const std::string& type) {
        AnalyticsController::Instance().OnCurrencyGained(currency, amount, reason, type);
    };
    bank.OnCurrencyPurchaseSucceded = [](CurrencyType currency, const std::string& reason, int amount, const std::string& type) {
        AnalyticsController::Instance().OnCurrencyPurchaseSucceded(currency, reason, amount, type);
    };
    bank.OnCurrencyPurchaseLacked = [](CurrencyType currency, const std::string& reason) {
        AnalyticsController::Instance().OnCurrencyPurchaseLacked(currency, reason);
    };

    ProgressHooks::Installed().OnWorldCompleted = [](WorldID world) { AnalyticsController::Instance().OnWorldCompleted(world); };

    RemoteSettings::SetAnalyticsReporter([](const std::string& result, const std::string& origin) {
        AnalyticsController::Instance().OnRemoteConfigReceived(result, origin);
    });

    AppController::s_onSessionStart = [] { AnalyticsController::Instance().Initialize(); };
    // A session that never started has nothing to end.
    AppController::s_onSessionEnd = [] {
        if (AnalyticsController::HasInstance()) AnalyticsController::Instance().EndSession();
    };

    MatchReportHooks& match = MatchReportHooks::Installed();
    match.OnMatchStarted = [](QuogRaceID race, const std::string& mapId, const std::string& respawnId, int level, int mmr) {
        AnalyticsController::Instance().OnMatchStarted(race, mapId, respawnId, level, mmr);
    };
    match.OnMatchPlayed = [](bool isTutorial) { AnalyticsController::Instance().OnMatchPlayed(isTutorial); };
    match.OnMatchFinished = [](const MatchReport& report) { AnalyticsController::Instance().OnMatchFinished(report); };
    match.SetFrameRateTracking = [](bool enabled) {
        // Without a sampler the request is dropped, not remembered: one created later doesn't
        // learn of it.
        if (FPSController* fps = FPSController::Instance()) fps->SetTrackingEnabled(enabled);
    };
    match.ReadFrameRateTrack = [] {
        // Without a sampler the match gets the track as default-constructed, so the caller needs
        // no check of its own.
        FrameRateTrack track;
        if (const FPSController* fps = FPSController::Instance()) {
            track.samples = fps->FPSTracking();
            track.average = fps->TrackedAverage();
            track.minimum = fps->TrackedMinimum();
        }
        return track;
    };
}

} // namespace Tarvik
