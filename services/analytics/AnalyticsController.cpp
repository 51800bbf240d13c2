/*
 * Turns game happenings into analytics events, each sent with a fresh snapshot of the player's
 * global properties. The first Instance() call creates the controller and opens the session; the
 * On... methods then build parameters and go through LogEvent, and EndSession reports the length
 * and saves the totals. Counters live in engine::Prefs and are read again for every snapshot, so
 * whether a handler increments before or after logging decides which value its event carries. The
 * clock override and the controller itself sit in function-local statics.
 */
#include "services/analytics/AnalyticsController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/boot/AppConfig.h"
#include "core/catalogues/EnergySettings.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/WorldSettings.h"
#include "core/economy/EnergyManager.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/meta/MetagameInfo.h"
#include "core/progress/PreferenceKeys.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/Application.h"
#include "engine/core/EnumNames.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Display.h"
#include "services/analytics/AnalyticsKeys.h"
#include "services/store/ShopItemData.h"
#include "services/store/ShopModule.h"

namespace Tarvik {
namespace {
using User = AnalyticsKeys::User;
using Events = AnalyticsKeys::Events;
using Params = AnalyticsController::Params;

constexpr double kTabletDiagonalInches = 6.5;
constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr const char* kNoVerifiedListWarning = "KModules.ShopCore.ShopModule.verifiedProductList is null";
constexpr const char* kAttributionReceiver = "AttributionCallback";

// Holds the one controller. Reaching it through a function lets HasInstance look without creating
// anything.
std::unique_ptr<AnalyticsController>& Slot() {
    static std::unique_ptr<AnalyticsController> controller;
    return controller;
}

// An empty function means the real steady clock. It is kept outside the controller, so an override
// survives Reset.
AnalyticsController::MonotonicClock& MonotonicOverride() {
    static AnalyticsController::MonotonicClock clock;
    return clock;
}

engine::AnalyticsClient& Client() { return engine::AnalyticsClient::Instance(); }

// These three fix the type a parameter is sent with; an int passed to Number is widened to 64
// bits.
Params::value_type Text(const char* name, std::string value) { return {name, std::move(value)}; }
Params::value_type Number(const char* name, std::int64_t value) { return {name, value}; }
Params::value_type Float(const char* name, double value) { return {name, value}; }

// The local calendar day of a moment.
std::chrono::year_month_day LocalDay(engine::SystemTime when) {
    // The offset is asked for that very moment, so it follows daylight saving. The shifted time is
    // then cut to whole days: 23:30 UTC with an offset of 120 minutes becomes 01:30, which is the
    // next date.
    const auto local = when + std::chrono::minutes(engine::WallClock::UtcOffsetMinutes(when));
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(local)};
}

std::string DateText(const std::chrono::year_month_day& day) {
    char text[16];
    // Padded with zeros, as in 2024-03-05, so one day always gives one text and dates can be
    // compared as strings.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

int DayOfYear(const std::chrono::year_month_day& day) {
    const std::chrono::sys_days first{day.year() / std::chrono::January / 1};
    // Counts from 1: 1 January is 0 days after the first plus 1, and 1 February is 31 + 1 = 32.
    return static_cast<int>((std::chrono::sys_days{day} - first).count()) + 1;
}

// The name takes two steps: the catalogue gives the settings key, and LocalSettings gives the text
// under it. The world name below works the same way.
std::string QuogName(QuogRaceID race) { return LocalSettings::GetString(QuogLoadingInfo::GetAnalyticsKey(race)); }
std::string WorldName(WorldID world) { return LocalSettings::GetString(WorldSettings::GetAnalyticsKey(world)); }
std::string SelectedWorldName() { return WorldName(MetagameInfo::Instance()->SelectedWorldID()); }
std::string CurrencyName(CurrencyType currency) {
    return MetagameInfo::Instance()->GetCurrencyManager().GetCurrencyAnalyticsID(currency);
}

// A saved integer, stored as 0 first when absent.
int SavedIntOrZero(const std::string& key) {
    // Reading has a side effect: the key exists afterwards, so a later HasKey on it is true.
    if (!engine::Prefs::HasKey(key)) engine::Prefs::SetInt(key, 0);
    return engine::Prefs::GetInt(key);
}

// Null entries are skipped and the first match wins. The result is null for an unknown id and
// while the list is empty, so callers must check it. The store-id lookup below follows the same
// rules.
std::shared_ptr<const IShopItemData> VerifiedByGameItem(const std::string& gameItemId) {
    for (const auto& item : ShopModule::verifiedProductList())
        if (item && item->gameItemId() == gameItemId) return item;
    return nullptr;
}

std::shared_ptr<const IShopItemData> VerifiedByStoreItem(const std::string& storeItemId) {
    for (const auto& item : ShopModule::verifiedProductList())
        if (item && item->storeItemId() == storeItemId) return item;
    return nullptr;
}

} // namespace

// [SECTION] facade

AnalyticsController& AnalyticsController::Instance() {
    auto& slot = Slot();
    if (!slot) {
        // Published first: the session start sends events that read the managers, and a
        // manager created then may report back here.
        slot.reset(new AnalyticsController());
        // A nested Instance() call made during this step finds the slot filled and gets the same
        // object, still partly set up, instead of creating a second one.
        slot->Initialize();
    }
    return *slot;
}

bool AnalyticsController::HasInstance() { return static_cast<bool>(Slot()); }

// The next Instance() call builds a new controller and so opens a new session.
void AnalyticsController::Reset() { Slot().reset(); }

// Set before the first Instance() call for a test to control the session start, since Initialize
// takes its starting point from this clock. An empty function brings the steady clock back.
void AnalyticsController::SetMonotonicClockForTests(MonotonicClock clock) { MonotonicOverride() = std::move(clock); }

std::chrono::steady_clock::time_point AnalyticsController::MonotonicNow() const {
    const auto& clock = MonotonicOverride();
    return clock ? clock() : std::chrono::steady_clock::now();
}

void AnalyticsController::Initialize() {
    if (m_isInitialized) return;
    m_isInitialized = true;
    // Two starting points are kept: the wall clock tells which calendar day the session began, and
    // the monotonic one measures its length unaffected by changes to the device's time.
    m_startSessionTime = engine::WallClock::Now();
    m_startSessionMonotonic = MonotonicNow();
    // Must be read before the first LogEvent, because building the global properties overwrites
    // this key with the running total. Read later, the base would already contain part of this
    // session.
    m_hadTimeSpentInGame = engine::Prefs::HasKey(User::TimeSpentInGame);
    if (m_hadTimeSpentInGame) m_timeSpentInGameBeforeThisSession = engine::Prefs::GetInt(User::TimeSpentInGame);

    Client().SetLogging(true);
    Client().Initialize(AppConfig::AnalyticsApiKey());

    // The saved cohort date marks that the first launch has been recorded, so this block is
    // skipped on later launches.
    if (!engine::Prefs::HasKey(User::CohortDate)) {
        // One moment serves all three cohort values, so they cannot fall on different days around
        // midnight.
        const auto today = LocalDay(m_startSessionTime);
        engine::Prefs::Transaction first;
        engine::Prefs::SetString(User::CohortDate, DateText(today));
        engine::Prefs::SetInt(User::CohortDay, DayOfYear(today));
        engine::Prefs::SetInt(User::CohortYear, static_cast<int>(today.year()));
        engine::Prefs::SetString(User::StartVersion, engine::Application::version());

        // Sent after the cohort values are stored, so that its own global properties already
        // include them.
        LogEvent(Events::LaunchFirstTime);
    }
    // On a first launch the event above has already stored 0 under this key through
    // SavedIntOrZero, so the increment makes it 1. The other branch gives the same 1 when the key
    // is still absent.
    if (!engine::Prefs::HasKey(User::Session))
        SetPrefsInt(User::Session, 1);
    else
        IncrementPrefsInt(User::Session, 1);
    const std::string lastLogin = engine::Prefs::GetString(User::LastTimeLogin);
    // The saved date is the day the last session ended. Ending on 2024-03-05 and launching on the
    // 6th or on the 9th both add one active day, and launching again on the 5th adds none. With no
    // saved date nothing is added.
    if (!lastLogin.empty() && lastLogin != NowDate()) IncrementPrefsInt(User::ActiveDaysAfterInstall, 1);

    // With no reader set the text is empty, and the event goes out without the push parameter.
    const std::string push = s_lastNotificationData ? s_lastNotificationData() : std::string();
    if (push.empty())
        LogEvent(Events::LaunchSessionStarted);
    else
        LogEvent(Events::LaunchSessionStarted, {Text("push", push)});

    auto& attribution = engine::AttributionClient::Instance();
    attribution.SetDebug(true);
    attribution.SetAppId(engine::Application::identifier());
    attribution.Initialize(AppConfig::AttributionDevKey(), kAttributionReceiver, [](const std::string& data) {
        U::Log("[Attribution] conversion data received: " + data);
        // Looks the controller up when the data arrives, so the callback holds no pointer to this
        // object.
        Instance().SetConversionData(data);
    });

    // Unlocks come in through the event manager. The lambda captures this, so it must not run
    // after the controller is destroyed.
    m_quogUnlocked = KEventManager::EventManager::Instance().AddListener<GameEvents::QuogUnlocked>(
        [this](const GameEvents::QuogUnlocked& unlocked) { OnQuogUnlocked(unlocked.quogRaceId); });
}

void AnalyticsController::EndSession() {
    // The first call does the work and later ones return, so neither the event nor the totals are
    // doubled.
    if (m_alreadyDestroyed) return;
    m_alreadyDestroyed = true;
    // Measured once, so the event's session_time and the saved total agree even if sending takes a
    // while.
    const int seconds = SecondsOnline();
    LogEvent(Events::LaunchSessionCompleted, {Number("session_time", seconds)});

    engine::Prefs::Transaction end;
    // Set from the base rather than added to the stored value, because that value already holds
    // this session's running time from the last snapshot.
    SetPrefsInt(User::TimeSpentInGame, m_timeSpentInGameBeforeThisSession + seconds);
    // Whole days on the monotonic clock; one more when the rest of the session crossed a midnight.
    const int days = seconds / kSecondsPerDay;
    // Example: a session starts on the 5th at 23:30 and lasts 90000 seconds, or 25 hours. That is
    // 1 whole day, and the end minus 24 hours is 00:30 on the 6th. The 6th differs from the 5th,
    // so 1 + 1 = 2 days are added, for the 6th and the 7th. Comparing the day of the month is
    // enough because the remainder is shorter than a day.
    const auto now = engine::WallClock::Now();
    const auto startDay = LocalDay(m_startSessionTime).day();
    const auto restDay = LocalDay(now - std::chrono::hours(24) * days).day();
    IncrementPrefsInt(User::ActiveDaysAfterInstall, days + (startDay != restDay ? 1 : 0));
    // Saves the end date, not the start date. Midnights crossed during the session are counted
    // above, so a launch later on the same day must not count that day again.
    engine::Prefs::SetString(User::LastTimeLogin, NowDate());

}

void AnalyticsController::LogEvent(const std::string& eventName) {
    // Cleared first so that a property missing from the new snapshot does not linger from an
    // earlier event. The overload with parameters follows the same three steps, and a change to
    // one belongs in both.
    Client().ClearUserProperties();
    Client().SetUserProperties(GetGlobalProperties());
    Client().LogEvent(eventName);
}

void AnalyticsController::LogEvent(const std::string& eventName, const Params& parameters) {
    Client().ClearUserProperties();
    Client().SetUserProperties(GetGlobalProperties());
    Client().LogEvent(eventName, parameters);
}

// Keeps names unique: a second value for a name replaces the first and stays in its place in the
// list.
void AnalyticsController::SetProperty(const std::string& name, Value value) {
    auto it = std::find_if(m_globalProperties.begin(), m_globalProperties.end(),
                           [&name](const auto& entry) { return entry.first == name; });
    if (it != m_globalProperties.end())
        it->second = std::move(value);
    else
        m_globalProperties.emplace_back(name, std::move(value));
}

void AnalyticsController::ReadMediaSource() {
    // The data is parsed once and then served from the cache; until something is saved, each call
    // returns here and tries again next time.
    if (m_mediaSourceParameters || !engine::Prefs::HasKey(User::MediaSource)) return;
    // Filled before parsing, so that unusable data leaves an empty list behind. Without this the
    // same text would be parsed and warned about at every event.
    m_mediaSourceParameters.emplace();
    const std::string text = engine::Prefs::GetString(User::MediaSource);
    // The last argument turns exceptions off, and a syntax error comes back as a discarded value.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        U::LogWarning("The attribution data is not a JSON object; no attribution properties are sent: " + text);
        return;
    }
    bool skipped = false;
    for (const auto& [name, value] : json.items()) {
        // Texts are kept and other values dropped, with one warning for the whole object:
        // {"source":"a","clicks":3} yields the source and skips the clicks.
        if (value.is_string())
            m_mediaSourceParameters->emplace_back(name, value.get<std::string>());
        else
            skipped = true;
    }
    if (skipped) U::LogWarning("The attribution data holds values that are not texts; they are not sent: " + text);
}

