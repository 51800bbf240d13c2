/*
 * Builds the result screen's piggy button and runs its one-time sequence. Build leaves the object
 * hidden; showing it calls OnEnable, which starts PlaySequence if the bank is active and nothing
 * has played yet. The sequence fires an animator trigger, then spawns particles and labels at
 * timed steps, choosing its branch from two flags that come from the bank or from the forced
 * fields. Presses run apart from the sequence, through the click listener that Start adds.
 */
#include "screens/piggy/PiggyBankAnimatedButton.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "meta/piggy/PiggyBankController.h"
#include "screens/piggy/PiggyBankViews.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/widgets/FadeOutUI.h"

namespace Tarvik {
namespace {

constexpr const char* kFullTrigger = "Full";
constexpr const char* kRewardTrigger = "Reward";

// "Reward" squashes the bank as the points drop in; "Full" swells it.
std::shared_ptr<const engine::AnimatorController> ButtonController() {
    // Built on the first call and shared by all the buttons afterwards, which is why it is handed
    // out as const.
    static const auto controller = [] {
        auto clip = [](const char* name, const engine::Curve& scale) {
            auto c = std::make_shared<engine::AnimationClip>(name, 0.6f, false);
            c->AddTrack(engine::AnimatedProperty::ScaleX, scale).AddTrack(engine::AnimatedProperty::ScaleY, scale);
            return c;
        };
        auto c = std::make_shared<engine::AnimatorController>();
        // Both clips last 0.6 seconds and start at scale 1. "Reward" dips to 0.85 and ends back at
        // 1, while "Full" peaks at 1.25 and ends slightly enlarged at 1.05. Idle has no clip of
        // its own.
        c->AddState("Idle", nullptr)
            .AddState(kRewardTrigger, clip(kRewardTrigger, engine::Curve({{0, 1}, {0.15f, 0.85f}, {0.35f, 1.12f}, {0.6f, 1}})))
            .AddState(kFullTrigger, clip(kFullTrigger, engine::Curve({{0, 1}, {0.25f, 1.25f}, {0.45f, 0.95f}, {0.6f, 1.05f}})));
        // Each name serves as trigger parameter, state and clip alike, so Trigger() needs just one
        // string. The way back to Idle lists no trigger.
        for (const char* trigger : {kRewardTrigger, kFullTrigger}) {
            c->AddParameter(trigger, engine::AnimatorParameterType::Trigger);
            c->AddTransition({"", trigger, {{trigger}}});
            c->AddTransition({trigger, "Idle", {}, true, 1});
        }
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

} // namespace

PiggyBankAnimatedButton* PiggyBankAnimatedButton::Build(engine::ui::RectTransform* parent, engine::Vector2 anchor,
                                                        engine::Vector2 position) {
    using B = UIBuilder;
    engine::ui::Button* button = B::AddButton("PiggyBankButton", parent, anchor, position, {220, 220}, {1, 0.62f, 0.76f, 1}, "");
    auto* rect = button->GetComponent<engine::ui::RectTransform>();
    B::AddImage(B::Stretch("Icon", rect, {24, 24}, {24, 24}), PiggyBankViews::kIconSprite, UIStyle::kWhite)->SetPreserveAspect(true);
    auto* animator = button->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(ButtonController());
    // Hidden before the component is added, so OnEnable waits for the screen to show the button,
    // by which time the animator and button below are set.
    button->gameObject()->SetActive(false);
    auto* piggy = button->gameObject()->AddComponent<PiggyBankAnimatedButton>();
    piggy->m_animator = animator;
    piggy->m_button = button;
    return piggy;
}

void PiggyBankAnimatedButton::Start() {
    if (engine::ui::Button* button = m_button.Get()) m_click = button->onClick().AddListener([this] { OnPressed(); });
}

void PiggyBankAnimatedButton::OnDestroy() { m_click.Reset(); }

void PiggyBankAnimatedButton::OnEnable() {
    // An enable while the bank is inactive returns before m_played is set, so a later enable can
    // still play the sequence. Once set, hiding and showing the button again does not repeat it.
    if (m_played || !PiggyBankController::IsActive()) return;
    m_played = true;
    StartRoutine(PlaySequence());
}

void PiggyBankAnimatedButton::OnPressed() { PiggyBankController::SpawnPiggyPopup(kOrigin); }

engine::Routine PiggyBankAnimatedButton::PlaySequence() {
    const PiggyBankController& piggy = PiggyBankController::instance();
    // Both flags are read before the first wait, so the branch and the final label follow the
    // state at that moment. Forcing replaces only these flags: the gain and the amounts still come
    // from the bank.
    const bool justFilled = m_forcePiggyState ? m_piggyJustFilled : piggy.justFilled();
    const bool full = m_forcePiggyState ? m_piggyFull : piggy.IsPiggyFull();
    co_await engine::Seconds(0.2f);
    const std::string gain = "+" + std::to_string(piggy.currentPiggyData().gainsPerBattle()) + "<sprite=3>";
    // A bank that was already full gets the short branch, with "FULL" after 0.8 seconds. One that
    // has just filled takes the other branch although it is full too, because its gain must be
    // shown first: with a gain of 50, "+50" and the sprite at 0.8 seconds, then "FULL" at 1.3.
    // While still filling, that last label is the amounts, such as "450/1000".
    if (full && !justFilled) {
        Trigger(kFullTrigger);
        co_await engine::Seconds(0.2f);
        Particles(m_pointsGainedParticles);
        co_await engine::Seconds(0.2f);
        Particles(m_piggyFullParticles);
        co_await engine::Seconds(0.2f);
        Label("FULL");
    } else {
        Trigger(kRewardTrigger);
        co_await engine::Seconds(0.2f);
        Particles(m_pointsGainedParticles);
        co_await engine::Seconds(0.2f);
        Particles(justFilled ? m_confettiParticles : m_starBurstParticles);
        co_await engine::Seconds(0.2f);
        Label(gain);
        co_await engine::Seconds(0.5f);
        Label(justFilled ? std::string("FULL") : PiggyBankViews::Amounts(piggy.currentPiggyData()));
    }
    m_finished = true;
}

void PiggyBankAnimatedButton::Trigger(const char* name) {
    if (engine::Animator* animator = m_animator.Get()) animator->SetTrigger(name);
}

void PiggyBankAnimatedButton::Particles(const std::string& templatePath) {
    if (templatePath.empty()) return;
    if (engine::GameObject* effect = engine::Resources::Instantiate(templatePath))
        effect->transform().SetParent(&gameObject()->transform(), false);
}

void PiggyBankAnimatedButton::Label(const std::string& text) {
    // Recorded before it is displayed, so labels() keeps the order of the calls. Without a rect
    // the text is placed at the zero position.
    m_labels.push_back(text);
    const auto* rect = GetComponent<engine::ui::RectTransform>();
    FadeOutUI::ShowText(text, rect ? rect->screenRect().center() : engine::Vector2{}, UISettings::FontMaterialId::Default, kLabelSize);
}

} // namespace Tarvik
