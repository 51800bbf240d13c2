/*
 * Shows a short-lived text or rectangle on the popup canvas. The ShowCurrency and ShowText calls
 * build a label and end in ShowContent, which creates an instance from the template and moves the
 * content into its container. From then on Update drives the rise, the fade and the removal from a
 * single age counter.
 */
#include "ui/widgets/FadeOutUI.h"

#include <algorithm>

#include "core/meta/MetagameInfo.h"
#include "core/util/U.h"
#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiUnits.h"
#include "ui/UIStyle.h"

namespace Tarvik {

// With icon index 3, an amount of 150 gives "+<sprite=3>150".
std::string FadeOutUI::CurrencyText(int amount, CurrencyType type) {
    const int icon = MetagameInfo::Instance()->GetCurrencyManager().GetTextIconIndex(type);
    return "+<sprite=" + std::to_string(icon) + ">" + std::to_string(amount);
}

engine::GameObject* FadeOutUI::ShowCurrency(int amount, CurrencyType type, engine::Vector2 screenPosition) {
    return ShowText(CurrencyText(amount, type), screenPosition, UISettings::FontMaterialId::CommonOutlineWhite,
                    kCurrencyFontSize);
}

engine::GameObject* FadeOutUI::ShowText(const std::string& text, UISettings::FontMaterialId fontMaterialId,
                                        float fontSize) {
    return ShowText(text, {0, 0}, fontMaterialId, fontSize);
}

engine::GameObject* FadeOutUI::ShowText(const std::string& text, engine::Vector2 screenPosition,
                                        UISettings::FontMaterialId fontMaterialId, float fontSize) {
    engine::ui::RectTransform* rect = engine::ui::RectTransform::Create("FadeOutText");
    auto* label = rect->gameObject()->AddComponent<engine::ui::Text>();
    label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    // The label must not catch clicks meant for the menu under it.
    label->SetRaycastTarget(false);
    UIStyle::ApplyLook(label, fontMaterialId);
    label->SetFontSize(fontSize);
    label->SetText(text);
    // As wide as the screen, so a long text never wraps.
    const engine::GameObject* canvasObject = engine::World::Get().Find(kPopupCanvasName);
    // A missing canvas is not reported here; ShowContent logs it through CreateFadeOutUI and
    // removes the label.
    const auto* canvas = canvasObject ? canvasObject->GetComponent<engine::ui::Canvas>() : nullptr;
    const float screenWidth = engine::ui::UiUnits::FromScreen({static_cast<float>(engine::ui::Screen::width()), 0}, canvas).x;
    rect->SetSizeDelta({screenWidth, fontSize * 1.6f});
    return ShowContent(rect, screenPosition);
}

engine::GameObject* FadeOutUI::CreateFadeOutUI() {
    engine::GameObject* canvas = engine::World::Get().Find(kPopupCanvasName);
    if (!canvas) {
        U::LogError(std::string("A gain text needs the scene object \"") + kPopupCanvasName + "\"; none is shown");
        return nullptr;
    }
    engine::GameObject* instance = engine::Resources::Instantiate(kTemplate);
    if (!instance) return nullptr;
    auto* rect = engine::ui::RectTransform::Require(instance);
    rect->SetParent(engine::ui::RectTransform::Require(canvas));
    // Stretched over the whole canvas with no offsets, and placed last among its siblings so that
    // it draws over them.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->transform().SetAsLastSibling();
    return instance;
}

// Takes over the content: whenever null is returned for a content that was given, that content has
// been destroyed and the caller must not use it again.
engine::GameObject* FadeOutUI::ShowContent(engine::ui::RectTransform* content, engine::Vector2 screenPosition) {
    if (!content) return nullptr;
    engine::GameObject* instance = CreateFadeOutUI();
    auto* fade = instance ? instance->GetComponent<FadeOutUI>() : nullptr;
    engine::ui::RectTransform* container = fade ? fade->container() : nullptr;
    // Reached without a canvas or template, and also when the instance has no FadeOutUI or no
    // container; only in the latter cases is there an instance to remove.
    if (!container) {
        if (instance) engine::Destroy(instance);
        engine::Destroy(content->gameObject());
        return nullptr;
    }
    content->SetParent(container, true);
    content->SetAnchors({0.5f, 0}, {0.5f, 0});
    content->SetAnchoredPosition({0, content->rect().height * 0.5f * content->transform().localScale().y});
    content->transform().SetLocalScale({1, 1});
    // Set last, so the requested point replaces the position given through the anchors above.
    content->transform().SetPosition(engine::ui::UiUnits::FromScreen(screenPosition, container));
    return instance;
}

void FadeOutUI::Update() {
    if (m_removed) return;
    m_age += engine::Time::deltaTime();
    if (engine::ui::RectTransform* container = m_container.Get()) {
        // Fast at first, then slowing: at 0.6 s half the time has passed, but the container is
        // already at 0.875 * 140 = 122.5 units.
        const float rise = engine::ApplyEase(engine::Ease::OutCubic, m_age / kRiseSeconds) * kRiseUnits;
        container->SetAnchoredPosition({0, rise});
    }
    const float fadeStart = kHoldSeconds;
    // Opaque up to 0.7 s, half faded at 1.0 s and gone at 1.3 s. The fade starts before the rise
    // ends at 1.2 s, so the two overlap.
    if (engine::ui::CanvasGroup* group = m_fade.Get())
        group->SetAlpha(1 - std::clamp((m_age - fadeStart) / kFadeSeconds, 0.0f, 1.0f));
    if (m_age >= fadeStart + kFadeSeconds) {
        // Keeps a later Update from asking for the removal again.
        m_removed = true;
        engine::Destroy(gameObject());
    }
}

} // namespace Tarvik
