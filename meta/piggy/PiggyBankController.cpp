/*
 * Keeps one bank record in m_data and moves it through filling, countdown, and either payment or
 * expiry. OnMatchEnded adds progress and, at the first full state, starts the countdown.
 * OnTimerFired then sends the bank back to tier 0, while a paid purchase reaches ResetPiggy(true)
 * through the hook that the shop's payout calls. Tier values are not stored in the record's fields
 * but looked up in LocalSettings by tier number at each call, so a changed setting affects a bank
 * that is already filling. InstallHooks must have run before match ends and payouts can reach this
 * code.
 */
#include "meta/piggy/PiggyBankController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/economy/CurrencyType.h"
#include "core/meta/MetagameInfo.h"
#include "core/progress/ProgressHooks.h"
#include "core/services/ServiceHooks.h"
#include "core/settings/LocalSettings.h"
#include "core/timers/TimersManager.h"
#include "core/util/U.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Screen.h"
#include "meta/piggy/PiggyBankDatabase.h"
#include "services/analytics/AnalyticsController.h"
#include "meta/shop/ShopManager.h"
#include "ui/popups/SimplePopup.h"
#include "ui/widgets/FadeOutUI.h"

namespace Tarvik {
namespace {

using KEventManager::EventManager;
using engine::WallClock;

// What a date-time that was never set reads as in the saved record.
constexpr std::string_view kNoDateText = "0001-01-01T00:00:00";

// A key without a value reads as 0, and the callers build on that: no tiers, no capacity, no gain.
int32_t TierInt(const KeyInfo& key) { return LocalSettings::GetValue<int32_t>(key, 0); }

// std::to_chars ignores the locale, so the separator is a point everywhere: 4.99f gives "4.99". A
// number too long for the 32 characters takes the "0.00" branch.
std::string PriceText(float price) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(price), std::chars_format::fixed, 2);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0.00");
}

} // namespace

// [SECTION] saved bank

void PiggyBankController::CurrentPiggyData::SetTier(int tier) {
    // With 3 tiers the last is 2, so a request for 3 gives 2, which is how the last tier repeats
    // after a purchase.
    const int last = TierInt(PiggyBankDatabase::GetNumTiersKey()) - 1;
    // No tiers: tier 0, whose values are all 0, never -1.
    m_tier = std::max(0, std::min(tier, last));
}

// Negative once the date has passed: 90.7 seconds ahead gives 90, 3.2 seconds behind gives -3.
// Callers must expect values below 0.
int64_t PiggyBankController::CurrentPiggyData::secondsLeft() const {
    if (!expireDate) return 0;
    return static_cast<int64_t>(std::trunc(WallClock::SecondsBetween(WallClock::Now(), *expireDate)));
}

int PiggyBankController::CurrentPiggyData::gainsPerBattle() const { return TierInt(PiggyTierSettings::GetGainsPerBattleKey(m_tier)); }

int PiggyBankController::CurrentPiggyData::capacity() const {
    return std::max(0, TierInt(PiggyTierSettings::GetCapacityKey(m_tier)));
}

float PiggyBankController::CurrentPiggyData::progressPercentage() const {
    const int full = capacity();
    return full > 0 ? static_cast<float>(currencyProgress) / static_cast<float>(full) : 1.0f;
}

// The sum is made in 64 bits so that a large gain cannot overflow before the cap. With capacity
// 500, 480 + 50 gives 500, and a negative gain stops at 0. The cap is that of the current tier, so
// the tier must be set first.
void PiggyBankController::CurrentPiggyData::AddProgress(int points) {
    const int64_t sum = std::max<int64_t>(0, int64_t{currencyProgress} + points);
    currencyProgress = static_cast<int32_t>(std::min<int64_t>(sum, capacity()));
}

std::string PiggyBankController::CurrentPiggyData::GetPrice() const {
    const auto product = ShopManager::GetShopItemDataFromGameItemID(LocalSettings::GetValue<std::string>(PiggyTierSettings::GetIAPKey(m_tier), ""));
    if (!product) return "";
    return product->priceCurrencyCode() + " " + PriceText(product->price());
}

