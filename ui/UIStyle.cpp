/*
 * Maps a font material id to a face colour, an outline colour and an outline width, and writes
 * that look to a label together with the shared font.
 */
#include "ui/UIStyle.h"

#include "engine/ui/Text.h"

namespace Tarvik {

UIStyle::TextLook UIStyle::Look(UISettings::FontMaterialId id) {
    using Id = UISettings::FontMaterialId;
    // The four ids that break, and a value outside the enum, reach the return after the switch:
    // white on an ink outline.
    switch (id) {
    case Id::BlueOutline: return {kWhite, {0.12f, 0.3f, 0.62f, 1}, kOutlineWidth};
    case Id::GreenOutline: return {kWhite, {0.16f, 0.45f, 0.14f, 1}, kOutlineWidth};
    case Id::PurpleOutline: return {kWhite, {0.33f, 0.16f, 0.55f, 1}, kOutlineWidth};
    case Id::RedOutline: return {kWhite, {0.6f, 0.13f, 0.12f, 1}, kOutlineWidth};
    case Id::GoldGradient: return {kGold, kInk, kOutlineWidth};
    case Id::PlainBrown: return {kBrown, kInk, 0};
    case Id::PlainWhite: return {kWhite, kInk, 0};
    case Id::PopupPlainText: return {kInk, kInk, 0};
    case Id::PopupTitle:
    case Id::ButtonOutlineWhite:
    case Id::CommonOutlineWhite:
    case Id::Default: break;
    }
    return {kWhite, kInk, kOutlineWidth};
}

// A null label is ignored. A plain look still sets its width of 0, which clears the outline an
// earlier look left.
void UIStyle::ApplyLook(engine::ui::Text* text, UISettings::FontMaterialId id) {
    if (!text) return;
    const TextLook look = Look(id);
    text->SetFont(kFont);
    text->SetColor(look.face);
    text->SetOutlineColor(look.outline);
    text->SetOutlineWidth(look.outlineWidth);
}

} // namespace Tarvik
