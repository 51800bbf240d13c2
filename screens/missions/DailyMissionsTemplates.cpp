/*
 * Builds in code the plate, the two popups and the menu button that the mission screens use. Each
 * builder creates the objects, collects references to the parts that change later in an Elements
 * struct and hands that to the component, which fills in the texts and states. The plate and
 * popups are registered by name and instantiated through Resources or SimplePopup, while the
 * button is built directly by DailyMissionsButton::Create. Texts left empty here are written by
 * the components at run time.
 */
#include "screens/missions/DailyMissionsTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/missions/DailyMissionAdsPopup.h"
#include "screens/missions/DailyMissionPlate.h"
#include "screens/missions/DailyMissionsPopup.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/widgets/AttentionMark.h"

namespace Tarvik {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using Look = UISettings::FontMaterialId;
using B = UIBuilder;

// The popup's column spacing follows from this height, since it reads each plate's own rectangle.
constexpr Vector2 kPlateSize{840, 250};
constexpr Color kLockedBack{0.8f, 0.76f, 0.84f, 1};
constexpr Color kTimerPlate{0.2f, 0.14f, 0.32f, 0.9f};

// Builds both faces of a plate, unlocked and locked, as siblings under one root. The component
// shows one of them and never creates parts itself.
engine::GameObject* BuildPlate() {
    RectTransform* root = B::Place("DailyMissionPlate", nullptr, {0.5f, 1}, {}, kPlateSize);
    DailyMissionPlate::Elements e;
    e.border = B::AddImage(root, UIStyle::kButtonSprite, UIStyle::kBrown);
    // The border is the root image showing around this inset one: 6 units on each side turn 840 by
    // 250 into 828 by 238.
    e.plateBack = B::AddImage(B::Stretch("Back", root, {6, 6}, {6, 6}), UIStyle::kButtonSprite, UIStyle::kPanelInset);

    RectTransform* unlocked = B::Stretch("Unlocked", root);
    e.unlockedContainer = unlocked->gameObject();
    // Text keeps clear of the plate's thick outline.
    engine::ui::Text* mission = B::AddText(B::Place("Mission", unlocked, {0, 1}, {84, -26}, {480, 110}), "", 44,
                                           TextAnchor::MiddleLeft, Look::PopupPlainText);
    // Descriptions differ in length, so the text may shrink from 44 down to 28 to stay in its box.
    mission->SetAutoSize(true);
    mission->SetAutoSizeRange(28, 44);
    e.missionText = mission;
    RectTransform* progress = B::Place("ProgressPlate", unlocked, {0, 0}, {76, 30}, {320, 78});
    e.progressPlate = B::AddImage(progress, UIStyle::kButtonSprite, UIStyle::kInk);
    e.progressText = B::AddText(B::Stretch("Progress", progress, {10, 6}, {10, 2}), "", 42, TextAnchor::MiddleCenter);
    engine::ui::Text* reward = B::AddText(B::Place("Reward", unlocked, {1, 1}, {-72, -24}, {190, 104}), "", 36,
                                          TextAnchor::MiddleCenter, Look::PopupPlainText);
    reward->SetAutoSize(true);
    reward->SetAutoSizeRange(22, 36);
    e.rewardText = reward;
    // Takes the same spot and size as the refresh area below. They never compete, as the plate
    // shows this one only when Completed and the other only when Collected.
    e.collectButton = B::AddButton("CollectButton", unlocked, {1, 0}, {-46, 28}, {220, 90}, UIStyle::kConfirm, "Collect");
    // The caption and both refresh buttons are its children, so hiding this one object hides them
    // all.
    RectTransform* adsPlate = B::Place("RefreshPlate", unlocked, {1, 0}, {-46, 28}, {220, 90});
    e.adsPlate = adsPlate->gameObject();
    // The video and currency buttons lie on top of each other; the plate's setup switches one on
    // and the other off.
    e.adsRefreshButton = B::AddButton("VideoRefreshButton", adsPlate, {0.5f, 0.5f}, {}, {220, 90}, UIStyle::kInfo, "Video");
    e.currencyRefreshButton = B::AddButton("CurrencyRefreshButton", adsPlate, {0.5f, 0.5f}, {}, {220, 90}, UIStyle::kAccent, "");
    // The button gets an empty caption and this separate text, which the plate keeps a reference
    // to so it can write the currency icon and price.
    e.currencyRefreshButtonText =
        B::AddText(B::Stretch("Price", e.currencyRefreshButton->GetComponent<RectTransform>(), {10, 6}, {10, 2}), "", 40,
                   TextAnchor::MiddleCenter);
    RectTransform* caption = B::Place("Caption", adsPlate, {0, 0.5f}, {-16, 0}, {170, 60});
    caption->SetPivot({1, 0.5f}); // left of the buttons
    B::AddText(caption, "New one:", 32, TextAnchor::MiddleRight, Look::PopupPlainText);

    // The same inset as the back image, so the border stays visible around a locked plate.
    RectTransform* locked = B::Stretch("Locked", root, {6, 6}, {6, 6});
    e.lockedContainer = locked->gameObject();
    B::AddImage(locked, UIStyle::kButtonSprite, kLockedBack);
    RectTransform* lock = B::Place("Lock", locked, {0, 0.5f}, {50, 0}, {110, 110});
    // With the pivot on its left edge the lock spans 50 to 160, which is why the hint beside it
    // starts at 180.
    lock->SetPivot({0, 0.5f});
    B::AddImage(lock, "Sprites/Icons/Lock", UIStyle::kWhite)->SetPreserveAspect(true);
    engine::ui::Text* hint = B::AddText(B::Stretch("Hint", locked, {180, 10}, {50, 10}), "", 44, TextAnchor::MiddleLeft, Look::PopupPlainText);
    hint->SetAutoSize(true);
    hint->SetAutoSizeRange(28, 44);
    e.lockedText = hint;
    // Starts hidden; SetupLocked or SetupUnlocked then sets both containers explicitly.
    locked->gameObject()->SetActive(false);

    e.adsCollectPopup = std::string(DailyMissionAdsPopup::kTemplate);
    // These repeat the colours the images were built with, so tinting an uncollected plate
    // restores its first look.
    e.uncollectedBackColor = UIStyle::kPanelInset;
    e.uncollectedBorderColor = UIStyle::kBrown;
    e.uncollectedProgressPlateColor = UIStyle::kInk;
    e.collectedBackColor = {0.8f, 0.93f, 0.76f, 1};
    e.collectedBorderColor = {0.24f, 0.55f, 0.22f, 1};
    e.collectedProgressPlateColor = {0.24f, 0.55f, 0.22f, 1};
    // The elements are moved away here, so every field has to be filled above this line.
    root->gameObject()->AddComponent<DailyMissionPlate>()->SetElements(std::move(e));
    return root->gameObject();
}

// Builds the framed popup with its countdown and an empty scroll list; the component adds the
// plates when it starts.
engine::GameObject* BuildMissionsPopup() {
    const PopupTemplates::Frame frame = PopupTemplates::BuildFrame(std::string(DailyMissionsPopup::kTemplate), {940, 1480});
    DailyMissionsPopup::Elements e;
    e.headerText = frame.title;
    RectTransform* timer = B::Place("Timer", frame.area, {0.5f, 1}, {0, -110}, {480, 76});
    B::AddImage(timer, UIStyle::kButtonSprite, kTimerPlate);
    B::AddText(B::Place("Icon", timer, {0, 0.5f}, {20, 0}, {70, 64}), "<sprite=4>", 44, TextAnchor::MiddleCenter);
    e.timerText = B::AddText(B::Stretch("Time", timer, {96, 6}, {20, 2}), "", 44, TextAnchor::MiddleCenter);
    // The whole countdown plate, kept apart from its text so that the popup can hide icon,
    // background and time together.
    e.timer = timer->gameObject();

    // The plates scroll under the countdown.
    RectTransform* view = B::Stretch("Missions", frame.area, {40, 40}, {40, 210});
    view->gameObject()->AddComponent<engine::ui::RectMask>();
    B::AddImage(view, "", {0, 0, 0, 0}, true);
    RectTransform* content = RectTransform::Create("Content", view);
    // Anchored along the top edge with a top pivot, the content takes the view's width and grows
    // downward. The plates' negative offsets depend on this.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    // The scrolled content is also the plate container, so each plate added extends the distance
    // that can be scrolled.
    e.container = content;
    // Has to match the name registered in RegisterTemplates, or the popup can create no plates.
    e.dailyMissionPlateTemplate = std::string(DailyMissionsTemplates::kPlateTemplate);

    auto* popup = frame.root->gameObject()->AddComponent<DailyMissionsPopup>();
    popup->SetArea(frame.area);
    popup->SetCloseButton(frame.closeButton);
    popup->SetElements(std::move(e));
    return frame.root->gameObject();
}

// Builds the choice between the plain and the multiplied reward as two columns, each with its own
// button beneath. The amounts and the button caption are left for the component to write.
engine::GameObject* BuildAdsPopup() {
    const PopupTemplates::Frame frame = PopupTemplates::BuildFrame(std::string(DailyMissionAdsPopup::kTemplate), {900, 980});
    DailyMissionAdsPopup::Elements e;
    e.adsTitleText = frame.title;
    e.timerText = B::AddText(B::Place("Timer", frame.area, {0.5f, 1}, {0, -110}, {700, 60}), "", UIStyle::kSmallSize,
                             TextAnchor::MiddleCenter, Look::PopupPlainText);
    // Makes one reward box and returns its icon and amount text. Only the name, the side and the
    // icon's sprite and size differ between the two calls; 360 wide boxes centred at -200 and 200
    // leave 40 units between them.
    const auto column = [&](const char* name, float x, const std::string& sprite, float size) {
        RectTransform* box = B::Place(name, frame.area, {0.5f, 1}, {x, -200}, {360, 420});
        B::AddImage(box, UIStyle::kButtonSprite, UIStyle::kPanelInset);
        RectTransform* icon = B::Place("Icon", box, {0.5f, 1}, {0, -30}, {size, size});
        engine::ui::Image* image = B::AddImage(icon, sprite, UIStyle::kWhite);
        image->SetPreserveAspect(true);
        engine::ui::Text* text = B::AddText(B::Place("Amount", box, {0.5f, 0}, {0, 30}, {330, 100}), "", 56, TextAnchor::MiddleCenter,
                                            Look::PopupPlainText);
        return std::pair{image, text};
    };
    // The coin is only a starting picture; the table below lists the sprites for each currency.
    const auto [usualImage, usualText] = column("Plain", -200, "Sprites/Icons/Coin", 200);
    const auto [adsImage, adsText] = column("Multiplied", 200, "Sprites/Icons/Coin", 260);
    e.usualRewardImage = usualImage;
    e.rewardText = usualText;
    e.adsRewardImage = adsImage;
    e.adsRewardText = adsText;
    // One row per currency, with the plain sprite first and the multiplied one second. Both are
    // the same here, so the columns differ in icon size, 200 against 260. A new reward currency
    // needs its own row.
    e.rewardImages = {{CurrencyType::Soft, "Sprites/Icons/Coin", "Sprites/Icons/Coin"},
                      {CurrencyType::Hard, "Sprites/Icons/Gem", "Sprites/Icons/Gem"},
                      {CurrencyType::QuogPoints, "Sprites/Icons/QuogPoints", "Sprites/Icons/QuogPoints"}};
    // The buttons share the columns' x positions and width, so each stands under the reward it
    // gives.
    e.claimButton = B::AddButton("ClaimButton", frame.area, {0.5f, 0}, {-200, 70}, {360, 140}, UIStyle::kConfirm, "Claim");
    e.adsButton = B::AddButton("AdsButton", frame.area, {0.5f, 0}, {200, 70}, {360, 140}, UIStyle::kInfo, "");
    e.adsButtonText = B::AddText(B::Stretch("Caption", e.adsButton->GetComponent<RectTransform>(), {16, 10}, {16, 4}), "",
                                 UIStyle::kBodySize, TextAnchor::MiddleCenter, Look::ButtonOutlineWhite);
    auto* popup = frame.root->gameObject()->AddComponent<DailyMissionAdsPopup>();
    popup->SetArea(frame.area);
    popup->SetCloseButton(frame.closeButton);
    popup->SetElements(std::move(e));
    return frame.root->gameObject();
}

} // namespace