// Rebuilds the whole list on every call and returns a reference to it, so the contents change with
// the next call. It also writes to Prefs: missing counters are stored as 0 and the time played is
// brought up to date.
const Params& AnalyticsController::GetGlobalProperties() {
    m_globalProperties.clear();
    auto& client = Client();
    SetProperty(User::Uuid, client.InstallationId());
    SetProperty(User::App, engine::Application::productName());
    SetProperty(User::AppVersion, engine::Application::version());
    SetProperty(User::CohortDate, engine::Prefs::GetString(User::CohortDate));
    SetProperty(User::CohortDay, std::int64_t{engine::Prefs::GetInt(User::CohortDay)});
    SetProperty(User::CohortYear, std::int64_t{engine::Prefs::GetInt(User::CohortYear)});
    SetProperty(User::StartVersion, engine::Prefs::GetString(User::StartVersion));
    SetProperty(User::ConfigNumber, LocalSettings::GetString(Keys::Game::configId));
    SetProperty(User::Session, std::int64_t{SavedIntOrZero(User::Session)});
    SetProperty(User::ActiveDaysAfterInstall, std::int64_t{SavedIntOrZero(User::ActiveDaysAfterInstall)});
    double width = engine::Display::width();
    double height = engine::Display::height();
    double dpi = engine::Display::dpi();
    if (s_screenForTests) s_screenForTests(width, height, dpi);
    SetProperty(User::DeviceType, DeviceType(width, height, dpi));
    // Left out until a first session has ended, since no date is saved before that.
    if (engine::Prefs::HasKey(User::LastTimeLogin))
        SetProperty(User::LastTimeLogin, engine::Prefs::GetString(User::LastTimeLogin));

    MetagameInfo* meta = MetagameInfo::Instance();
    const CurrencyManager& bank = meta->GetCurrencyManager();
    SetProperty(User::CurrentSoft, std::int64_t{bank.GetStoredAmount(CurrencyType::Soft)});
    SetProperty(User::NumberOfPurchases, std::int64_t{SavedIntOrZero(User::NumberOfPurchases)});
    if (!engine::Prefs::HasKey(User::MoneySpent)) engine::Prefs::SetFloat(User::MoneySpent, 0);
    SetProperty(User::MoneySpent, double{engine::Prefs::GetFloat(User::MoneySpent)});
    SetProperty(User::MatchesPlayed, std::int64_t{SavedIntOrZero(User::MatchesPlayed)});
    SetProperty(User::MatchesWon, std::int64_t{SavedIntOrZero(User::MatchesWon)});
    SetProperty(User::QuogsUnlocked, std::int64_t{SavedIntOrZero(User::QuogsUnlocked)});
    SetProperty(User::Session, std::int64_t{engine::Prefs::GetInt(User::Session)});
    // Saved with every snapshot, so a session that never reaches EndSession loses at most the time
    // since its last one. It is always base plus elapsed: with 500 seconds before this session,
    // snapshots at 120 and 180 seconds store 620 and then 680.
    SetPrefsInt(User::TimeSpentInGame, m_timeSpentInGameBeforeThisSession + SecondsOnline());
    SetProperty(User::TimeSpentInGame, std::int64_t{engine::Prefs::GetInt(User::TimeSpentInGame)});

    const PlayerProgressManager& progress = meta->PlayerProgress();
    // The ordered type writes quog_id before level, as listed here. The array is sent as one text,
    // such as [{"quog_id":"a","level":"3"}], with the level itself a text too; with no quog
    // unlocked it is [].
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (QuogRaceID race : QuogLoadingInfo::GetQuogsIDs())
        if (progress.IsQuogUnlocked(race))
            levels.push_back({{"quog_id", QuogName(race)}, {"level", std::to_string(progress.GetQuogLevel(race))}});
    SetProperty(User::QuogLevels, levels.dump());
    int worldsUnlocked = 0;
    // Worlds are asked for by index here, not by WorldID.
    for (int index = 0; index < WorldSettings::GetWorldsCount(); ++index)
        if (progress.IsWorldUnlocked(index)) ++worldsUnlocked;
    SetProperty(User::WorldsUnlocked, std::int64_t{worldsUnlocked});

    struct CurrencyNames {
        CurrencyType currency;
        const char* current;
        const char* spent;
        const char* earnt;
    };
    // One row for each reported currency, with the names of its three properties. The current
    // amount comes from this player's bank, the totals from static functions of CurrencyManager.
    for (const CurrencyNames& names :
         {CurrencyNames{CurrencyType::Hard, User::CurrencyHardCurrent, User::CurrencyHardSpent, User::CurrencyHardEarnt},
          CurrencyNames{CurrencyType::Soft, User::CurrencySoftCurrent, User::CurrencySoftSpent, User::CurrencySoftEarnt},
          CurrencyNames{CurrencyType::QuogPoints, User::CurrencyQPCurrent, User::CurrencyQPSpent, User::CurrencyQPEarnt}}) {
        SetProperty(names.current, std::int64_t{bank.GetStoredAmount(names.currency)});
        SetProperty(names.spent, std::int64_t{CurrencyManager::GetTotalSpent(names.currency)});
        SetProperty(names.earnt, std::int64_t{CurrencyManager::GetTotalEarnt(names.currency)});
    }

    // The readers are optional hooks. An unset one gives default values, so the properties are
    // still sent.
    const AnalyticsMetaReaders::Missions missions = s_metaReaders.missions ? s_metaReaders.missions() : AnalyticsMetaReaders::Missions{};
    SetProperty(User::MissionsAvailable, std::int64_t{missions.available});
    SetProperty(User::MissionsCollected, std::int64_t{missions.collected});
    SetProperty(User::MissionsCompleted, std::int64_t{missions.completed});
    SetProperty(User::OffersPurchased, std::int64_t{engine::Prefs::GetInt(PreferenceKeys::OffersPurchased)});
    SetProperty(User::OffersReceived, std::int64_t{s_metaReaders.offersReceived ? s_metaReaders.offersReceived() : 0});
    SetProperty(User::AdsWatched, std::int64_t{engine::Prefs::GetInt("adsWatchedAmount")});
    const AnalyticsMetaReaders::Piggy piggy = s_metaReaders.piggy ? s_metaReaders.piggy() : AnalyticsMetaReaders::Piggy{};
    SetProperty(User::PiggyPercentage, double{piggy.percentage});
    SetProperty(User::PiggyQP, std::int64_t{piggy.qp});
    SetProperty(User::PiggyTier, std::int64_t{piggy.tier});

    const EnergyManager& energy = *EnergyManager::Instance();
    SetProperty(User::CurrentEnergy, std::int64_t{energy.currentEnergy()});
    SetProperty(User::SpentEnergyOverall, std::int64_t{energy.energySpentOverall()});
    SetProperty(User::GainedEnergyOverall, std::int64_t{energy.energyGainedOverall()});
    SetProperty(User::MaxEnergy, std::int64_t{EnergySettings::GetMaxEnergy()});

    ReadMediaSource();
    // Added last, so an attribution value whose name matches a property set above replaces that
    // property.
    if (m_mediaSourceParameters)
        for (const auto& [name, value] : *m_mediaSourceParameters) SetProperty(name, value);
    return m_globalProperties;
}

