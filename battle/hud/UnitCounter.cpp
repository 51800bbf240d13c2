/*
 * Shows a unit count as text and as a fill, and pulses the fill near victory. UpdateValue computes
 * the fill and switches blinking on or off, and Update animates the colour only while blinking,
 * with m_slider setting the speed. SetupColor stores the base colour that the pulse starts from
 * and returns to. Start derives the outline from that colour and gives the slide transition its
 * two positions.
 */
#include "battle/hud/UnitCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/hud/InOutHUDTransition.h"
#include "battle/match/MatchState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace Tarvik {
namespace {
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// A channel as the 8-bit value the outline is stored in.
float Byte(float channel) { return std::round(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f; }
} // namespace

void UnitCounter::SetParts(engine::ui::Text* textLabel, engine::ui::Image* mainSliderImg,
                           std::vector<engine::ui::Image*> shadowSliderImgs) {
    m_textLabel = textLabel;
    m_mainSliderImg = mainSliderImg;
    m_shadowSliderImg.clear();
    for (engine::ui::Image* image : shadowSliderImgs) m_shadowSliderImg.emplace_back(image);
}

InOutHUDTransition* UnitCounter::transition() const { return GetComponent<InOutHUDTransition>(); }

// The outline is computed once here, so SetupColor has to come first; a later call recolours the
// fill and shadows only. The element must also stand at its final place, which becomes the shown
// position.
void UnitCounter::Start() {
    if (engine::ui::Text* label = m_textLabel.Get()) {
        const engine::Color c = m_colorToApply;
        label->SetOutlineColor({Byte(c.r * kOutlineFactor), Byte(c.g * kOutlineFactor), Byte(c.b * kOutlineFactor), Byte(c.a)});
    }
    auto* rect = GetComponent<engine::ui::RectTransform>();
    InOutHUDTransition* slide = transition();
    if (!rect || !slide) return;
    const engine::ui::RectTransform* parent = rect->parentRect();
    const float parentX = parent ? parent->anchoredPosition().x : 0.0f;
    const float scale = rect->canvasScale();
    // The safe area is divided by the canvas scale to bring it into the canvas units of the
    // positions.
    const float leftInset = scale > 0 ? engine::ui::Screen::safeArea().x / scale : 0.0f;
    const engine::Vector2 in = rect->anchoredPosition();
    // Hidden lies to the left, past the parent's offset, the counter's own width and the inset:
    // with 20, 200 and 10 that is x = -230.
    slide->SetPositions(in, {-parentX - rect->rect().width - leftInset, in.y});
}

void UnitCounter::UpdateValue(int quogs) {
    const MatchState* match = MatchState::Current();
    const int victory = match ? match->quogsVictoryAmount() : 0;
    // Without a target every unit counts as the whole way.
    const float fill = victory > 0 ? std::clamp(static_cast<float>(quogs) / static_cast<float>(victory), 0.0f, 1.0f)
                                   : (quogs > 0 ? 1.0f : 0.0f);
    if (engine::ui::Text* label = m_textLabel.Get()) label->SetText(std::to_string(quogs));
    m_slider = fill;
    if (engine::ui::Image* image = m_mainSliderImg.Get()) image->SetFillAmount(fill);
    for (const auto& shadow : m_shadowSliderImg)
        if (shadow && shadow->type() == engine::ui::ImageType::Filled) shadow->SetFillAmount(fill);
    // Both comparisons are strict, so a fill exactly at the threshold keeps the current blinking
    // state.
    if (!m_isBlinking && fill > m_thresholdforBlink) {
        m_isBlinking = true;
        m_animationTimer = 0;
    } else if (m_isBlinking && fill < m_thresholdforBlink) {
        m_isBlinking = false;
        m_animationTimer = 0;
        // Update stops painting once blinking ends, so the base colour is restored here or the
        // fill would keep its last pulse tint.
        SetFillColor(m_colorToApply);
    }
}

void UnitCounter::SetupColor(engine::Color color) {
    m_colorToApply = color;
    SetFillColor(color);
    m_proceduralImgColor = {color.r * kShadowFactor, color.g * kShadowFactor, color.b * kShadowFactor, color.a};
    for (const auto& shadow : m_shadowSliderImg)
        if (shadow) shadow->SetColor(m_proceduralImgColor);
}

void UnitCounter::SetFillColor(engine::Color color) {
    if (engine::ui::Image* image = m_mainSliderImg.Get()) image->SetColor(color);
}

void UnitCounter::Update() {
    if (!m_isBlinking) return;
    const float span = m_thresholdForMaxBlinkSpeed - m_thresholdforBlink;
    // With the default thresholds a fill of 0.85 gives progress 0.5 and speed 4 + 10 * 0.5 = 9. A
    // span of zero or less means full speed.
    const float progress = span > 0 ? std::clamp((m_slider - m_thresholdforBlink) / span, 0.0f, 1.0f) : 1.0f;
    const float speed = m_minAnimSpeed + (m_maxAnimSpeed - m_minAnimSpeed) * progress;
    // Adding up speed times frame time keeps the pulse continuous when the speed changes.
    m_animationTimer += speed * engine::Time::deltaTime();
    // The negative half of the sine is cut to 0, so the fill rests at its base colour between
    // pulses.
    const float k = std::clamp(std::sin(m_animationTimer), 0.0f, 1.0f);
    SetFillColor(Lerp(m_colorToApply, {1, 1, 1, 1}, kBlinkWhiteness * k));
}

} // namespace Tarvik