// Has to run before any of these screens is instantiated by name. The popups' names come from
// their own constants, the same ones used by the code that opens them.
void DailyMissionsTemplates::RegisterTemplates() {
    engine::Resources::RegisterTemplate(std::string(kPlateTemplate), BuildPlate);
    engine::Resources::RegisterTemplate(std::string(DailyMissionsPopup::kTemplate), BuildMissionsPopup);
    engine::Resources::RegisterTemplate(std::string(DailyMissionAdsPopup::kTemplate), BuildAdsPopup);
}

// Returns the visible parts only. The popup container and template name are not part of the look
// and are added by Create.
DailyMissionsButton::Elements DailyMissionsTemplates::BuildButton(RectTransform* parent, Vector2 anchor, Vector2 position) {
    DailyMissionsButton::Elements e;
    e.button = B::AddButton("DailyMissionsButton", parent, anchor, position, {200, 200}, UIStyle::kGold, "");
    auto* rect = e.button->GetComponent<RectTransform>();
    // In a 200 by 200 button the insets leave 120 by 116 for the star, with the lower 60 kept free
    // for the caption. The star keeps its proportions inside that box.
    RectTransform* icon = B::Stretch("Icon", rect, {40, 60}, {40, 24});
    B::AddImage(icon, UIStyle::kStarSprite, UIStyle::kWhite)->SetPreserveAspect(true);
    B::AddText(B::Place("Caption", rect, {0.5f, 0}, {0, 8}, {190, 50}), "Missions", UIStyle::kSmallSize, TextAnchor::MiddleCenter);
    // On a dark strip under the button, flush with its right edge (the screen's edge side), so
    // it reads over the world cards.
    RectTransform* strip = B::Place("ResetTimerPlate", rect, {1, 0}, {0, -66}, {320, 60});
    B::AddImage(strip, UIStyle::kButtonSprite, kTimerPlate);
    engine::ui::Text* timer = B::AddText(B::Stretch("ResetTimer", strip, {14, 6}, {14, 2}), "", 32, TextAnchor::MiddleCenter);
    timer->SetAutoSize(true);
    timer->SetAutoSizeRange(22, 32);
    e.resetTimer = timer;
    // Shifted 24 units outward from the top right corner, so the badge overhangs the button.
    RectTransform* badge = B::Place("MissionsBadge", rect, {1, 1}, {24, 24}, {100, 84});
    RectTransform* plate = B::Stretch("Badge", badge);
    B::AddImage(plate, UIStyle::kButtonSprite, UIStyle::kCancel);
    engine::ui::Text* count = B::AddText(B::Stretch("Text", plate, {6, 10}, {6, 2}), "", 48, TextAnchor::MiddleCenter);
    auto* mark = badge->gameObject()->AddComponent<AttentionMark>();
    // The mark sits on the outer object and is handed the inner plate and the count text as its
    // parts.
    mark->SetParts(plate->gameObject(), count);
    e.attentionMark = mark;
    return e;
}

} // namespace Tarvik