void AnalyticsController::SetConversionData(const std::string& conversionData) {
    // The first data saved is kept for good: later calls, in this session or a following one,
    // change nothing.
    if (engine::Prefs::HasKey(User::MediaSource)) return;
    // Stored as received and not checked here; ReadMediaSource judges it when the properties are
    // built just below.
    engine::Prefs::SetString(User::MediaSource, conversionData);
    m_mediaSourceParameters.reset();
    // Hands the new properties to the client at once, without waiting for the next event.
    Client().ClearUserProperties();
    Client().SetUserProperties(GetGlobalProperties());
}

std::string AnalyticsController::NowDate() { return DateText(LocalDay(engine::WallClock::Now())); }

int AnalyticsController::SecondsOnline() const {
    if (!m_isInitialized) return 0;
    const auto elapsed = MonotonicNow() - m_startSessionMonotonic;
    // Cuts to whole seconds, so 59.9 gives 59, and never goes below 0 even if an overriding clock
    // runs backwards.
    return static_cast<int>(std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(elapsed).count()));
}

void AnalyticsController::IncrementPrefsInt(const std::string& key, int value) {
    engine::Prefs::SetInt(key, engine::Prefs::GetInt(key) + value);
}

void AnalyticsController::IncrementPrefsFloat(const std::string& key, float value) {
    engine::Prefs::SetFloat(key, engine::Prefs::GetFloat(key) + value);
}