// Only started, expireDate, missedQp, currencyProgress and tier are read back by FromJson. The
// other values are derived at the moment of saving and are computed afresh after loading.
std::string PiggyBankController::CurrentPiggyData::ToJson() const {
    nlohmann::ordered_json json;
    json["started"] = started;
    json["expireDate"] = expireDate ? WallClock::FormatIso8601Local(*expireDate) : std::string(kNoDateText);
    json["missedQp"] = missedQp;
    json["secondsLeft"] = secondsLeft();
    json["currencyProgress"] = currencyProgress;
    json["tier"] = m_tier;
    json["gainsPerBattle"] = gainsPerBattle();
    json["capacity"] = capacity();
    json["isFull"] = isFull();
    json["progressPercentage"] = progressPercentage();
    return json.dump();
}

std::optional<PiggyBankController::CurrentPiggyData> PiggyBankController::CurrentPiggyData::FromJson(std::string_view text) {
    // The false argument turns parse exceptions off: broken text yields a discarded value, which
    // is not an object and ends at the next check.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    auto integer = [&](const char* key) -> std::optional<int32_t> {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_number_integer()) return std::nullopt;
        // Clamped before narrowing, so a saved number beyond 32 bits becomes the nearest limit
        // instead of wrapping.
        return static_cast<int32_t>(std::clamp<int64_t>(it->get<int64_t>(), INT32_MIN, INT32_MAX));
    };
    const auto started = json.find("started");
    const auto date = json.find("expireDate");
    const auto missed = integer("missedQp");
    const auto progress = integer("currencyProgress");
    const auto tier = integer("tier");
    if (started == json.end() || !started->is_boolean() || date == json.end() || !date->is_string() || !missed || !progress || !tier)
        return std::nullopt;
    CurrentPiggyData data;
    data.started = started->get<bool>();
    const std::string dateText = date->get<std::string>();
    if (dateText != kNoDateText) data.expireDate = WallClock::ParseIso8601(dateText);
    data.missedQp = std::max(0, *missed);
    // The tier goes first because AddProgress caps by its capacity. A record saved with 800 points
    // loads as 500 if the tier's capacity has since been set to 500.
    data.SetTier(*tier);
    data.currencyProgress = 0;
    data.AddProgress(*progress);
    return data;
}

// [SECTION] instance

PiggyBankController& PiggyBankController::instance() {
    if (!s_instance) {
        // The pointer is set before Initialize runs, since Initialize may raise PiggyReset: a
        // listener that calls instance() then gets this object instead of starting a second
        // creation.
        s_instance.reset(new PiggyBankController());
        s_instance->Initialize();
    }
    return *s_instance;
}

void PiggyBankController::ResetForTests() {
    s_instance.reset();
    // The other two hooks stay installed, and the next call through either creates a new
    // controller. The analytics reader returns only with another InstallHooks.
    AnalyticsController::s_metaReaders.piggy = nullptr;
}

PiggyBankController::PiggyBankController() = default;

void PiggyBankController::InstallHooks() {
    // The hooks hold no pointer to the controller but look it up at each call, so they keep
    // working after the instance has been dropped and created again.
    ProgressHooks::Installed().OnPiggyBankMatchEnded = [](bool debugFillPiggy) { instance().OnMatchEnded(debugFillPiggy); };
    ShopManager::s_resetPiggyAfterPurchase = [] { instance().ResetPiggy(true); };
    AnalyticsController::s_metaReaders.piggy = [] {
        const CurrentPiggyData& data = instance().m_data;
        return AnalyticsMetaReaders::Piggy{data.progressPercentage(), data.currencyProgress, data.tier()};
    };
}

