/*
 * Builds the creature selection screen in code: objects, layout and the links from components to
 * their parts. RegisterTemplates() stores builder functions under template names, and a builder
 * returns a parentless root whose component, where it has one, already points at the children it
 * works with. Build() lays out the scene and hands the controller its widgets, button bindings and
 * template names, so the templates must be registered before those names are used. Texts that
 * depend on a type or level are left empty here. Child order matters, because later siblings are
 * drawn over earlier ones.
 */
#include "screens/quogs/QuogSelectionScreen.h"

#include <optional>
#include <string>

#include "battle/quogui/QuogFactory.h"
#include "battle/quogui/QuogUITemplates.h"
#include "battle/quogui/SpellIcon.h"
#include "core/catalogues/QuogRarity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/quogs/QuogInfoPopup.h"
#include "screens/quogs/QuogSelectionCard.h"
#include "screens/quogs/QuogSelectionController.h"
#include "screens/quogs/UnlockQuogPopup.h"
#include "screens/quogs/UpgradeQuogPopup.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/UITemplates.h"
#include "ui/carousel/Carousel.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/widgets/DisabledEffect.h"

namespace Tarvik {
namespace {
using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using Look = UISettings::FontMaterialId;

// Shared by the rarity cards, the carousel item that wraps them and the coming-soon card, so that
// they take equal room in the carousel. The offsets inside the card builders are chosen for this
// size and do not scale with it.
constexpr Vector2 kCardSize{620, 900};
// Not registered by RegisterTemplates() below, which is why Build() asks whether it exists before
// using it.
constexpr const char* kCurrencyPlateTemplate = "UI/CurrencyPlate/CurrencyPlate";
// How far the top bar is pushed down to leave room for the balances. The bar keeps this offset
// even when there is no currency plate.
constexpr float kPlateRowHeight = 100;
// Sets both the number of slots on a card and the centring of their row. With 96 wide slots and
// gaps of 14, five take 5 * 96 + 4 * 14 = 536 of the row's 560, so a sixth would not fit.
constexpr int kSpellSlots = 5;
constexpr Color kBackgroundTop{0.42f, 0.34f, 0.78f, 1};
constexpr Color kBackgroundBottom{0.25f, 0.19f, 0.5f, 1};
// One green for what can be improved: the upgrade button, the card's ribbon and the plates behind
// the plus signs.
constexpr Color kUpgradeGreen{0.36f, 0.78f, 0.3f, 1};
// Behind the locked items: a dark frame around them.
constexpr Color kLockedVeil{0.2f, 0.14f, 0.34f, 0.95f};

// Without a face colour the label keeps the one its look brings; an explicit colour is applied
// after creation and replaces it.
engine::ui::Text* AddText(RectTransform* rect, const std::string& text, float size, TextAnchor alignment, Look look,
                          std::optional<Color> face = std::nullopt) {
    engine::ui::Text* label = UIBuilder::AddText(rect, text, size, alignment, look);
    if (face) label->SetColor(*face);
    return label;
}

// The round "i" button of a card.
engine::ui::Button* InfoButton(RectTransform* parent) {
    // Anchored to the card's upper-right corner and inset by 26. The button's own caption stays
    // empty because the letter is a separate label with its own size and look.
    engine::ui::Button* button =
        UIBuilder::AddButton("InfoButton", parent, {1, 1}, {-26, -26}, {104, 104}, UIStyle::kInfo, "");
    // The inset of 12 at the bottom lifts the letter, so it is centred on the upper part of the
    // button sprite. The plus signs and icons below use uneven insets in the same way.
    AddText(UIBuilder::Stretch("I", button->GetComponent<RectTransform>(), {0, 12}, {0, 0}), "i", 64,
            TextAnchor::MiddleCenter, Look::ButtonOutlineWhite);
    return button;
}

// Builds one slot of a card's spell row: a plate with the spell's icon and, over it, a lock. The
// icon has no sprite yet; the SpellIcon component gets both objects and controls them from then
// on.
SpellIcon* SpellSlot(RectTransform* row, int index) {
    constexpr float kSide = 96;
    constexpr float kGap = 14;
    // Centres the row on its parent: the middle index, (5 - 1) * 0.5 = 2, lands on x = 0. Index 0
    // gives (0 - 2) * 110 = -220 and index 4 gives 220.
    const float x = (static_cast<float>(index) - (kSpellSlots - 1) * 0.5f) * (kSide + kGap);
    RectTransform* rect = UIBuilder::Place("Spell " + std::to_string(index), row, {0.5f, 0.5f}, {x, 0}, {kSide, kSide});
    rect->SetPivot({0.5f, 0.5f});
    UIBuilder::AddImage(rect, UIStyle::kButtonSprite, {0.3f, 0.24f, 0.46f, 1});
    RectTransform* icon = UIBuilder::Stretch("Icon", rect, {12, 16}, {12, 10});
    // Keeps the sprite's proportions, since the icon area is not square: 96 - 24 = 72 wide, but 96
    // - 26 = 70 high.
    UIBuilder::AddImage(icon, "", UIStyle::kWhite)->SetPreserveAspect(true);
    RectTransform* lock = UIBuilder::Stretch("Lock", rect, {22, 24}, {22, 18});
    UIBuilder::AddImage(lock, "Sprites/Icons/Lock", UIStyle::kWhite)->SetPreserveAspect(true);
    auto* slot = rect->gameObject()->AddComponent<SpellIcon>();
    slot->m_icon = icon->gameObject();
    slot->m_lock = lock->gameObject();
    // Called after both objects are assigned, so the call has them to work on. A slot that is
    // given no spell later simply stays locked.
    slot->Lock();
    return slot;
}

// ---- cards ----

engine::GameObject* BuildSelectionCard(QuogRarity rarity) {
    // The rarity decides only the colours and the rarity caption. Structure and component fields
    // are the same for each rarity, so the card component can treat the templates alike.
    const QuogCardLook look = QuogUITemplates::LookOf(rarity);
    RectTransform* root = UIBuilder::Place(QuogFactory::SelectionCardPath(rarity), nullptr, {0.5f, 0.5f}, {}, kCardSize);
    root->SetPivot({0.5f, 0.5f});
    auto* card = root->gameObject()->AddComponent<QuogSelectionCard>();

    // Negative insets make the outline reach 30 beyond the card on each side. It has to be the
    // first child: the frame and back created next cover its middle and leave just the rim
    // visible.
    RectTransform* outline = UIBuilder::Stretch("SelectedOutline", root, {-30, -30}, {-30, -30});
    UIBuilder::AddImage(outline, UIStyle::kButtonSprite, UIStyle::kGold);
    card->m_selectedOutline = outline->gameObject();
    UIBuilder::AddImage(UIBuilder::Stretch("Frame", root), UIStyle::kButtonSprite, look.frame);
    // Inset by 16 on each side, so the frame behind it shows as a border of that width.
    UIBuilder::AddImage(UIBuilder::Stretch("Back", root, {16, 16}, {16, 16}), UIStyle::kButtonSprite, look.back);

    RectTransform* banner = UIBuilder::Place("TitleBanner", root, {0.5f, 1}, {0, -28}, {440, 110});
    UIBuilder::AddImage(banner, UIStyle::kButtonSprite, look.banner);
    card->m_quogText = AddText(UIBuilder::Stretch("Title", banner, {16, 16}, {16, 6}), "", UIStyle::kHeadingSize,
                               TextAnchor::MiddleCenter, Look::CommonOutlineWhite);
    // The rarity caption is fixed per template, so unlike the title it is written here and no
    // component field refers to it. It takes the banner's colour.
    AddText(UIBuilder::Place("Rarity", root, {0.5f, 1}, {0, -142}, {440, 44}), look.name, 34, TextAnchor::MiddleCenter,
            Look::PlainBrown, look.banner);
    card->m_infoButton = InfoButton(root);

    // An empty holder for the creature's model. It is created after the frame and back, so
    // whatever is put in it appears in front of them.
    RectTransform* model = UIBuilder::Place("QuogIconContainer", root, {0.5f, 1}, {0, -196}, {420, 360});
    card->m_quogIconContainer = model->gameObject();

    RectTransform* power = UIBuilder::Place("Power", root, {0.5f, 0}, {0, 318}, {300, 70});
    RectTransform* powerIcon = UIBuilder::Place("Icon", power, {0, 0.5f}, {0, 0}, {62, 62});
    UIBuilder::AddImage(powerIcon, "Sprites/Icons/Power", UIStyle::kWhite)->SetPreserveAspect(true);
    // The left inset of 74 clears the 62 wide icon and leaves a gap of 12 before the number.
    card->m_powerRating = AddText(UIBuilder::Stretch("Amount", power, {74, 0}, {0, 0}), "", 54, TextAnchor::MiddleLeft,
                                  Look::PlainBrown, UIStyle::kInk);

    RectTransform* levelRow = UIBuilder::Place("LevelRow", root, {0.5f, 0}, {0, 256}, {460, 60});
    card->m_levelText = AddText(UIBuilder::Stretch("Level", levelRow), "", 44, TextAnchor::MiddleCenter,
                                Look::PlainBrown, UIStyle::kInk);
    // A child of the level row, so hiding the row hides the arrow too, while the arrow can still
    // be switched by itself through m_upgradeArrow.
    RectTransform* arrow = UIBuilder::Place("UpgradeArrow", levelRow, {1, 0.5f}, {0, 0}, {60, 60});
    UIBuilder::AddImage(arrow, UIStyle::kButtonSprite, kUpgradeGreen);
    AddText(UIBuilder::Stretch("Plus", arrow, {0, 6}, {0, 0}), "+", 52, TextAnchor::MiddleCenter,
            Look::ButtonOutlineWhite);
    card->m_upgradeArrow = arrow->gameObject();

    RectTransform* spells = UIBuilder::Place("Spells", root, {0.5f, 0}, {0, 136}, {560, 100});
    // Slots are appended from left to right, so position i in m_spellsIcons is the i-th slot on
    // the card. Code that fills the slots by index relies on this order.
    for (int i = 0; i < kSpellSlots; ++i) card->m_spellsIcons.emplace_back(SpellSlot(spells, i));

    // Shares the strip at the card's lower edge with the select button: offsets 30 and 24, heights
    // 96 and 110. Shown together they would overlap, so the card has to show one at a time.
    card->m_statusText = AddText(UIBuilder::Place("Status", root, {0.5f, 0}, {0, 30}, {460, 96}), "", 50,
                                 TextAnchor::MiddleCenter, Look::PlainBrown, UIStyle::kInk);
    engine::ui::Button* select =
        UIBuilder::AddButton("SelectButton", root, {0.5f, 0}, {0, 24}, {360, 110}, UIStyle::kConfirm, "Select");
    card->m_selectButton = select->gameObject();

    // A ribbon across the upper-left corner.
    RectTransform* ribbon = UIBuilder::Place("UpgradeRibbon", root, {0, 1}, {-40, -8}, {250, 76});
    // The pivot moves to the centre before the ribbon is turned, so that it rotates about its own
    // middle. The position is then set anew, because the one given to Place() was not meant for a
    // centred pivot.
    ribbon->SetPivot({0.5f, 0.5f});
    ribbon->SetAnchoredPosition({44, -44});
    ribbon->transform().SetLocalRotation(35);
    UIBuilder::AddImage(ribbon, UIStyle::kButtonSprite, kUpgradeGreen);
    AddText(UIBuilder::Stretch("Label", ribbon, {8, 10}, {8, 2}), "Upgrade!", 38, TextAnchor::MiddleCenter,
            Look::ButtonOutlineWhite);
    card->m_upgradeRibbon = ribbon->gameObject();
    // The selected card's badge on its lower edge; plate and label on one object, so they
    // show and hide together.
    RectTransform* chosen = UIBuilder::Place("SelectedBadge", root, {0.5f, 0}, {0, -75}, {280, 84});
    UIBuilder::AddImage(chosen, UIStyle::kButtonSprite, UIStyle::kGold);
    card->m_selectedText = AddText(chosen, "Your pick", 42, TextAnchor::MiddleCenter, Look::PlainBrown, UIStyle::kInk);

    card->m_disabledEffect = root->gameObject()->AddComponent<DisabledEffect>();
    return root->gameObject();
}

// The carousel's card: the proxy builds the type's card inside it.
engine::GameObject* BuildCardItem() {
    // Carries nothing but the proxy, yet has the full card size, so the carousel can lay the item
    // out before the real card exists inside it.
    RectTransform* root = UIBuilder::Place("QuogCardItem", nullptr, {0.5f, 0.5f}, {}, kCardSize);
    root->gameObject()->AddComponent<QuogCardCarouselProxy>();
    return root->gameObject();
}

// Has no component of its own: its texts are constant and nothing on it can be pressed. The layers
// follow the creature cards, a frame with a back inset by 16, in muted colours.
engine::GameObject* BuildComingSoon() {
    RectTransform* root = UIBuilder::Place("ComingSoon", nullptr, {0.5f, 0.5f}, {}, kCardSize);
    UIBuilder::AddImage(UIBuilder::Stretch("Frame", root), UIStyle::kButtonSprite, {0.55f, 0.52f, 0.66f, 1});
    UIBuilder::AddImage(UIBuilder::Stretch("Back", root, {16, 16}, {16, 16}), UIStyle::kButtonSprite,
                        {0.86f, 0.84f, 0.92f, 1});
    AddText(UIBuilder::Place("Mark", root, {0.5f, 0.5f}, {0, 110}, {400, 320}), "?", 300, TextAnchor::MiddleCenter,
            Look::PurpleOutline);
    AddText(UIBuilder::Place("Text", root, {0.5f, 0.5f}, {0, -170}, {520, 200}), "More quogs\ncoming soon!",
            UIStyle::kHeadingSize, TextAnchor::MiddleCenter, Look::PlainBrown, UIStyle::kInk);
    return root->gameObject();
}

// ---- information popup ----

engine::GameObject* BuildGroupTitle() {
    // As wide as an upgrade item, 840, so titles and items share the same left and right edges in
    // the list. The anchor at the top centre lets positions be counted downwards from the top of
    // the list.
    RectTransform* root = UIBuilder::Place("UpgradeGroupTitle", nullptr, {0.5f, 1}, {}, {840, 76});
    auto* title = root->gameObject()->AddComponent<UpgradeGroupTitle>();
    title->m_title = AddText(UIBuilder::Stretch("Title", root, {10, 0}, {10, 0}), "", UIStyle::kHeadingSize,
                             TextAnchor::MiddleLeft, Look::PurpleOutline);
    return root->gameObject();
}

// Builds one line of the upgrade list: icon plate on the left, title above description, and an
// arrow at the right edge. The component is given whole objects, not their texts or images, so
// each label and picture must sit directly on the object handed over.
engine::GameObject* BuildUpgradeItem() {
    RectTransform* root = UIBuilder::Place("UpgradeItem", nullptr, {0.5f, 1}, {}, {840, 140});
    UIBuilder::AddImage(root, UIStyle::kButtonSprite, UIStyle::kPanelInset);
    auto* item = root->gameObject()->AddComponent<UpgradeInfoItem>();
    RectTransform* iconPlate = UIBuilder::Place("IconPlate", root, {0, 0.5f}, {16, 4}, {112, 112});
    UIBuilder::AddImage(iconPlate, UIStyle::kButtonSprite, {0.3f, 0.24f, 0.46f, 1});
    RectTransform* icon = UIBuilder::Stretch("Icon", iconPlate, {14, 18}, {14, 10});
    UIBuilder::AddImage(icon, "", UIStyle::kWhite)->SetPreserveAspect(true);
    item->m_icon = icon->gameObject();
    // The texts start at x = 150, which is 22 to the right of the icon plate's end at 16 + 112 =
    // 128.
    RectTransform* title = UIBuilder::Place("Title", root, {0, 1}, {150, -14}, {560, 54});
    AddText(title, "", 42, TextAnchor::MiddleLeft, Look::PlainBrown, UIStyle::kInk);
    item->m_title = title->gameObject();
    RectTransform* description = UIBuilder::Place("Description", root, {0, 0}, {150, 14}, {600, 64});
    // Descriptions vary in length; auto-sizing fits them into the fixed 600 by 64 box so that the
    // item's height can stay the same.
    AddText(description, "", 32, TextAnchor::UpperLeft, Look::PlainBrown, UIStyle::kBrown)->SetAutoSize(true);
    item->m_description = description->gameObject();
    RectTransform* arrow = UIBuilder::Place("Arrow", root, {1, 0.5f}, {-24, 0}, {72, 72});
    UIBuilder::AddImage(arrow, UIStyle::kButtonSprite, kUpgradeGreen);
    AddText(UIBuilder::Stretch("Plus", arrow, {0, 6}, {0, 0}), "+", 60, TextAnchor::MiddleCenter, Look::ButtonOutlineWhite);
    item->m_arrow = arrow->gameObject();
    return root->gameObject();
}

// A dark frame around the locked items: drawn behind them, it shows in the margins.
engine::GameObject* BuildLockedUpgrades() {
    // At 880 this is 40 wider than an item, so behind centred items it shows 20 on either side. It
    // must be placed before the items in child order, or it would cover them.
    RectTransform* root = UIBuilder::Place("LockedUpgrades", nullptr, {0.5f, 1}, {}, {880, 100});
    UIBuilder::AddImage(root, UIStyle::kButtonSprite, kLockedVeil);
    return root->gameObject();
}

// Builds the information popup: the shared frame, a holder for the type's card at the top and a
// vertical scroll list below it. Both start empty; the popup gets the containers, the three
// template names and the spacings to fill them with.
engine::GameObject* BuildInfoPopup() {
    const PopupTemplates::Frame frame = PopupTemplates::BuildFrame("QuogInfoPopup", {960, 1560});
    auto* popup = frame.root->gameObject()->AddComponent<QuogInfoPopup>();
    popup->SetArea(frame.area);
    popup->SetCloseButton(frame.closeButton);
    popup->m_titleText = frame.title;
    RectTransform* cardContainer = UIBuilder::Place("CardContainer", frame.area, {0.5f, 1}, {0, -110}, {820, 400});
    popup->m_quogcCardContainer = cardContainer->gameObject();
    // The upgrades scroll under the card.
    RectTransform* view = UIBuilder::Stretch("Upgrades", frame.area, {40, 40}, {40, 540});
    view->gameObject()->AddComponent<engine::ui::RectMask>();
    // Fully transparent, so it draws nothing; it gives the scroll view a surface over the whole
    // viewport, including the gaps between the items.
    UIBuilder::AddImage(view, "", {0, 0, 0, 0}, true);
    RectTransform* content = RectTransform::Create("Content", view);
    // Stretched along the view's top edge with the pivot at the top, so the content takes the
    // view's width and grows downwards. Its height starts at 0, and there is nothing to scroll
    // until it is made taller than the view.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    popup->m_upgradesContainer = content;
    popup->m_upgradeGroupTemplate = QuogSelectionScreen::kGroupTitleTemplate;
    popup->m_upgradeItemTemplate = QuogSelectionScreen::kUpgradeItemTemplate;
    popup->m_lockedUpgradesTemplate = QuogSelectionScreen::kLockedUpgradesTemplate;
    popup->m_commonSpacing = 14;
    popup->m_headerSpacing = 30;
    popup->m_additionalPadding = 10;
    return frame.root->gameObject();
}

// ---- upgrade and unlock popups ----

engine::GameObject* BuildUpgradePopup() {
    // Builds the popup for a finished upgrade with its power card and skill card side by side.
    // Both are always created; UpgradeQuogPopup::Setup() later hides what does not apply.
    const PopupTemplates::Frame frame = PopupTemplates::BuildFrame("UpgradeQuogPopup", {960, 820});
    auto* popup = frame.root->gameObject()->AddComponent<UpgradeQuogPopup>();
    popup->SetArea(frame.area);
    popup->SetCloseButton(frame.closeButton);
    popup->SetOkButton(
        UIBuilder::AddButton("OkButton", frame.area, {0.5f, 0}, {0, 56}, {380, 140}, UIStyle::kConfirm, "Great!"));
    popup->m_popupTitle = frame.title;
    // Setup() picks one of these three titles, depending on which cards it shows.
    popup->m_onlyPowerTitle = "Power up!";
    popup->m_onlySkillTitle = "New skill!";
    popup->m_powerSkillTitle = "Power and skill up!";
    popup->m_powerUpradeDescription = "Stronger in every match";

    // The cards are 400 wide with centres at -218 and 218, which leaves 36 between them. The
    // middle anchor and centred pivot matter: UpgradeQuogPopup::Center() sets x to 0 when one card
    // is shown alone, and only with these is that the middle.
    RectTransform* powerCard = UIBuilder::Place("PowerCard", frame.area, {0.5f, 0.5f}, {-218, 60}, {400, 440});
    powerCard->SetPivot({0.5f, 0.5f});
    UIBuilder::AddImage(powerCard, UIStyle::kButtonSprite, UIStyle::kPanelInset);
    UIBuilder::AddImage(UIBuilder::Place("Icon", powerCard, {0.5f, 1}, {0, -30}, {150, 150}), "Sprites/Icons/Power",
                        UIStyle::kWhite)
        ->SetPreserveAspect(true);
    popup->m_newPowerAmount = AddText(UIBuilder::Place("Amount", powerCard, {0.5f, 1}, {0, -190}, {360, 90}), "",
                                      UIStyle::kTitleSize, TextAnchor::MiddleCenter, Look::GreenOutline);
    popup->m_newPowerDescription = AddText(UIBuilder::Place("Description", powerCard, {0.5f, 0}, {0, 26}, {360, 130}),
                                           "", 36, TextAnchor::MiddleCenter, Look::PlainBrown, UIStyle::kInk);
    popup->m_powerUnlockCard = powerCard->gameObject();

    RectTransform* spellCard = UIBuilder::Place("UpgradeCard", frame.area, {0.5f, 0.5f}, {218, 60}, {400, 440});
    spellCard->SetPivot({0.5f, 0.5f});
    UIBuilder::AddImage(spellCard, UIStyle::kButtonSprite, UIStyle::kPanelInset);
    RectTransform* iconPlate = UIBuilder::Place("IconPlate", spellCard, {0.5f, 1}, {0, -24}, {160, 160});
    UIBuilder::AddImage(iconPlate, UIStyle::kButtonSprite, {0.3f, 0.24f, 0.46f, 1});
    popup->m_spellIcon = UIBuilder::AddImage(UIBuilder::Stretch("Icon", iconPlate, {20, 26}, {20, 14}), "", UIStyle::kWhite);
    popup->m_spellIcon->SetPreserveAspect(true);
    // Hangs over the plate's lower-right corner. It is a child of the plate and created after the
    // icon, so it is drawn on top of it.
    RectTransform* arrow = UIBuilder::Place("Arrow", iconPlate, {1, 0}, {30, -10}, {70, 70});
    UIBuilder::AddImage(arrow, UIStyle::kButtonSprite, kUpgradeGreen);
    AddText(UIBuilder::Stretch("Plus", arrow, {0, 6}, {0, 0}), "+", 56, TextAnchor::MiddleCenter, Look::ButtonOutlineWhite);
    popup->m_arrow = arrow->gameObject();
    popup->m_title = AddText(UIBuilder::Place("Title", spellCard, {0.5f, 1}, {0, -196}, {370, 60}), "", 36,
                             TextAnchor::MiddleCenter, Look::PlainBrown, UIStyle::kInk);
    popup->m_title->SetAutoSize(true);
    // Titles may shrink from 36 down to 22 to stay within the box of 370 by 60.
    popup->m_title->SetAutoSizeRange(22, 36);
    popup->m_description = AddText(UIBuilder::Place("Description", spellCard, {0.5f, 0}, {0, 24}, {360, 150}), "", 30,
                                   TextAnchor::MiddleCenter, Look::PlainBrown, UIStyle::kBrown);
    popup->m_description->SetAutoSize(true);
    popup->m_description->SetAutoSizeRange(20, 30);
    popup->m_spellUnlockCard = spellCard->gameObject();
    return frame.root->gameObject();
}

engine::GameObject* BuildUnlockPopup() {
    const PopupTemplates::Frame frame = PopupTemplates::BuildFrame("UnlockQuogPopup", {900, 1060});
    // The title is constant, so it is set in the template; UnlockQuogPopup::Init() fills only the
    // name, description and model.
    frame.title->SetText("New quog!");
    auto* popup = frame.root->gameObject()->AddComponent<UnlockQuogPopup>();
    popup->SetArea(frame.area);
    popup->SetCloseButton(frame.closeButton);
    popup->SetOkButton(
        UIBuilder::AddButton("OkButton", frame.area, {0.5f, 0}, {0, 56}, {380, 140}, UIStyle::kConfirm, "Yay!"));
    popup->m_quogIconContainer = UIBuilder::Place("Model", frame.area, {0.5f, 1}, {0, -110}, {420, 420})->gameObject();
    popup->m_quogName = AddText(UIBuilder::Place("Name", frame.area, {0.5f, 1}, {0, -540}, {760, 90}), "",
                                UIStyle::kTitleSize, TextAnchor::MiddleCenter, Look::PurpleOutline);
    // Starts 220 above the lower edge, 24 clear of the OK button, whose top is at 56 + 140 = 196.
    popup->m_quogDescription = AddText(UIBuilder::Place("Description", frame.area, {0.5f, 0}, {0, 220}, {760, 200}), "",
                                       UIStyle::kBodySize, TextAnchor::MiddleCenter, Look::PopupPlainText);
    popup->m_quogDescription->SetAutoSize(true);
    return frame.root->gameObject();
}

// ---- the screen ----

RectTransform* CanvasRoot(engine::ui::Canvas* canvas) { return RectTransform::Require(canvas->gameObject()); }

} // namespace

// Only stores the builders under their names; no popup or card is built by the registration
// itself. The names must match those Build() and the builders hand to the components, which is why
// both sides use the same constants.
void QuogSelectionScreen::RegisterTemplates() {
    QuogUITemplates::RegisterAll();
    // One card template per rarity. The lambda captures the rarity by value because it runs after
    // the loop variable is gone.
    for (QuogRarity rarity : engine::EnumValues<QuogRarity>())
        engine::Resources::RegisterTemplate(QuogFactory::SelectionCardPath(rarity), [rarity] { return BuildSelectionCard(rarity); });
    engine::Resources::RegisterTemplate(kCardItemTemplate, BuildCardItem);
    engine::Resources::RegisterTemplate(kComingSoonTemplate, BuildComingSoon);
    engine::Resources::RegisterTemplate(kGroupTitleTemplate, BuildGroupTitle);
    engine::Resources::RegisterTemplate(kUpgradeItemTemplate, BuildUpgradeItem);
    engine::Resources::RegisterTemplate(kLockedUpgradesTemplate, BuildLockedUpgrades);
    engine::Resources::RegisterTemplate(kInfoPopupTemplate, BuildInfoPopup);
    engine::Resources::RegisterTemplate(kUpgradePopupTemplate, BuildUpgradePopup);
    engine::Resources::RegisterTemplate(UnlockQuogPopup::kTemplate, BuildUnlockPopup);
}

// The scene's builder has no use for the controller, so the lambda drops Build()'s result.
void QuogSelectionScreen::RegisterScene() {
    engine::SceneManager::Register(kSceneName, [] { Build(); });
}

// Creates the whole screen and returns its controller. The order of the steps counts: the
// controller comes before the buttons that are bound to it, and the bars are raised above the
// carousel once all three exist.
QuogSelectionController* QuogSelectionScreen::Build() {
    engine::ui::Canvas* canvas = UIBuilder::CreateCanvas("QuogSelectionCanvas", 0);
    canvas->gameObject()->SetTag("GameCanvas");
    RectTransform* root = CanvasRoot(canvas);
    UIBuilder::AddImage(UIBuilder::Stretch("Background", root), "", kBackgroundBottom);
    // Covers the part of the background from 42% of the height upwards with the lighter colour,
    // leaving the darker one below.
    RectTransform* glow = RectTransform::Create("BackgroundTop", root);
    glow->SetAnchors({0, 0.42f}, {1, 1});
    glow->SetSizeDelta({0, 0});
    UIBuilder::AddImage(glow, "", kBackgroundTop);

    // The controller's widget fields are still empty at this point and are assigned one by one
    // below, so code that runs while the component is being added must not count on them.
    auto* controller = canvas->gameObject()->AddComponent<QuogSelectionController>();

    // Buttons and plates inside the safe area; the background runs under the notch.
    RectTransform* safe = UIBuilder::CreateSafeArea(root);
    // The balances get a row of their own above the bar, so they never run over Back or the title.
    RectTransform* top = UIBuilder::Place("TopBar", safe, {0.5f, 1}, {0, -kPlateRowHeight}, {0, 170});
    // Stretches the bar across the safe area: with anchors at both sides the width in the size
    // delta is added to the parent's, so 0 means full width, while 170 stays the real height.
    top->SetAnchors({0, 1}, {1, 1});
    top->SetSizeDelta({0, 170});
    engine::ui::Button* back =
        UIBuilder::AddButton("BackButton", top, {0, 0.5f}, {36, 0}, {230, 130}, UIStyle::kInfo, "Back");
    back->GetComponent<RectTransform>()->SetPivot({0, 0.5f});
    controller->BindButton(back, &QuogSelectionController::GoToStageSelectionButton);
    AddText(UIBuilder::Place("Title", top, {0, 0.5f}, {290, 0}, {300, 130}), "Quogs", UIStyle::kTitleSize,
            TextAnchor::MiddleCenter, Look::CommonOutlineWhite);
    // The balances, when the menus' currency plate is there.
    if (engine::Resources::HasTemplate(kCurrencyPlateTemplate))
        if (engine::GameObject* plate = engine::Resources::Instantiate(kCurrencyPlateTemplate)) {
            auto* rect = RectTransform::Require(plate);
            rect->SetParent(safe);
            rect->SetAnchors({0.5f, 1}, {0.5f, 1});
            rect->SetPivot({0.5f, 1});
            rect->SetAnchoredPosition({0, -12});
        }

    // The carousel across the middle of the screen.
    RectTransform* strip = RectTransform::Create("Carousel", safe);
    // Takes the height between 30% and 85% of the safe area. The upgrade area below ends at the
    // same 30%, so the two meet without overlapping.
    strip->SetAnchors({0, 0.3f}, {1, 0.85f});
    strip->SetSizeDelta({0, 0});
    UIBuilder::AddImage(strip, "", {0, 0, 0, 0}, true);
    // Every card's select button lies under it, so the one the tutorial points at is among them.
    RectTransform* content = RectTransform::Create("Content", strip);
    content->gameObject()->SetTag("QuogSelectButton");
    auto* scroll = strip->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->SetViewport(strip);
    auto* carousel = strip->gameObject()->AddComponent<Carousel>();
    // Unlike in the information popup, the content is not given to the scroll view here; the
    // carousel receives both.
    carousel->SetParts(scroll, content);
    carousel->SetTemplates(UITemplates::kCarouselItemHolder, kCardItemTemplate);
    carousel->SetPadding(30);
    // At the smaller scale a card of 620 by 900 measures about 508 by 738.
    carousel->SetItemScales(0.82f, 1);
    controller->m_carousel = carousel;
    controller->m_comingSoonTemplate = kComingSoonTemplate;

    // The upgrade area under the carousel, above the bottom edge.
    RectTransform* area = RectTransform::Create("UpgradeArea", safe);
    area->SetAnchors({0, 0}, {1, 0.3f});
    area->SetSizeDelta({0, 0});
    // Button, message and gacha button share this area. Measured from its centre, the upgrade
    // button spans -70 to 150, the message 35 to 185 and the gacha button -135 to 15. The last two
    // fit together, but either would overlap the upgrade button, so that one must be hidden when
    // they show.
    engine::ui::Button* upgrade =
        UIBuilder::AddButton("UpgradeButton", area, {0.5f, 0.5f}, {0, 40}, {760, 220}, kUpgradeGreen, "");
    RectTransform* upgradeRect = upgrade->GetComponent<RectTransform>();
    upgradeRect->SetPivot({0.5f, 0.5f});
    controller->m_upgradeButton = upgrade->gameObject();
    upgrade->gameObject()->SetTag("QuogUpgradeButton");
    // The right inset of 250 keeps the price clear of the points plate, which takes 210 + 26 = 236
    // from that edge.
    controller->m_upgradeButtonText = AddText(UIBuilder::Stretch("Price", upgradeRect, {30, 34}, {250, 16}), "", 54,
                                              TextAnchor::MiddleCenter, Look::ButtonOutlineWhite);
    RectTransform* qpPlate = UIBuilder::Place("QPPlate", upgradeRect, {1, 0.5f}, {-26, 8}, {210, 150});
    UIBuilder::AddImage(qpPlate, UIStyle::kButtonSprite, {0.24f, 0.55f, 0.2f, 1});
    controller->m_upgradeButtonQPText = AddText(UIBuilder::Stretch("QP", qpPlate, {8, 18}, {8, 8}), "", 50,
                                                TextAnchor::MiddleCenter, Look::ButtonOutlineWhite);
    controller->BindButton(upgrade, &QuogSelectionController::OnUpgradeButtonPressed);
    controller->m_upgradeText = AddText(UIBuilder::Place("Message", area, {0.5f, 0.5f}, {0, 110}, {960, 150}), "",
                                        UIStyle::kHeadingSize, TextAnchor::MiddleCenter, Look::CommonOutlineWhite);
    controller->m_upgradeText->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    engine::ui::Button* gacha =
        UIBuilder::AddButton("GachaButton", area, {0.5f, 0.5f}, {0, -60}, {560, 150}, UIStyle::kHeader, "Quog Lab");
    gacha->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    controller->m_gotoGachaButton = gacha->gameObject();
    controller->BindButton(gacha, &QuogSelectionController::GoToGachaFromUnavailableQuog);

    // The carousel's slots take presses beyond their cards: the bars stay on top of them.
    top->transform().SetAsLastSibling();
    // The area already lies above the carousel, having been created after it; this puts it back
    // above the bar that was just raised.
    area->transform().SetAsLastSibling();

    // Popups and gain texts go on their own canvas, over everything.
    engine::ui::Canvas* popups = UIBuilder::CreatePopupCanvas();
    controller->m_popupsCanvas = popups->gameObject();
    controller->m_quogInfoPopupTemplate = kInfoPopupTemplate;
    controller->m_spellUnlockPopup = kUpgradePopupTemplate;
    return controller;
}

} // namespace Tarvik