void AnalyticsController::SetPrefsInt(const std::string& key, int value) { engine::Prefs::SetInt(key, value); }

std::string AnalyticsController::DeviceType(double width, double height, double dpi) {
    // Written as a negation so that a NaN density is caught along with zero and negative ones. All
    // of them count as a phone, and the division below is never by zero.
    if (!(dpi > 0)) return "phone";
    const double diagonal = std::sqrt((width / dpi) * (width / dpi) + (height / dpi) * (height / dpi));
    // Pixels over density give inches. 1080 by 1920 at 400 is 2.7 by 4.8 inches, about 5.5 across,
    // so a phone; 2048 by 1536 at 264 is about 9.7, so a tablet. Exactly 6.5 is still a phone.
    return diagonal > kTabletDiagonalInches ? "tablet" : "phone";
}

// [SECTION] events

void AnalyticsController::OnTutorialStepStarted(const std::string& stepId) {
    LogEvent(Events::TutorialStepStarted, {Text("step", stepId), Text("stage", "core_gameplay")});
}

void AnalyticsController::OnTutorialStepFinished(const std::string& stepId) {
    LogEvent(Events::TutorialStepCompleted, {Text("step", stepId), Text("stage", "core_gameplay")});
}

void AnalyticsController::OnMatchStarted(QuogRaceID quogRaceId, const std::string& mapId, const std::string& respawnId,
                                         int playerQuogLevel, int playerMMR) {
    MetagameInfo* meta = MetagameInfo::Instance();
    // A world choice is reported when a match starts in a different world from the last one, not
    // while the player is browsing. The index is saved after the comparison; saved before it, the
    // two would always be equal.
    if (meta->LastSelectedWorldIndex() != meta->SelectedWorldIndex()) OnWorldSelected(meta->SelectedWorldID());
    meta->SetLastSelectedWorldIndex(meta->SelectedWorldIndex());
    LogEvent(Events::GameMatchStarted,
             {Text("quog_id", QuogName(quogRaceId)), Text("map_id", mapId), Text("respawn_id", respawnId),
              Number("quog_level", playerQuogLevel), Number("player_mmr", playerMMR), Text("world_id", SelectedWorldName())});
}

