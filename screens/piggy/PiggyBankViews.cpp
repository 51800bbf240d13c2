/*
 * Creates the widgets that the piggy bank screens share and formats the bank's amounts. The
 * builders only lay things out and return the parts that change, leaving their texts empty, so the
 * caller must fill them and keep them up to date.
 */
#include "screens/piggy/PiggyBankViews.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"

namespace Tarvik::PiggyBankViews {
namespace {
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using B = UIBuilder;

constexpr engine::Color kTrack{0.25f, 0.2f, 0.33f, 1};
constexpr engine::Color kFill{1, 0.55f, 0.72f, 1};
constexpr engine::Color kPlate{0.2f, 0.14f, 0.32f, 0.9f};
} // namespace

// Prints both numbers as they are, without clamping or shortening.
std::string Amounts(const PiggyBankController::CurrentPiggyData& bank) {
    return std::to_string(bank.currencyProgress) + "/" + std::to_string(bank.capacity());
}

Bar AddBar(RectTransform* parent, engine::Vector2 size) {
    RectTransform* barRect = B::Place("ProgressBar", parent, {0.5f, 0}, {0, 0}, size);
    B::AddImage(barRect, UIStyle::kButtonSprite, kTrack);
    // The fill sits in an area inset by 8 on each side, so the track stays visible as a border
    // even when the bar is full.
    RectTransform* fill = B::Stretch("Fill", B::Stretch("FillArea", barRect, {8, 8}, {8, 8}));
    B::AddImage(fill, UIStyle::kButtonSprite, kFill);
    auto* slider = barRect->gameObject()->AddComponent<engine::ui::Slider>();
    slider->SetFillRect(fill);
    slider->SetInteractable(false);
    slider->SetTransition(engine::ui::Selectable::Transition::None);
    // Added after the fill so that it lies over it. The font follows the bar's height: a height of
    // 90 gives size 54.
    auto* text = B::AddText(B::Stretch("Amounts", barRect, {10, 6}, {10, 2}), "", size.y * 0.6f, TextAnchor::MiddleCenter);
    return {slider, text};
}

engine::ui::Text* AddTimerPlate(RectTransform* plate) {
    B::AddImage(plate, UIStyle::kButtonSprite, kPlate);
    B::AddImage(B::Place("Icon", plate, {0, 0.5f}, {14, 0}, {56, 56}), "Sprites/Icons/Timer", UIStyle::kWhite)->SetPreserveAspect(true);
    // The left inset of 76 clears the icon, which starts at 14 and is 56 wide, so it ends at 70.
    engine::ui::Text* text = B::AddText(B::Stretch("Text", plate, {76, 6}, {14, 2}), "", 44, TextAnchor::MiddleCenter);
    // "23h 59m" fits on one line of the smallest plate.
    text->SetAutoSize(true);
    text->SetAutoSizeRange(24, 44);
    return text;
}

} // namespace Tarvik::PiggyBankViews