void PiggyBankController::Initialize() {
    // On a first run this writes a fresh record, which the next line then reads back like any
    // other.
    if (!engine::Prefs::HasKey(prefsPiggyDataKey)) ResetPiggy(false);
    if (auto saved = CurrentPiggyData::FromJson(engine::Prefs::GetString(prefsPiggyDataKey))) {
        m_data = *saved;
    } else {
        U::LogError("The saved piggy bank is unreadable: it starts over on the first tier");
        // Overwrites the unreadable record, so the next start loads normally.
        ResetPiggy(false);
    }
    // A date already past fires at the next frame.
    if (m_data.isFull()) StartCountdown(m_data.expireDate ? static_cast<float>(m_data.secondsLeft()) : 0.0f);
    EventManager& bus = EventManager::Instance();
    m_timerFired = bus.AddListener<GameEvents::TimerFired>([this](const GameEvents::TimerFired& e) { OnTimerFired(e); });
    m_timerSecondsChanged =
        bus.AddListener<GameEvents::TimerSecondsChanged>([this](const GameEvents::TimerSecondsChanged& e) { OnTimerSecondsChanged(e); });
    ScheduleLocalNotifications();
}

void PiggyBankController::StartCountdown(float seconds) {
    TimersManager::Instance()->SetupTimer(TimerId::PiggyBank, seconds);
    // Sets the text at once, so a view opened before the first TimerSecondsChanged already shows
    // the full time.
    m_timerText = TimersManager::Format(seconds, 2);
}

void PiggyBankController::OnTimerFired(const GameEvents::TimerFired& e) {
    // The bus carries the events of other timers too; without this check any of them would empty
    // the bank.
    if (e.timerId != TimerId::PiggyBank) return;
    ResetPiggy(false);
    TimersManager::Instance()->StopTimer(TimerId::PiggyBank);
}

void PiggyBankController::OnTimerSecondsChanged(const GameEvents::TimerSecondsChanged& e) {
    if (e.timerId == TimerId::PiggyBank) m_timerText = TimersManager::Format(e.secondsLeft, 2);
}

// Static and based on settings and match count alone, so asking does not create the controller.
bool PiggyBankController::IsActive() {
    // A bank without tiers can neither fill nor be bought: it stays out of sight.
    return TierInt(PiggyBankDatabase::GetNumTiersKey()) > 0 &&
           MetagameInfo::Instance()->matchesPlayed() >= PiggyBankDatabase::MatchesToActivate();
}

engine::GameObject* PiggyBankController::SpawnPiggyPopup(const std::string& from) {
    AnalyticsController::Instance().OnPiggyShown(instance().m_data.tier(), from);
    return SimplePopup::Instantiate(kPopupTemplate, engine::World::Get().FindWithTag("GameCanvas"));
}

// [SECTION] filling and reset

void PiggyBankController::OnMatchEnded(bool debugFillPiggy) {
    if (!IsActive()) return;
    // The debug flag adds a whole capacity, which fills the bank in one match from any progress.
    const int gain = debugFillPiggy ? m_data.capacity() : m_data.gainsPerBattle();
    const bool wasFull = m_data.isFull();
    m_data.AddProgress(gain);
    const bool full = m_data.isFull();
    // True only for the match that crosses the line: with capacity 500, going from 480 to 500 sets
    // it, and the next match, starting at 500, clears it.
    m_justFilled = full && !wasFull;
    // Tests started rather than m_justFilled, so later matches on a full bank do not push the
    // expiry back. It also lets a tier with capacity 0, which was full before the match, get its
    // countdown.
    if (full && !m_data.started) {
        const int seconds = TierInt(PiggyTierSettings::GetExpirationSecondsKey(m_data.tier()));
        m_data.started = true;
        m_data.expireDate = WallClock::Now() + std::chrono::seconds(seconds);
        StartCountdown(static_cast<float>(seconds));
    }
    if (full) m_data.missedQp = static_cast<int32_t>(std::min<int64_t>(int64_t{m_data.missedQp} + m_data.capacity(), INT32_MAX));
    if (m_justFilled) {
        AnalyticsController::Instance().OnPiggyAvailable(m_data.tier());
        // Must follow the setting of expireDate above, from which the reminder's moment is
        // computed.
        ScheduleLocalNotifications();
    }
    SavePiggyData();
}