void AnalyticsController::OnMatchPlayed(bool isTutorial) {
    // Raises the counter without sending an event, so the new value shows up in the next snapshot.
    // Tutorial matches are not counted.
    if (!isTutorial) IncrementPrefsInt(User::MatchesPlayed, 1);
}

void AnalyticsController::OnMatchFinished(const MatchReport& report) {
    // Counted before logging, so the event's own global properties include this win. A tutorial
    // win is not counted, yet its completion event is still sent.
    if (report.result == "win" && !report.isTutorial) IncrementPrefsInt(User::MatchesWon, 1);
    // Most values are passed on as the report holds them, including several measures that it keeps
    // as text. The world name and the energy cost are looked up now, so the event shows the
    // selection and settings at the time of this call.
    LogEvent(Events::GameMatchCompleted,
             {Text("result", report.result),
              Text("result_reason", report.resultReason),
              Number("rank", report.rank),
              Number("points", report.points),
              Text("spells_usage", report.spellUsage),
              Number("unique_spells_used", report.uniqueSpellsUsed),
              Number("spells_used", report.spellsUsed),
              Text("match_time", report.matchTime),
              Number("quogs_spawned", report.quogsSpawned),
              Number("quogs_destroyed", report.quogsDestroyed),
              Number("opponents_defeated", report.opponentsDefeated),
              Number("opponents_engaged", report.opponentsEngaged),
              Text("grass_consumed", report.grassConsumed),
              Text("quog_id", QuogName(report.quogRaceId)),
              Text("map_id", report.mapId),
              Text("respawn_id", report.respawnId),
              Number("quog_level", report.quogLevel),
              Number("player_mmr", report.playerMMR),
              Number("spells_available", report.availableSpellsAmount),
              Number("avg_AI_mmr", report.enemiesAverageMMR),
              Text("opponents_info", report.enemiesJSONInfo),
              Text("world_id", SelectedWorldName()),
              Float("avg_fps", report.trackedAvg),
              Text("fps", report.fpsTrack),
              Text("total_quogs", report.quogTrack),
              Float("min_fps", report.minFps),
              Number("spent_energy", EnergySettings::GetMatchEnergyCost())});
}

