#pragma once
// One side's counter: its unit count and its progress toward the victory amount, in the
// side's colour. Close to victory the fill pulses toward white, faster as it nears the
// second threshold.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Tarvik {

class InOutHUDTransition;

class UnitCounter : public engine::Component {
public:
    static constexpr float kShadowFactor = 0.7f;
    static constexpr float kOutlineFactor = 0.3f;
    static constexpr float kBlinkWhiteness = 0.65f;

    // The parts the template made.
    void SetParts(engine::ui::Text* textLabel, engine::ui::Image* mainSliderImg,
                  std::vector<engine::ui::Image*> shadowSliderImgs);
    void SetBlinkThresholds(float blink, float maxBlinkSpeed) {
        m_thresholdforBlink = blink;
        m_thresholdForMaxBlinkSpeed = maxBlinkSpeed;
    }
    void SetBlinkSpeeds(float minSpeed, float maxSpeed) {
        m_minAnimSpeed = minSpeed;
        m_maxAnimSpeed = maxSpeed;
    }

    // Fill = units over the victory amount, clamped to [0, 1]; the text is the count.
    void UpdateValue(int quogs);
    void SetupColor(engine::Color color);

    float slider() const { return m_slider; }
    bool isBlinking() const { return m_isBlinking; }
    engine::Color color() const { return m_colorToApply; }
    engine::ui::Text* textLabel() const { return m_textLabel.Get(); }
    engine::ui::Image* mainSliderImg() const { return m_mainSliderImg.Get(); }
    InOutHUDTransition* transition() const;
    float thresholdForBlink() const { return m_thresholdforBlink; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetFillColor(engine::Color color);

    float m_slider = 0;
    engine::Ref<engine::ui::Text> m_textLabel;
    engine::Ref<engine::ui::Image> m_mainSliderImg;
    std::vector<engine::Ref<engine::ui::Image>> m_shadowSliderImg;
    float m_thresholdforBlink = 0.75f;
    float m_thresholdForMaxBlinkSpeed = 0.95f;
    float m_minAnimSpeed = 4;
    float m_maxAnimSpeed = 14;
    float m_animationTimer = 0;
    bool m_isBlinking = false;
    engine::Color m_colorToApply{1, 1, 1, 1};
    engine::Color m_proceduralImgColor{1, 1, 1, 1};
};

} // namespace Tarvik
