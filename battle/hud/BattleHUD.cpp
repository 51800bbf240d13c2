/*
 * Builds the battle's whole interface in code. Build registers the templates, creates the canvas
 * with its background, safe area and panels, and at the end hands the pieces to a GUIManager,
 * which it returns. Small helpers place rectangles and add images and labels to them. The template
 * builders make objects without a parent, while the other builders attach their piece to a given
 * one. Whether a press stops at an element or passes through depends on the raycast flag given to
 * its image.
 */
#include "battle/hud/BattleHUD.h"

#include <string>

#include "battle/hud/FadingFloatingText.h"
#include "battle/hud/GUIManager.h"
#include "battle/hud/HUDSafeArea.h"
#include "battle/hud/InOutHUDTransition.h"
#include "battle/hud/ManaBar.h"
#include "battle/hud/PauseGamePopup.h"
#include "battle/hud/ShakeHUDTransition.h"
#include "battle/hud/SpellButton.h"
#include "battle/hud/SpellsPanel.h"
#include "battle/hud/UnitCounter.h"
#include "battle/hud/UnitCountersPanel.h"
#include "battle/suddendeath/SuddenDeathTimer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvik {
namespace {
using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;

// The bold face the text renderer has.
constexpr const char* kBold = engine::Text::kBoldFont;
constexpr const char* kButtonSprite = "Sprites/UI/Button";
constexpr const char* kPanelSprite = "Sprites/UI/Panel";
constexpr const char* kBarFrameSprite = "Sprites/UI/ManaBarFrame";
constexpr const char* kBarFillSprite = "Sprites/UI/ManaBarFill";
constexpr Color kInk{0.12f, 0.08f, 0.2f, 1};
constexpr Color kManaViolet{0.62f, 0.38f, 0.95f, 1};

// A rectangle anchored at one point of its parent, pivoted on the same point.
RectTransform* Place(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors(anchor, anchor);
    // With the pivot on the anchor, the position is the distance from that point of the parent.
    // Anchor {1, 1} with {-28, -28} puts the top right corner 28 units in from the parent's.
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// A rectangle covering its parent, less the insets (left, bottom) and (right, top).
RectTransform* Stretch(const std::string& name, RectTransform* parent, Vector2 insetMin = {}, Vector2 insetMax = {}) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin(insetMin);
    // Insets count inward, but the offset of the top right corner counts outward, hence the sign
    // change: {18, 19} becomes {-18, -19}. Negative insets make the rectangle larger than its
    // parent.
    rect->SetOffsetMax(-insetMax);
    return rect;
}

engine::ui::Image* AddImage(RectTransform* rect, const std::string& sprite, Color color, bool raycast = false) {
    auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    // Off by default, so decoration does not swallow presses meant for what lies behind it.
    image->SetRaycastTarget(raycast);
    return image;
}

engine::ui::Text* AddText(RectTransform* rect, const std::string& text, float size, engine::ui::TextAnchor alignment,
                          Color color = {1, 1, 1, 1}, float outline = 0, Color outlineColor = kInk) {
    auto* label = rect->gameObject()->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFont(kBold);
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetColor(color);
    label->SetOutlineWidth(outline);
    label->SetOutlineColor(outlineColor);
    // A label never takes presses, so one on a button's text reaches the button's image.
    label->SetRaycastTarget(false);
    return label;
}

engine::ui::Image* Filled(engine::ui::Image* image) {
    image->SetType(engine::ui::ImageType::Filled);
    image->SetFillMethod(engine::ui::FillMethod::Horizontal);
    image->SetFillOrigin(0);
    // The bar starts empty and shows nothing until its owner sets an amount.
    image->SetFillAmount(0);
    return image;
}

// ---- templates ----

engine::GameObject* BuildUnitCounter() {
    RectTransform* root = Place("UnitCounter", nullptr, {0, 1}, {}, {400, 74});
    // The count sits on a plate in the side's darker colour, the progress bar beside it.
    AddImage(Stretch("Frame", root, {70, 4}, {0, 4}), kBarFrameSprite, {1, 1, 1, 1});
    // The left inset of 112 equals the plate's width, so the bar begins where the plate ends. Of
    // the root's 400 by 74 this leaves a track of 270 by 36.
    RectTransform* track = Stretch("Track", root, {112, 19}, {18, 19});
    auto* fill = Filled(AddImage(Stretch("Fill", track), "", {1, 1, 1, 1}));
    RectTransform* shadowRect = RectTransform::Create("FillShadow", track);
    // The shadow covers the lower 40 percent of the track, 14.4 of its 36 units. With a zero size
    // delta the anchors alone decide its area.
    shadowRect->SetAnchors({0, 0}, {1, 0.4f});
    shadowRect->SetSizeDelta({0, 0});
    auto* fillShadow = Filled(AddImage(shadowRect, "", {0.7f, 0.7f, 0.7f, 1}));
    RectTransform* plate = Place("Plate", root, {0, 0.5f}, {0, 0}, {112, 74});
    plate->SetPivot({0, 0.5f});
    auto* plateImage = AddImage(plate, kButtonSprite, {0.7f, 0.7f, 0.7f, 1});
    auto* text = AddText(Stretch("Count", plate, {0, 8}, {0, 0}), "0", 44, engine::ui::TextAnchor::MiddleCenter,
                         {1, 1, 1, 1}, 4);
    root->gameObject()->AddComponent<InOutHUDTransition>();
    auto* counter = root->gameObject()->AddComponent<UnitCounter>();
    // The shadow and the plate start in the same grey and go in together as a group, apart from
    // the white fill.
    counter->SetParts(text, fill, {fillShadow, plateImage});
    return root->gameObject();
}

// The negative size has no sensible extent while both anchors sit on one point. It becomes a
// margin once the anchors are spread over the node's share: a share of 100 by 40 leaves 94 by 38.
engine::GameObject* BuildManaBarNode() {
    // The template's size is the node's margin inside its share of the bar.
    RectTransform* root = Place("ManaBarNode", nullptr, {0.5f, 0.5f}, {}, {-6, -2});
    // The dim slot lies behind the fill and has the same shape, so an empty node still shows its
    // place in the bar.
    AddImage(Stretch("Slot", root), kBarFillSprite, {0.25f, 0.2f, 0.35f, 0.55f});
    auto* fill = Filled(AddImage(Stretch("Fill", root), kBarFillSprite, {1, 1, 1, 1}));
    root->gameObject()->AddComponent<ManaBarNode>()->SetFillBar(fill);
    return root->gameObject();
}

engine::GameObject* BuildSpellButton() {
    RectTransform* root = Place("SpellButton", nullptr, {0.5f, 0.5f}, {}, {196, 196});
    // Negative insets let the border stand out 11 units on every side, 218 units across against
    // the button's 196.
    RectTransform* border = Stretch("Highlight", root, {-11, -11}, {-11, -11});
    AddImage(border, kButtonSprite, {1, 0.82f, 0.2f, 1});
    // This is the only part that takes presses, and the Button below uses it as its target
    // graphic.
    auto* background = AddImage(Stretch("Background", root), kButtonSprite, {1, 1, 1, 1}, true);
    // The inset is larger at the bottom, 30 against 12, to leave room for the cost badge, which
    // reaches from 22 below the button's lower edge to 34 above it.
    auto* icon = AddImage(Stretch("Icon", root, {20, 30}, {20, 12}), "", {1, 1, 1, 1});
    icon->SetPreserveAspect(true);
    RectTransform* badge = Place("Cost", root, {0.5f, 0}, {0, -22}, {124, 56});
    badge->SetPivot({0.5f, 0});
    AddImage(Stretch("Plate", badge), kButtonSprite, {0.2f, 0.14f, 0.32f, 1});
    AddImage(Place("ManaIcon", badge, {0, 0.5f}, {14, 0}, {40, 26}), kBarFillSprite, {1, 1, 1, 1});
    // The left inset of 54 is where the mana icon ends, 14 + 40, so the number is centred in the
    // space beside it.
    auto* cost = AddText(Stretch("Amount", badge, {54, 0}, {10, 2}), "0", 40, engine::ui::TextAnchor::MiddleCenter,
                         {1, 1, 1, 1}, 2);
    auto* events = root->gameObject()->AddComponent<engine::ui::Button>();
    events->SetTargetGraphic(background);
    auto* button = root->gameObject()->AddComponent<SpellButton>();
    // The border goes in as a whole object and not as an image, unlike the icon.
    button->SetParts(events, icon, cost, border->gameObject());
    return root->gameObject();
}

engine::ui::Button* MenuButton(const std::string& name, RectTransform* parent, float y, Color tint, const std::string& label) {
    RectTransform* rect = Place(name, parent, {0.5f, 0.5f}, {0, y}, {500, 150});
    auto* image = AddImage(rect, kButtonSprite, tint, true);
    // The bottom inset of 8 lifts the centre of the text by 4 units.
    AddText(Stretch("Label", rect, {0, 8}, {0, 0}), label, 64, engine::ui::TextAnchor::MiddleCenter, {1, 1, 1, 1}, 5);
    auto* button = rect->gameObject()->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    return button;
}

engine::GameObject* BuildPauseGamePopup() {
    // Without a parent yet, the root is set to stretch, so the popup covers whatever parent it is
    // given later.
    RectTransform* root = Stretch(PauseGamePopup::kTemplate, nullptr);
    // The dim layer takes every press, so nothing behind the menu reacts.
    AddImage(root, "", {0.02f, 0.01f, 0.06f, 0.6f}, true);
    RectTransform* panel = Place("Panel", root, {0.5f, 0.5f}, {}, {680, 560});
    panel->SetPivot({0.5f, 0.5f});
    // The panel takes presses as well, so one that misses both buttons ends here.
    AddImage(panel, kPanelSprite, {1, 1, 1, 1}, true);
    // At 150 units high the buttons cover 20 to 170 and -180 to -30 around the panel's centre.
    // That leaves a gap of 50 and stays inside the panel's 280 either way.
    auto* resume = MenuButton("Continue", panel, 95, {0.42f, 0.8f, 0.35f, 1}, "continue");
    auto* forfeit = MenuButton("Forfeit", panel, -105, {0.92f, 0.38f, 0.33f, 1}, "forfeit");
    root->gameObject()->AddComponent<PauseGamePopup>()->SetButtons(resume, forfeit);
    return root->gameObject();
}

// ---- the HUD's pieces ----

engine::ui::Button* BuildPauseButton(RectTransform* parent) {
    RectTransform* rect = Place("PauseButton", parent, {1, 1}, {-28, -28}, {118, 118});
    auto* image = AddImage(rect, kButtonSprite, {1, 0.84f, 0.36f, 1}, true);
    // The bars are 20 wide with centres at -15 and 15, which leaves a gap of 10 between them. They
    // take no presses, so the whole button stays one target.
    AddImage(Place("BarLeft", rect, {0.5f, 0.5f}, {-15, 6}, {20, 52}), "", kInk)->rectTransform()->SetPivot({0.5f, 0.5f});
    AddImage(Place("BarRight", rect, {0.5f, 0.5f}, {15, 6}, {20, 52}), "", kInk)->rectTransform()->SetPivot({0.5f, 0.5f});
    auto* button = rect->gameObject()->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    return button;
}

// The sudden-death countdown at the top centre, between the counters and the pause button. The
// countdown lives on this object, so when it removes itself (sudden death off, a tutorial)
// nothing of it stays on screen.
SuddenDeathTimer* BuildSuddenDeathCountdown(RectTransform* parent) {
    // Narrow enough to clear the counters' bars on the left.
    RectTransform* rect = Place("SuddenDeathTimer", parent, {0.5f, 1}, {0, -28}, {200, 90});
    // The plate is not a raycast target, so the countdown does not block presses in its area.
    AddImage(rect, kButtonSprite, {0.2f, 0.14f, 0.32f, 0.85f});
    // The first text comes from the timer's own formatter, so the label has its final form before
    // the countdown first writes to it.
    auto* text = AddText(Stretch("Time", rect, {0, 8}, {0, 0}), SuddenDeathTimer::FormatTime(0), 52,
                         engine::ui::TextAnchor::MiddleCenter, {1, 1, 1, 1}, 4);
    auto* timer = rect->gameObject()->AddComponent<SuddenDeathTimer>();
    timer->SetTimerText(text);
    return timer;
}

ManaBar* BuildManaBar(RectTransform* parent) {
    RectTransform* rect = RectTransform::Create("ManaBar", parent);
    // The anchors span the parent's top edge, so the width follows the parent: a size of -56
    // leaves 28 units free on each side, while the height is a fixed 86.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, -18});
    rect->SetSizeDelta({-56, 86});
    AddImage(Stretch("Frame", rect, {40, 0}, {0, 0}), kBarFrameSprite, {1, 1, 1, 1});
    // The left inset of 128 clears the 116 wide badge by 12 units, and the nodes get 86 - 2 * 19 =
    // 48 units of height.
    RectTransform* nodes = Stretch("Nodes", rect, {128, 19}, {34, 19});
    // Taller than the bar, the badge stands out 15 units above and below it and covers the frame's
    // left end, which starts at 40.
    RectTransform* badge = Place("ManaBadge", rect, {0, 0.5f}, {0, 0}, {116, 116});
    badge->SetPivot({0, 0.5f});
    AddImage(badge, kButtonSprite, kManaViolet);
    auto* text = AddText(Stretch("Mana", badge, {0, 10}, {0, 0}), "0", 64, engine::ui::TextAnchor::MiddleCenter,
                         {1, 1, 1, 1}, 4);
    // The shake sits on the bar's root, above the frame, nodes and badge in the hierarchy.
    rect->gameObject()->AddComponent<ShakeHUDTransition>();
    auto* bar = rect->gameObject()->AddComponent<ManaBar>();
    // The nodes rectangle is still empty here. Only the container and the mana label are handed
    // over, and no node is created in this function.
    bar->SetParts(nodes, text);
    return bar;
}
} // namespace