void AnalyticsController::OnWorldCompleted(WorldID worldId) {
    const WorldID next = WorldSettings::GetNextWorldId(worldId);
    // Takes the completed world but reports the one that follows it. When no world follows,
    // nothing is sent.
    if (next == WorldID::Undefined) return;
    LogEvent(Events::GameWorldUnlocked,
             {Text("world_id", WorldName(next)),
              Number("games_took", MetagameInfo::Instance()->PlayerProgress().GetGamesToUnlock(next))});
}

void AnalyticsController::OnWorldSelected(WorldID worldId) {
    LogEvent(Events::GameWorldSelected, {Text("world_id", WorldName(worldId))});
}

void AnalyticsController::OnQuogUnlocked(QuogRaceID quogRaceId) {
    // Counted first, so that the event already carries the new number of unlocked quogs.
    IncrementPrefsInt(User::QuogsUnlocked, 1);
    LogEvent(Events::QuogsQuogUnlocked,
             {Text("quog_id", QuogName(quogRaceId)), Text("rarity", engine::EnumName(QuogLoadingInfo::GetQuogRarity(quogRaceId)))});
}

void AnalyticsController::OnQuogSelected(QuogRaceID quogRaceId) {
    LogEvent(Events::QuogsQuogSelected, {Text("quog_id", QuogName(quogRaceId))});
}

void AnalyticsController::OnQuogUpgraded(QuogRaceID quogRaceId) {
    // The level is read from the player's progress at this moment, so the upgrade must be stored
    // before this call for the event to show the new level.
    LogEvent(Events::QuogsQuogUpgraded,
             {Text("quog_id", QuogName(quogRaceId)),
              Number("level", MetagameInfo::Instance()->PlayerProgress().GetQuogLevel(quogRaceId)),
              Number("max_level", QuogLoadingInfo::GetMaxLevel(quogRaceId))});
}

void AnalyticsController::OnCurrencyGained(CurrencyType currencyType, int value, const std::string& reason,
                                           const std::string& purchaseType) {
    // The amount goes out as text here, while OnCurrencyPurchaseSucceded sends it as a number.
    LogEvent(Events::CurrencyCurrencyGained, {Text("currency_type", CurrencyName(currencyType)),
                                              Text("value", std::to_string(value)), Text("reason", reason),
                                              Text("type", purchaseType)});
}

void AnalyticsController::OnCurrencyPurchaseSucceded(CurrencyType currencyType, const std::string& reason, int value,
                                                     const std::string& type) {
    LogEvent(Events::CurrencyCurrencySpent, {Text("currency_type", CurrencyName(currencyType)), Text("reason", reason),
                                             Number("value", value), Text("type", type)});
}

void AnalyticsController::OnCurrencyPurchaseLacked(CurrencyType currencyType, const std::string& reason) {
    LogEvent(Events::CurrencyCurrencyLack, {Text("currency_type", CurrencyName(currencyType)), Text("reason", reason)});
}

