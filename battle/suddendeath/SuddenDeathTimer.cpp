/*
 * Counts down to sudden death and shows the time left. Start reads the switch and the length from
 * the settings, Update counts only while a match is neither preparing nor ended, and InvokeStarted
 * calls the subscribers, whether reached from zero or from ForceSuddenDeath. UpdateTimer keeps
 * text and colour in members, so both exist without a linked text.
 */
#include "battle/suddendeath/SuddenDeathTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/match/MatchMetagame.h"
#include "battle/match/MatchState.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace Tarvik {

SuddenDeathTimer* SuddenDeathTimer::Find() { return engine::FindObjectOfType<SuddenDeathTimer>(); }

std::string SuddenDeathTimer::FormatTime(float seconds) {
    // Fractions are cut off, and NaN or infinity counts as 0. 3725 s has 62 whole minutes, shown
    // as 02, which gives "02:05".
    const long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long>(seconds) : 0;
    char text[16];
    std::snprintf(text, sizeof(text), "%02ld:%02ld", (whole / 60) % 60, whole % 60);
    return text;
}

void SuddenDeathTimer::Start() {
    if (!LocalSettings::GetBool(Keys::Game::suddenDeathActive)) {
        engine::Destroy(gameObject());
        return;
    }
    m_timer = LocalSettings::GetFloat(Keys::Game::suddenDeathTimer);
    // Shows the full time already, since Update returns early while the match is preparing.
    UpdateTimer();
    // A tutorial match has no sudden death.
    if (MatchMetagame::Get().IsTutorialStepPresent()) engine::Destroy(gameObject());
}

void SuddenDeathTimer::Update() {
    const MatchState* match = MatchState::Current();
    if (!match || match->gameIsPreparing() || match->gameHasEnded()) return;
    // Once the timer is at zero this branch is not entered again, so the countdown fires a single
    // time.
    if (m_timer > 0) {
        m_timer -= engine::Time::deltaTime();
        if (m_timer <= 0) {
            m_timer = 0;
            InvokeStarted();
        }
    }
    UpdateTimer();
}

void SuddenDeathTimer::ForceSuddenDeath() {
    // Zero also keeps Update from firing afterwards.
    m_timer = 0;
    InvokeStarted();
}

void SuddenDeathTimer::InvokeStarted() {
    // Controllers leave the list from inside their callback.
    const auto callbacks = m_onSuddenDeathStarted;
    for (const auto& [owner, callback] : callbacks)
        if (callback) callback();
}

void SuddenDeathTimer::SubscribeToSuddenDeath(const void* owner, Callback callback) {
    // Owners are compared by address only and are not kept alive, so each must unsubscribe before
    // it is destroyed.
    for (auto& [existing, kept] : m_onSuddenDeathStarted)
        if (existing == owner) {
            kept = std::move(callback);
            return;
        }
    m_onSuddenDeathStarted.emplace_back(owner, std::move(callback));
}

void SuddenDeathTimer::DesubscribeToSuddenDeath(const void* owner) {
    std::erase_if(m_onSuddenDeathStarted, [owner](const auto& entry) { return entry.first == owner; });
}

void SuddenDeathTimer::SetTimerText(engine::ui::Text* text) {
    m_timerText = text;
    // The colour the text has when linked is the one used outside the alarm.
    if (text) m_normalColor = text->color();
    UpdateTimer();
}

void SuddenDeathTimer::UpdateTimer() {
    m_text = FormatTime(m_timer);
    // The cast drops the fraction: 1.0 s keeps the normal colour, 0.9 s is red, just as the text
    // reads 00:00.
    m_textColor = static_cast<long>(m_timer) <= 0 ? kAlarmColor : m_normalColor;
    if (engine::ui::Text* text = m_timerText.Get()) {
        text->SetText(m_text);
        text->SetColor(m_textColor);
    }
}

} // namespace Tarvik