// What gets registered are the builder functions, not finished objects, under names that belong to
// the classes using them. Build calls this first on every run, so the same names are registered
// again for each HUD.
void BattleHUD::RegisterTemplates() {
    engine::Resources::RegisterTemplate(UnitCountersPanel::kUnitCounterTemplate, BuildUnitCounter);
    engine::Resources::RegisterTemplate(ManaBar::kManaBarNodeTemplate, BuildManaBarNode);
    engine::Resources::RegisterTemplate(SpellsPanel::kSpellCardTemplate, BuildSpellButton);
    engine::Resources::RegisterTemplate(PauseGamePopup::kTemplate, BuildPauseGamePopup);
    FadingFloatingText::RegisterTemplate();
}

GUIManager* BattleHUD::Build() {
    RegisterTemplates();
    engine::GameObject* go = engine::GameObject::Create("BattleHUD");
    go->SetTag("GameCanvas");
    auto* canvas = go->AddComponent<engine::ui::Canvas>();
    canvas->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
    // A value of 0.5 weighs the width and the height of the reference resolution equally when the
    // canvas is scaled.
    canvas->SetMatchWidthOrHeight(0.5f);
    RectTransform* root = canvas->rectTransform();

    // Presses that reach the empty background belong to the camera.
    RectTransform* background = Stretch("Background", root);
    // Alpha 0 makes the image invisible, but as a raycast target it still receives presses.
    AddImage(background, "", {0, 0, 0, 0}, true);
    background->gameObject()->AddComponent<HUDBackground>();

    // The background hangs on the root to cover the whole screen, while the controls go under this
    // rectangle to stay within the safe area.
    RectTransform* safe = RectTransform::Create("SafeArea", root);
    safe->gameObject()->AddComponent<HUDSafeArea>();

    // The width matches the 400 units of the unit counter template.
    RectTransform* counters = Place("UnitCountersPanel", safe, {0, 1}, {28, -28}, {400, 0});
    auto* countersPanel = counters->gameObject()->AddComponent<UnitCountersPanel>();

    engine::ui::Button* pause = BuildPauseButton(safe);
    // The returned timer is not kept, since it is not among the elements given to the GUIManager.
    BuildSuddenDeathCountdown(safe);
    // The pause button ends 28 + 118 = 146 units below the top, so this line starts 10 units under
    // it.
    RectTransform* fps = Place("FPS", safe, {1, 1}, {-30, -156}, {360, 40});
    AddText(fps, "", 28, engine::ui::TextAnchor::MiddleRight, {1, 1, 1, 0.85f}, 2);

    RectTransform* bottom = RectTransform::Create("BottomContainer", safe);
    // The container spans the full width and grows up from the bottom edge by a fixed height.
    bottom->SetAnchors({0, 0}, {1, 0});
    bottom->SetPivot({0.5f, 0});
    bottom->SetAnchoredPosition({0, 0});
    bottom->SetSizeDelta({0, kBottomContainerHeight});
    // Reaches on below the safe area down to the screen's edge.
    AddImage(Stretch("Backdrop", bottom, {0, -400}, {0, 0}), "", {0.07f, 0.05f, 0.13f, 0.55f}, true);
    ManaBar* manaBar = BuildManaBar(bottom);
    // Raised by 52, the panel leaves room for the cost badges, which hang 22 units below the
    // buttons.
    RectTransform* spells = Place("SpellsPanel", bottom, {0.5f, 0}, {0, 52}, {1000, 196});
    auto* spellsPanel = spells->gameObject()->AddComponent<SpellsPanel>();
    // Placed on the container, the transition has the backdrop, mana bar and spells all beneath
    // it, so they move as one.
    auto* slide = bottom->gameObject()->AddComponent<InOutHUDTransition>();

    auto* gui = go->AddComponent<GUIManager>();
    GUIManager::Elements elements;
    elements.unitCountersPanel = countersPanel;
    elements.manaBar = manaBar;
    elements.spellsPanel = spellsPanel;
    elements.bottomContainerInOutTransition = slide;
    // This is the template's name and not an object, because no popup is built along with the HUD.
    elements.pauseGamePopup = PauseGamePopup::kTemplate;
    elements.pauseGameButton = pause;
    elements.fps = fps->gameObject();
    // Popups go under the root and not the safe area, so the pause menu's dim layer reaches the
    // screen's edges.
    elements.popupParent = root;
    gui->SetElements(elements);
    return gui;
}

} // namespace Tarvik