void AnalyticsController::OnQuogsScreenShown() { LogEvent(Events::QuogsScreenShown); }

void AnalyticsController::OnQuogsInfoPopupShown(QuogRaceID quogRaceId) {
    LogEvent(Events::QuogInfoScreenShown, {Text("quog_id", QuogName(quogRaceId))});
}

void AnalyticsController::OnStageScreenShown() { LogEvent(Events::StageScreenShown); }

void AnalyticsController::OnRateMePopupShown() { LogEvent(Events::RateMePopupShown); }

void AnalyticsController::OnRateMePopupPressed(bool rateSelected) {
    LogEvent(Events::RateMePopupPressed, {Text("result", rateSelected ? "rate" : "close")});
}

// Gives all offer events the same four parameters. The price stays "-.--" when the verified list
// is empty or does not hold the offer; the empty list is also logged as a warning.
Params AnalyticsController::OfferGroup(const AnalyticsOffer& offer) {
    std::string price = "-.--";
    if (ShopModule::verifiedProductList().empty())
        U::LogWarning(kNoVerifiedListWarning);
    else if (const auto product = VerifiedByGameItem(offer.offerId))
        price = product->pricePoint();
    return {Text("offer_type", offer.timed ? "timed_offer" : "progression_offer"), Text("offer_content_id", offer.contentId),
            Text("offer_id", offer.offerId), Text("offer_price", price)};
}

void AnalyticsController::OnOfferAvailable(const AnalyticsOffer& offer) { LogEvent(Events::OffersOfferAvailable, OfferGroup(offer)); }

void AnalyticsController::OnOfferPopupShown(const AnalyticsOffer& offer) { LogEvent(Events::OfferPopupShown, OfferGroup(offer)); }

// Works on its own copy of the group and adds the player's choice at the end.
void AnalyticsController::OnOfferPopupPressed(const AnalyticsOffer& offer, bool purchased) {
    Params params = OfferGroup(offer);
    params.push_back(Text("result", purchased ? "purchase" : "close"));
    LogEvent(Events::OfferPopupPressed, params);
}

void AnalyticsController::OnShopOpened(const std::string& openedFrom, ShopTabId tabId) {
    LogEvent(Events::ShopScreenShown, {Text("from", openedFrom), Text("tab", engine::EnumName(tabId))});
}

void AnalyticsController::OnPurchaseEvent(const std::string& eventName, const std::string& gameItemId,
                                          const std::string& from, const std::string& offerContent) {
    const auto product = VerifiedByGameItem(gameItemId);
    // An item missing from the verified list has no price to report, so the event is dropped
    // without a message.
    if (!product) return;
    Params params{Text("price", product->pricePoint()), Text("pack", gameItemId), Text("from", from)};
    // A purchase made outside an offer omits the parameter altogether rather than sending it
    // empty.
    if (!offerContent.empty()) params.push_back(Text("offer_content", offerContent));
    LogEvent(eventName, params);
}

void AnalyticsController::OnPurchaseStarted(const std::string& gameItemId, const std::string& from,
                                            const std::string& offerContent) {
    OnPurchaseEvent(Events::ShopPurchaseStarted, gameItemId, from, offerContent);
}

void AnalyticsController::OnPurchaseAdded(const std::string& storeItemId, const std::string& receipt,
                                          const std::string& from, const std::string& offerContent) {
    static_cast<void>(receipt); // not used by the report
    // The store's id is translated to the game's id through the verified list. An unknown id ends
    // the call here: no event, no totals and no revenue.
    const auto product = VerifiedByStoreItem(storeItemId);
    if (!product) return;
    // Sent before the totals grow, so the money spent and the purchase count in this event's
    // properties are those from before the purchase.
    OnPurchaseEvent(Events::ShopPurchaseAdded, product->gameItemId(), from, offerContent);
    // The amount is parsed from the displayed price. A text that cannot be parsed adds 0, but the
    // purchase is still counted below, and the revenue call uses the product's own price()
    // instead.
    IncrementPrefsFloat(User::MoneySpent, static_cast<float>(ParsePrice(product->pricePoint()).value_or(0)));
    IncrementPrefsInt(User::NumberOfPurchases, 1);
    Client().LogRevenue(storeItemId, 1, product->price());
}

void AnalyticsController::OnRestoredPurchase() { LogEvent(Events::ShopPurchaseRestored); }

void AnalyticsController::OnDailyMissionPopupShown() { LogEvent(Events::MissionsScreenShown); }

// Shared by the three mission events. The reward goes out under the currency's analytics name, the
// mission type under its enum name.
Params AnalyticsController::MissionGroup(const AnalyticsMission& mission) {
    return {Text("mission_type", engine::EnumName(mission.missionType)), Text("reward_type", CurrencyName(mission.rewardCurrency)),
            Text("scale", mission.scale)};
}

void AnalyticsController::OnMissionAdded(const AnalyticsMission& mission) {
    LogEvent(Events::MissionsMissionAdded, MissionGroup(mission));
}

