/*
 * Builds small UI objects in code and hands their builder functions, not finished objects, to
 * engine::Resources under template paths. Each builder makes a root without a parent, hangs its
 * rectangles under it through UIBuilder, gives the root its component and returns the root's game
 * object. Components that drive child parts receive them before the object is returned.
 */
#include "ui/UITemplates.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/tabs/ButtonTab.h"
#include "ui/tabs/NavigationTab.h"
#include "ui/widgets/AttentionMark.h"
#include "ui/widgets/FadeOutUI.h"
#include "ui/widgets/RarityStars.h"

namespace Tarvik {
namespace {
using engine::ui::RectTransform;

engine::GameObject* BuildFadeOutUI() {
    RectTransform* root = RectTransform::Create("FadeOutUI");
    // Anchors on opposite corners with no extra size make the root cover whatever parent it is
    // given later.
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    RectTransform* container = UIBuilder::Stretch("Container", root);
    auto* group = container->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    // A gain text never takes a press meant for what is under it.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    root->gameObject()->AddComponent<FadeOutUI>()->SetContainer(container, group);
    return root->gameObject();
}

// A tab: a back plate between a light top edge and a dark bottom lip.
engine::GameObject* BuildTab(const char* name) {
    // The insets are (left, bottom) and (right, top). On this 250 x 120 root the face is 242 wide;
    // the back starts 12 units up, so the lowest 12 units of the bottom edge stay uncovered, and
    // the top edge is a strip from 86 to 110.
    RectTransform* root = UIBuilder::Place(name, nullptr, {0.5f, 0.5f}, {}, {250, 120});
    RectTransform* face = UIBuilder::Stretch("Face", root, {4, 0}, {4, 0});
    auto* bottom = UIBuilder::AddImage(UIBuilder::Stretch("BottomEdge", face, {0, 0}, {0, 10}), UIStyle::kButtonSprite,
                                       UIStyle::kWhite, true);
    auto* back = UIBuilder::AddImage(UIBuilder::Stretch("Back", face, {0, 12}, {0, 0}), UIStyle::kButtonSprite,
                                     UIStyle::kWhite, true);
    auto* top = UIBuilder::AddImage(UIBuilder::Stretch("TopEdge", face, {22, 86}, {22, 10}), "", UIStyle::kWhite);
    auto* text = UIBuilder::AddText(UIBuilder::Stretch("Caption", face, {10, 16}, {10, 6}), "", UIStyle::kSmallSize + 6,
                                    engine::ui::TextAnchor::MiddleCenter, UISettings::FontMaterialId::ButtonOutlineWhite);
    // The caption is sized to fit between 20 and 42 units, so a long one shrinks before it
    // outgrows the tab.
    text->SetAutoSize(true);
    text->SetAutoSizeRange(20, UIStyle::kSmallSize + 6);
    auto* button = root->gameObject()->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(back);
    auto* tab = root->gameObject()->AddComponent<ButtonTab>();
    // The parts go in before Unselect, so a new tab starts from the unselected state.
    tab->SetParts(text, top, back, bottom, button);
    tab->Unselect();
    return root->gameObject();
}

// The 100 x 100 size is only a start: the carousel resizes and scales each slot. It also looks up
// this Button to hear clicks, so a holder without one would not select its card.
engine::GameObject* BuildItemHolder() {
    RectTransform* root = UIBuilder::Place("ItemHolder", nullptr, {0.5f, 0.5f}, {}, {100, 100});
    // Clear, yet it takes the press that selects its card.
    UIBuilder::AddImage(root, "", {1, 1, 1, 0}, true);
    auto* button = root->gameObject()->AddComponent<engine::ui::Button>();
    button->SetTransition(engine::ui::Selectable::Transition::None);
    return root->gameObject();
}

// The component sits on the root and the badge is its child, so hiding the badge leaves the
// component's own object active.
engine::GameObject* BuildAttentionMark() {
    RectTransform* root = UIBuilder::Place("AttentionMark", nullptr, {0.5f, 0.5f}, {}, {76, 76});
    RectTransform* badge = UIBuilder::Stretch("Badge", root);
    UIBuilder::AddImage(badge, UIStyle::kButtonSprite, UIStyle::kCancel);
    auto* text = UIBuilder::AddText(UIBuilder::Stretch("Mark", badge, {4, 10}, {4, 2}), "", UIStyle::kSmallSize + 4,
                                    engine::ui::TextAnchor::MiddleCenter);
    text->SetAutoSize(true);
    text->SetAutoSizeRange(16, UIStyle::kSmallSize + 4);
    root->gameObject()->AddComponent<AttentionMark>()->SetParts(badge->gameObject(), text);
    return root->gameObject();
}

engine::GameObject* BuildRarityStars() {
    constexpr int kStars = 5;
    constexpr float kStar = 56, kGap = 4;
    // Five stars of 56 with four gaps of 4 make the row 296 wide.
    RectTransform* root = UIBuilder::Place("RarityStars", nullptr, {0.5f, 0.5f}, {}, {kStars * kStar + (kStars - 1) * kGap, kStar});
    // The shown stars sit together in the middle of the row.
    auto* row = root->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->SetSpacing(kGap);
    row->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    // Neither sizing nor stretching the children keeps every star at 56 x 56 and the gaps at 4.
    // Three shown stars take 176 units, leaving 60 free on each side.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    std::vector<engine::Ref<engine::GameObject>> stars;
    for (int i = 0; i < kStars; ++i) {
        RectTransform* star = UIBuilder::Place("Star" + std::to_string(i), root, {0, 0.5f}, {}, {kStar, kStar});
        UIBuilder::AddImage(star, UIStyle::kStarSprite, UIStyle::kWhite)->SetPreserveAspect(true);
        // Kept in creation order, so the list index matches the star's place in the row.
        stars.emplace_back(star->gameObject());
    }
    root->gameObject()->AddComponent<RarityStars>()->SetStars(std::move(stars));
    return root->gameObject();
}
} // namespace

void UITemplates::RegisterAll() {
    PopupTemplates::Register();
    engine::Resources::RegisterTemplate(FadeOutUI::kTemplate, BuildFadeOutUI);
    // BuildTab needs a name, so a lambda without captures supplies it; the three tabs differ only
    // in that name.
    engine::Resources::RegisterTemplate(NavigationTab::kLeftTabTemplate, [] { return BuildTab("LeftTab"); });
    engine::Resources::RegisterTemplate(NavigationTab::kMiddleTabTemplate, [] { return BuildTab("MiddleTab"); });
    engine::Resources::RegisterTemplate(NavigationTab::kRightTabTemplate, [] { return BuildTab("RightTab"); });
    engine::Resources::RegisterTemplate(kCarouselItemHolder, BuildItemHolder);
    engine::Resources::RegisterTemplate(AttentionMark::kTemplate, BuildAttentionMark);
    engine::Resources::RegisterTemplate(RarityStars::kTemplate, BuildRarityStars);
}

} // namespace Tarvik