// expireDate keeps its old value; with started false, the next full bank replaces it. PiggyReset
// is raised before the save, so its listeners see the emptied bank in memory while the preference
// still holds the earlier record.
void PiggyBankController::ResetPiggy(bool advanceTier) {
    m_data.currencyProgress = 0;
    m_data.started = false;
    m_data.SetTier(advanceTier ? m_data.tier() + 1 : 0);
    m_data.missedQp = 0;
    EventManager::Instance().Raise(GameEvents::PiggyReset{});
    SavePiggyData();
}

void PiggyBankController::SavePiggyData() const { engine::Prefs::SetString(prefsPiggyDataKey, m_data.ToJson()); }

// [SECTION] reminder

void PiggyBankController::ScheduleLocalNotifications() const {
    if (!m_data.isFull()) return;
    U::Log("Scheduling notification");
    // The id is fixed, so the earlier reminder is withdrawn before a new one is set, also when the
    // new one turns out not to be scheduled.
    CancelNotifications();
    if (!m_data.expireDate) return;
    const int64_t lead = TierInt(PiggyBankDatabase::GetSecondsToExpireNotificationKey());
    // With 86400 seconds left and a lead of 3600, the reminder is due in 82800. With 3000 left the
    // result is -600 and none is set.
    const int64_t seconds = m_data.secondsLeft() - lead;
    if (seconds > 0) ServiceHooks::Installed().Schedule(kExpireNotificationId, static_cast<int>(std::min<int64_t>(seconds, INT32_MAX)));
}

void PiggyBankController::CancelNotifications() const { ServiceHooks::Installed().Cancel(kExpireNotificationId); }

// [SECTION] purchase

std::shared_ptr<const IShopItemData> PiggyBankController::CurrentProduct() const {
    return ShopManager::GetShopItemDataFromGameItemID(LocalSettings::GetValue<std::string>(PiggyTierSettings::GetIAPKey(m_data.tier()), ""));
}

void PiggyBankController::PurchasePiggy(std::function<void(bool)> onPurchaseCallback, const std::string& origin,
                                        const engine::Component* owner) {
    U::Log("Canceling notifications");
    // The payout resets the bank before the result comes back: report the bank as it is now.
    const AnalyticsPiggyPurchase report{m_data.tier(), m_data.capacity(), m_data.missedQp, static_cast<int>(m_data.secondsLeft())};
    const int gained = m_data.capacity();
    CancelNotifications();
    // An empty ownerRef alone could mean either that no owner was given or that it has been
    // destroyed. This flag tells them apart, so a callback without an owner still runs.
    const bool hasOwner = owner != nullptr;
    engine::Ref<engine::Component> ownerRef(const_cast<engine::Component*>(owner));
    // The owner is not passed on to the shop, which would drop the whole callback with it. This
    // way the analytics and the reminder are handled even when the popup that asked is gone. A
    // null product is refused there and comes back as false.
    ShopManager::Instance().Purchase(
        CurrentProduct(),
        [report, origin, gained, callback = std::move(onPurchaseCallback), hasOwner, ownerRef](bool success) {
            if (success) {
                AnalyticsController::Instance().OnPiggyPurchased(report, origin);
                FadeOutUI::ShowCurrency(gained, CurrencyType::QuogPoints,
                                        {static_cast<float>(engine::ui::Screen::width()) / 2, static_cast<float>(engine::ui::Screen::height()) / 2});
            } else {
                // Still full: the reminder cancelled at the start comes back.
                if (s_instance) s_instance->ScheduleLocalNotifications();
            }
            if (callback && (!hasOwner || ownerRef)) callback(success);
        },
        origin);
}

} // namespace Tarvik