void AnalyticsController::OnMissionCompleted(const AnalyticsMission& mission) {
    Params params = MissionGroup(mission);
    // Added for completed and collected missions; OnMissionAdded sends the plain group.
    params.push_back(Number("games_played", mission.gamesPlayed));
    LogEvent(Events::MissionsMissionCompleted, params);
}

void AnalyticsController::OnMissionCollected(const AnalyticsMission& mission) {
    Params params = MissionGroup(mission);
    params.push_back(Number("games_played", mission.gamesPlayed));
    LogEvent(Events::MissionsMissionCollected, params);
}

void AnalyticsController::OnRemoteConfigReceived(const std::string& result, const std::string& origin) {
    LogEvent(Events::RemoteConfigReceived, {Text("result", result), Text("origin", origin)});
}

// Describes the three choices of the popup as an amount and a price each, so the shown and pressed
// events can be compared field by field. The lacking amount is sent as text, the three offered
// amounts as numbers.
Params AnalyticsController::InstantBuyGroup(const AnalyticsAnchor& anchor, int lackingCurrency) {
    return {Text("currency_needed", std::to_string(lackingCurrency)), Number("left_currency", anchor.leftCurrency),
            Float("left_price", anchor.leftPrice), Number("middle_currency", anchor.middleCurrency),
            Float("middle_price", anchor.middlePrice), Number("right_currency", anchor.rightCurrency),
            Float("right_price", anchor.rightPrice)};
}

void AnalyticsController::OnInstantBuyPopupShown(const AnalyticsAnchor& anchor, int lackingCurrency) {
    LogEvent(Events::InstantBuyPopupShown, InstantBuyGroup(anchor, lackingCurrency));
}

void AnalyticsController::OnInstantBuyPopupPressed(const AnalyticsAnchor& anchor, int lackingCurrency,
                                                   const std::string& which) {
    Params params = InstantBuyGroup(anchor, lackingCurrency);
    params.push_back(Text("result", which));
    LogEvent(Events::InstantBuyPopupPressed, params);
}

// All four ad events send the placement's enum name, so renaming an entry in the name table
// changes the reported values.
void AnalyticsController::OnAdsWatched(AdsPlacement placement) {
    LogEvent(Events::AdsAdWatched, {Text("placement", engine::EnumName(placement))});
}

void AnalyticsController::OnAdsStarted(AdsPlacement placement) {
    LogEvent(Events::AdsAdStarted, {Text("placement", engine::EnumName(placement))});
}

void AnalyticsController::OnAdsFailed(AdsPlacement placement, const std::string& reason) {
    LogEvent(Events::AdsAdFailed, {Text("placement", engine::EnumName(placement)), Text("fail_reason", reason)});
}

void AnalyticsController::OnAdsOffered(AdsPlacement placement) {
    LogEvent(Events::AdsAdOffered, {Text("placement", engine::EnumName(placement))});
}

void AnalyticsController::OnPiggyShown(int tier, const std::string& from) {
    LogEvent(Events::PiggyScreenShown, {Number("tier", tier), Text("from", from)});
}

void AnalyticsController::OnPiggyAvailable(int tier) { LogEvent(Events::PiggyPiggyAvailable, {Number("tier", tier)}); }

void AnalyticsController::OnPiggyPurchased(const AnalyticsPiggyPurchase& piggy, const std::string& from) {
    LogEvent(Events::PiggyPiggyPurchased, {Number("tier", piggy.tier), Number("qp", piggy.qp), Number("missed_qp", piggy.missedQp),
                                           Number("timer_value", piggy.timerValue), Text("from", from)});
}

Params AnalyticsController::EnergyGroup() {
    const EnergyManager& energy = *EnergyManager::Instance();
    // Kept at 0 or above for a player whose energy exceeds the maximum. With a maximum of 30 and
    // 27 left, 3 are missing, and an ad worth 5 is reported as 3; at 35, both amounts are 0.
    const int missing = std::max(0, energy.maxEnergy() - energy.currentEnergy());
    const auto [currency, price] = EnergySettings::GetRefillPrice();
    // The refill currency is sent by its enum name, not by the analytics name that the currency
    // events use.
    return {Number("ads_energy", std::min(EnergySettings::GetAdsEnergyReward(), missing)), Number("refill_energy", missing),
            Number("refill_price", price), Text("refill_currency", engine::EnumName(currency))};
}

void AnalyticsController::OnEnergyPopupShown() { LogEvent(Events::EnergyPopupShown, EnergyGroup()); }

void AnalyticsController::OnEnergyPopupPressed(const std::string& result) {
    // Worked out again at the press, so the amounts can differ from those in the shown event if
    // energy changed while the popup was open.
    Params params = EnergyGroup();
    params.push_back(Text("result", result));
    LogEvent(Events::EnergyPopupPressed, params);
}

} // namespace Tarvik
