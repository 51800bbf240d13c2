/*
 * Builds the object trees of two popups in code and registers each builder under its template
 * name. Both builders start from the frame of BuildFrame, put a message text and buttons on its
 * panel, then attach the popup component to the root and hand it the parts. Title and message stay
 * empty here; SimpleTextPopup::Setup fills them in once a popup is created.
 */
#include "ui/popups/PopupTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/popups/SimpleTextPopup.h"
#include "ui/popups/SimpleYesNoPopup.h"

namespace Tarvik {
namespace {
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using Look = UISettings::FontMaterialId;

engine::ui::Text* AddDescription(RectTransform* area) {
    // Between the ribbon and the buttons.
    auto* text = UIBuilder::AddText(UIBuilder::Stretch("Description", area, {70, 220}, {70, 110}), "",
                                    UIStyle::kBodySize, TextAnchor::MiddleCenter, Look::PopupPlainText);
    // The message is not known yet, so its size may vary between 28 and kBodySize: a long message
    // shrinks, but not below 28.
    text->SetAutoSize(true);
    text->SetAutoSizeRange(28, UIStyle::kBodySize);
    return text;
}

engine::GameObject* BuildTextPopup() {
    const PopupTemplates::Frame frame = PopupTemplates::BuildFrame(SimpleTextPopup::kTemplate);
    engine::ui::Text* description = AddDescription(frame.area);
    engine::ui::Button* ok =
        UIBuilder::AddButton("OkButton", frame.area, {0.5f, 0}, {0, 60}, {380, 140}, UIStyle::kConfirm, "OK");
    // The setters only store references. SimplePopup::Start reads them to wire the buttons and
    // check the area, so a button handed over after the start would stay unwired.
    auto* popup = frame.root->gameObject()->AddComponent<SimpleTextPopup>();
    popup->SetArea(frame.area);
    popup->SetCloseButton(frame.closeButton);
    popup->SetOkButton(ok);
    popup->SetLabels(frame.title, description);
    return frame.root->gameObject();
}

engine::GameObject* BuildYesNoPopup() {
    const PopupTemplates::Frame frame = PopupTemplates::BuildFrame(SimpleYesNoPopup::kTemplate);
    engine::ui::Text* description = AddDescription(frame.area);
    // Positions 400 apart with widths of 340 leave a gap of 60 between the two buttons.
    engine::ui::Button* yes =
        UIBuilder::AddButton("YesButton", frame.area, {0.5f, 0}, {-200, 60}, {340, 140}, UIStyle::kConfirm, "Yes");
    engine::ui::Button* no =
        UIBuilder::AddButton("NoButton", frame.area, {0.5f, 0}, {200, 60}, {340, 140}, UIStyle::kCancel, "No");
    // No ok button is set, so OkButton() gives null here, and yes and no do nothing until the
    // caller adds handlers to them.
    auto* popup = frame.root->gameObject()->AddComponent<SimpleYesNoPopup>();
    popup->SetArea(frame.area);
    popup->SetCloseButton(frame.closeButton);
    popup->SetLabels(frame.title, description);
    popup->SetYesNoButtons(yes, no);
    return frame.root->gameObject();
}
} // namespace

PopupTemplates::Frame PopupTemplates::BuildFrame(const std::string& name, engine::Vector2 panelSize) {
    Frame frame;
    frame.root = RectTransform::Create(name);
    // Anchors in opposite corners with a zero size delta make the root exactly as large as its
    // parent.
    frame.root->SetAnchors({0, 0}, {1, 1});
    frame.root->SetSizeDelta({0, 0});
    // The dim layer takes every press, so nothing behind the popup reacts to it.
    UIBuilder::AddImage(frame.root, "", UIStyle::kDim, true);
    frame.area = UIBuilder::Place("Area", frame.root, {0.5f, 0.5f}, {0, -20}, panelSize);
    UIBuilder::AddImage(frame.area, UIStyle::kPanelSprite, UIStyle::kPanel, true);
    // The ribbon is 180 narrower than the panel, so 700 for the default width of 880; a custom
    // panel must be wider than 180.
    RectTransform* ribbon = UIBuilder::Place("TitleRibbon", frame.area, {0.5f, 1}, {0, 56}, {panelSize.x - 180, 130});
    UIBuilder::AddImage(ribbon, UIStyle::kButtonSprite, UIStyle::kHeader);
    frame.title = UIBuilder::AddText(UIBuilder::Stretch("Title", ribbon, {24, 18}, {24, 6}), "", UIStyle::kHeadingSize,
                                     TextAnchor::MiddleCenter, Look::PopupTitle);
    frame.title->SetAutoSize(true);
    frame.title->SetAutoSizeRange(28, UIStyle::kHeadingSize);
    frame.closeButton = UIBuilder::AddCloseButton(frame.area, {1, 1}, {-18, -18});
    return frame;
}

// Has to run before the first popup is created: Instantiate finds a template by these names and
// gives null for an unknown one.
void PopupTemplates::Register() {
    engine::Resources::RegisterTemplate(SimpleTextPopup::kTemplate, BuildTextPopup);
    engine::Resources::RegisterTemplate(SimpleYesNoPopup::kTemplate, BuildYesNoPopup);
}

} // namespace Tarvik
