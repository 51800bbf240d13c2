/*
 * Builds the shop scene entirely in code and registers the templates it is made from.
 * RegisterTemplates ties template paths and tabs to the builders here, and it has to run before
 * Build, which instantiates the currency plate by its path. Build then lays out the canvas, the
 * bars and the tab strip, and hands the created widgets to Shop and TabController. The builders
 * only create objects and wire references; prices, rewards and captions that depend on data are
 * filled in later by the components. All of them share one layout, loaded once.
 */
#include "screens/shop/ShopScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "core/economy/CurrencyManager.h"
#include "screens/common/CurrencyPlate.h"
#include "screens/shop/NoMoneyPopup.h"
#include "screens/shop/CurrencyBlock.h"
#include "screens/shop/GachaBlock.h"
#include "screens/shop/Shop.h"
#include "screens/shop/ShopBlocks.h"
#include "screens/shop/ShopItem.h"
#include "screens/shop/ShopLayout.h"
#include "screens/shop/TabController.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/widgets/RarityStars.h"

namespace Tarvik {
namespace {
using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using Look = UISettings::FontMaterialId;

// The lower colour fills the whole canvas and the upper one is laid over its top part, so the two
// meet at a hard edge.
constexpr Color kBackgroundTop{0.98f, 0.62f, 0.36f, 1};
constexpr Color kBackgroundBottom{0.62f, 0.3f, 0.56f, 1};
// The fixed rows around the strip. The upper three add up to 410 and the lower one takes 150, and
// Build derives both the strip's offsets and the tab row's position from them, so a height changed
// here moves everything together.
constexpr float kPlateRowHeight = 100;
constexpr float kTopBarHeight = 170;
constexpr float kTabRowHeight = 140;
constexpr float kBottomRowHeight = 150;

const ShopLayout& Layout() {
    // Loaded on the first call and kept until the program ends, so the asset must be reachable by
    // then and later changes to it are not picked up. References into it stay valid, which the
    // builders rely on.
    static const ShopLayout layout = ShopLayout::Load();
    return layout;
}

engine::ui::Text* AddText(RectTransform* rect, const std::string& text, float size, TextAnchor alignment, Look look) {
    return UIBuilder::AddText(rect, text, size, alignment, look);
}

// ---- cards ----

engine::GameObject* BuildCard(const ShopCardLook& look) {
    const Vector2 size = Layout().cardSize;
    // Built without a parent; whoever instantiates the template puts it in place.
    RectTransform* root = UIBuilder::Place("ShopCard", nullptr, {0.5f, 0.5f}, {}, size);
    UIBuilder::AddImage(UIBuilder::Stretch("Frame", root), UIStyle::kButtonSprite, look.color);
    // Inset by 14 on each side, so the frame's tint shows as a border around it.
    UIBuilder::AddImage(UIBuilder::Stretch("Back", root, {14, 14}, {14, 14}), UIStyle::kButtonSprite, UIStyle::kPanelInset);
    // A square sized from the card's width: 420 - 90 = 330, and the icon inside, inset by 60 on
    // each side, gets 210.
    RectTransform* glow = UIBuilder::Place("Glow", root, {0.5f, 1}, {0, -30}, {size.x - 90, size.x - 90});
    UIBuilder::AddImage(glow, "Sprites/UI/Glow", {1, 1, 1, 0.9f});
    UIBuilder::AddImage(UIBuilder::Stretch("Icon", glow, {60, 60}, {60, 60}), look.icon, UIStyle::kWhite)->SetPreserveAspect(true);
    auto* item = root->gameObject()->AddComponent<ShopItem>();
    // Left empty on purpose: ShopItem::Setup writes the reward and the price once the product is
    // known.
    item->m_rewardText = AddText(UIBuilder::Place("Reward", root, {0.5f, 0}, {0, 150}, {size.x - 40, 96}), "",
                                 UIStyle::kHeadingSize, TextAnchor::MiddleCenter, Look::PurpleOutline);
    // Reward strings differ in length, so the text may shrink from the heading size down to 28 to
    // stay in its box.
    item->m_rewardText->SetAutoSize(true);
    item->m_rewardText->SetAutoSizeRange(28, UIStyle::kHeadingSize);
    // The button gets no caption of its own because the price text is laid over it as a child.
    engine::ui::Button* buy = UIBuilder::AddButton("BuyButton", root, {0.5f, 0}, {0, 26}, {size.x - 60, 116}, UIStyle::kConfirm, "");
    item->m_buyButton = buy;
    item->m_priceText = AddText(UIBuilder::Stretch("Price", buy->GetComponent<RectTransform>(), {14, 18}, {14, 8}), "",
                                UIStyle::kBodySize, TextAnchor::MiddleCenter, Look::ButtonOutlineWhite);
    item->m_priceText->SetAutoSize(true);
    item->m_priceText->SetAutoSizeRange(24, UIStyle::kBodySize);
    return root->gameObject();
}

engine::GameObject* BuildColumn() {
    const ShopLayout& layout = Layout();
    // Holds two cards, one above the other: with the default sizes 2 * 560 + 40 = 1160 high.
    RectTransform* root = UIBuilder::Place("Column", nullptr, {0.5f, 0.5f}, {},
                                           {layout.cardSize.x, layout.cardSize.y * 2 + layout.cardSpacing});
    auto* column = root->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->SetSpacing(layout.cardSpacing);
    // The group only positions its children. With control and expansion off, the cards keep the
    // size BuildCard gave them.
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildAlignment(TextAnchor::UpperCenter);
    return root->gameObject();
}

// ---- blocks ----

engine::GameObject* BuildCurrencyBlock(ShopTabId tab) {
    const ShopLayout& layout = Layout();
    const ShopCurrencyBlockInfo* info = nullptr;
    // The search does not stop at a match, so if a tab is listed twice the last entry counts.
    for (const auto& block : layout.currencyBlocks)
        if (block.tabId == tab) info = &block;
    // A starting size only; the strip resizes the block to one page.
    RectTransform* root = UIBuilder::Place("CurrencyBlock " + engine::EnumName(tab), nullptr, {0.5f, 0.5f}, {}, {1080, 1300});
    auto* block = root->gameObject()->AddComponent<CurrencyBlock>();
    RectTransform* container = UIBuilder::Stretch("Container", root, {20, 20}, {20, 20});
    auto* row = container->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->SetSpacing(layout.cardSpacing);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    block->m_container = container;
    // The block gets the template's path, not an object, so it can create as many columns as it
    // needs.
    block->m_verticalPairContainer = ShopScreen::kColumnTemplate;
    // A tab without an entry in the layout still gets its block, with an empty prefix.
    block->m_prefix = info ? info->prefix : "";
    block->m_waitingText = AddText(UIBuilder::Stretch("Waiting", root, {60, 0}, {60, 0}), "Connecting to the store...",
                                   UIStyle::kHeadingSize, TextAnchor::MiddleCenter, Look::CommonOutlineWhite);
    return root->gameObject();
}

// ---- the gacha ----

engine::GameObject* BuildGachaItem() {
    // Each part is stored in a field of the item, so the item can fill it without searching by
    // name. Sprites and most texts start out empty because the rarity is not known yet.
    RectTransform* root = UIBuilder::Place("GachaItem", nullptr, {0.5f, 0.5f}, {}, {1000, 320});
    auto* item = root->gameObject()->AddComponent<GachaItem>();
    item->m_border = UIBuilder::AddImage(UIBuilder::Stretch("Border", root), UIStyle::kButtonSprite, UIStyle::kWhite);
    item->m_bottom = UIBuilder::AddImage(UIBuilder::Stretch("Bottom", root, {12, 12}, {12, 12}), UIStyle::kButtonSprite, UIStyle::kWhite);
    // Its lower inset is 96 against 12 for the bottom plate, which leaves a band of the bottom
    // colour free. The odds line, raised by 24 and 62 high, ends at 86 and so stays inside that
    // band.
    item->m_top = UIBuilder::AddImage(UIBuilder::Stretch("Top", root, {12, 96}, {12, 12}), UIStyle::kButtonSprite, UIStyle::kWhite);
    RectTransform* picture = UIBuilder::Place("Picture", root, {0, 1}, {30, -24}, {180, 180});
    // Starts without a sprite; the one to show is part of the look for the rarity.
    item->m_image = UIBuilder::AddImage(picture, "", UIStyle::kWhite);
    item->m_image->SetPreserveAspect(true);
    AddText(UIBuilder::Stretch("Mystery", picture, {0, 16}, {0, 0}), "?", 120, TextAnchor::MiddleCenter, Look::PurpleOutline);
    item->m_rarityText = AddText(UIBuilder::Place("Rarity", root, {0, 1}, {236, -20}, {420, 72}), "", UIStyle::kHeadingSize,
                                 TextAnchor::MiddleLeft, Look::CommonOutlineWhite);
    if (engine::GameObject* stars = engine::Resources::Instantiate(RarityStars::kTemplate)) {
        // The stars come from another template. If it cannot be created, the entry is built
        // without them and m_stars stays unset.
        auto* rect = RectTransform::Require(stars);
        rect->SetParent(root);
        rect->SetAnchors({0, 1}, {0, 1});
        // With the pivot in the upper left corner, scaling to 0.75 shrinks the stars towards that
        // corner, so their left edge stays at 236, in line with the rarity and counter texts.
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition({236, -96});
        rect->transform().SetLocalScale({0.75f, 0.75f});
        item->m_stars = stars->GetComponent<RarityStars>();
    }
    item->m_counterText = AddText(UIBuilder::Place("Counter", root, {0, 1}, {236, -146}, {420, 60}), "", 42,
                                  TextAnchor::MiddleLeft, Look::PlainBrown);
    // The odds run under everything, across the whole entry.
    item->m_oddsText = AddText(UIBuilder::Place("Odds", root, {0, 0}, {80, 24}, {840, 62}), "", 32, TextAnchor::MiddleCenter,
                               Look::PlainBrown);
    // The line grows with the number of types still to win, so it may shrink from 32 to 20.
    item->m_oddsText->SetAutoSize(true);
    item->m_oddsText->SetAutoSizeRange(20, 32);
    item->m_rollButton = UIBuilder::AddButton("RollButton", root, {1, 1}, {-30, -22}, {290, 180}, UIStyle::kConfirm, "");
    item->m_buttonText = AddText(UIBuilder::Stretch("Caption", item->m_rollButton->GetComponent<RectTransform>(), {12, 22}, {12, 10}),
                                 "", 44, TextAnchor::MiddleCenter, Look::ButtonOutlineWhite);
    item->m_buttonText->SetAutoSize(true);
    item->m_buttonText->SetAutoSizeRange(24, 44);
    // Same anchor, offset and size as the roll button, so the notice takes the button's exact
    // place on a complete entry. Move or resize the two together.
    RectTransform* completed = UIBuilder::Place("Completed", root, {1, 1}, {-30, -22}, {290, 180});
    item->m_completedBlock = UIBuilder::AddImage(completed, UIStyle::kButtonSprite, UIStyle::kWhite);
    item->m_completedText = AddText(UIBuilder::Stretch("Text", completed, {10, 14}, {10, 8}), "All\nacquired!", 44,
                                    TextAnchor::MiddleCenter, Look::CommonOutlineWhite);
    // The entry gets the looks of all rarities, since one template serves them all and SetRarity
    // is called only after it is created.
    item->m_visualDescriptions = Layout().gachaLooks;
    return root->gameObject();
}

engine::GameObject* BuildGachaBlock() {
    RectTransform* root = UIBuilder::Place("GachaBlock", nullptr, {0.5f, 0.5f}, {}, {1080, 1300});
    auto* block = root->gameObject()->AddComponent<GachaBlock>();
    RectTransform* container = UIBuilder::Stretch("Entries", root, {20, 10}, {20, 10});
    auto* column = container->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->SetSpacing(16);
    // As in the card columns, the entries keep their own size of 1000 by 320 and are only stacked.
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildAlignment(TextAnchor::MiddleCenter);
    block->m_container = container;
    // A path again: the block creates its entries from it, so BuildGachaItem has to be registered
    // under the same constant.
    block->m_gachaItemTemplate = ShopScreen::kGachaItemTemplate;
    return root->gameObject();
}

// ---- the not-enough-currency popup ----

NoMoneyPopup::Choice BuildChoice(RectTransform* area, const std::string& name, const std::string& caption, Color tint) {
    // Returned by value, but it holds only references; the objects themselves belong to the
    // popup's hierarchy under the given area.
    NoMoneyPopup::Choice choice;
    // All three choices are built at x = 0, one on top of the other. NoMoneyPopup::Setup spreads
    // out the visible ones and changes only x, so the height of 60 set here is final.
    RectTransform* root = UIBuilder::Place(name, area, {0.5f, 0}, {0, 60}, {280, 500});
    root->SetPivot({0.5f, 0});
    UIBuilder::AddImage(root, UIStyle::kButtonSprite, UIStyle::kPanelInset);
    RectTransform* ribbon = UIBuilder::Place("Caption", root, {0.5f, 1}, {0, -16}, {256, 70});
    UIBuilder::AddImage(ribbon, UIStyle::kButtonSprite, tint);
    AddText(UIBuilder::Stretch("Text", ribbon, {8, 8}, {8, 4}), caption, 34, TextAnchor::MiddleCenter, Look::ButtonOutlineWhite)
        ->SetAutoSize(true);
    // The reward and price stay empty until Setup fills them for the pack at hand.
    choice.reward = AddText(UIBuilder::Place("Reward", root, {0.5f, 0.5f}, {0, 30}, {250, 180}), "", UIStyle::kHeadingSize,
                            TextAnchor::MiddleCenter, Look::PurpleOutline);
    choice.reward->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    choice.reward->SetAutoSize(true);
    choice.reward->SetAutoSizeRange(26, UIStyle::kHeadingSize);
    choice.button = UIBuilder::AddButton("BuyButton", root, {0.5f, 0}, {0, 20}, {240, 110}, UIStyle::kConfirm, "");
    choice.price = AddText(UIBuilder::Stretch("Price", choice.button->GetComponent<RectTransform>(), {10, 16}, {10, 6}), "", 40,
                           TextAnchor::MiddleCenter, Look::ButtonOutlineWhite);
    choice.price->SetAutoSize(true);
    choice.price->SetAutoSizeRange(22, 40);
    // The root is what Setup switches on and off, so caption, texts and button vanish with it.
    choice.root = root->gameObject();
    return choice;
}

engine::GameObject* BuildNoMoneyPopup() {
    // The frame supplies the title, the content area and the close button; the popup only adds its
    // message and choices to them.
    const PopupTemplates::Frame frame = PopupTemplates::BuildFrame("PopupNotEnoughCurrency", {960, 940});
    auto* popup = frame.root->gameObject()->AddComponent<NoMoneyPopup>();
    // Hands the frame's area and close button to the popup; the message and the choices go into
    // the same area.
    popup->SetArea(frame.area);
    popup->SetCloseButton(frame.closeButton);
    popup->m_title = frame.title;
    popup->m_message = AddText(UIBuilder::Place("Message", frame.area, {0.5f, 1}, {0, -110}, {860, 170}), "",
                               UIStyle::kBodySize, TextAnchor::MiddleCenter, Look::PopupPlainText);
    popup->m_message->SetAutoSize(true);
    // The message can grow by a second line when the store is unavailable or no pack covers the
    // lack, so its text may shrink to 28.
    popup->m_message->SetAutoSizeRange(28, UIStyle::kBodySize);
    popup->m_left = BuildChoice(frame.area, "Left", "Enough", UIStyle::kInfo);
    popup->m_mid = BuildChoice(frame.area, "Middle", "Best value", UIStyle::kCancel);
    popup->m_right = BuildChoice(frame.area, "Right", "Regular", UIStyle::kHeader);
    // The choices are 280 wide, so neighbours stand 10 apart, and three of them take 2 * 290 + 280
    // = 860 of the popup's 960.
    popup->m_choiceSpacing = 290;
    return frame.root->gameObject();
}

RectTransform* CanvasRoot(engine::ui::Canvas* canvas) { return RectTransform::Require(canvas->gameObject()); }

} // namespace

void ShopScreen::RegisterTemplates() {
    // The looks are read when a card is made, so the data folder may be set later.
    for (const char* path : {"Shop/Cards/SoftPack", "Shop/Cards/HardPack", "Shop/Cards/QPPack"}) {
        // Copied into a string that the builder captures by value, as the builder runs long after
        // this loop has ended.
        const std::string name(path);
        engine::Resources::RegisterTemplate(name, [name] {
            // The first look with this path wins.
            for (const ShopCardLook& look : Layout().cards)
                if (look.templatePath == name) return BuildCard(look);
            // A path the layout does not list still gives a working card, in the accent colour and
            // without an icon, so the product can be bought all the same.
            return BuildCard({name, "", UIStyle::kAccent});
        });
    }
    engine::Resources::RegisterTemplate(kColumnTemplate, BuildColumn);
    engine::Resources::RegisterTemplate(kGachaItemTemplate, BuildGachaItem);
    // The four tabs registered here are the ones this screen builds itself. Any other tab in the
    // layout needs a builder registered elsewhere, or the strip leaves it out.
    ShopBlocks::Register(ShopTabId::QuogGacha, {BuildGachaBlock, {}});
    for (ShopTabId tab : {ShopTabId::SoftCurrency, ShopTabId::HardCurrency, ShopTabId::QPPoints})
        ShopBlocks::Register(tab, {[tab] { return BuildCurrencyBlock(tab); }, {}});
    // Build instantiates the currency plate by path, so its template is registered along with the
    // shop's own.
    CurrencyPlate::RegisterTemplates();
    // The one not-enough-currency popup of every screen.
    engine::Resources::RegisterTemplate(std::string(CurrencyManager::kNoMoneyPopupPath), BuildNoMoneyPopup);
}

void ShopScreen::RegisterScene() {
    // Build returns the tab controller, which loading a scene has no use for, so the lambda drops
    // it.
    engine::SceneManager::Register(kSceneName, [] { Build(); });
}

TabController* ShopScreen::Build() {
    engine::ui::Canvas* canvas = UIBuilder::CreateCanvas("ShopCanvas", 0);
    // Shop::OnQuogUnlocked looks up this tag to find the parent for the unlock popup.
    canvas->gameObject()->SetTag("GameCanvas");
    RectTransform* root = CanvasRoot(canvas);
    UIBuilder::AddImage(UIBuilder::Stretch("Background", root), "", kBackgroundBottom);
    RectTransform* glow = RectTransform::Create("BackgroundTop", root);
    // Covers the canvas from 45% of its height to the top; the zero size delta makes it fill
    // exactly that span.
    glow->SetAnchors({0, 0.45f}, {1, 1});
    glow->SetSizeDelta({0, 0});
    UIBuilder::AddImage(glow, "", kBackgroundTop);
    // Its buttons are created further down. Shop::Start binds whatever is set by then, and only
    // once, so both have to be assigned before it runs.
    auto* shop = canvas->gameObject()->AddComponent<Shop>();

    // The background hangs on the canvas root and reaches the screen's edges, while everything the
    // player reads or touches goes inside the safe area.
    RectTransform* safe = UIBuilder::CreateSafeArea(root);
    // The balances on their own row, the way back and the title under them.
    if (engine::GameObject* plate = engine::Resources::Instantiate(std::string(CurrencyPlate::kTemplate))) {
        // If the plate cannot be created, its row stays empty; the bars below keep their places
        // because they use the fixed row height.
        auto* rect = RectTransform::Require(plate);
        rect->SetParent(safe);
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, -12});
    }
    RectTransform* top = UIBuilder::Place("TopBar", safe, {0.5f, 1}, {0, -kPlateRowHeight}, {0, kTopBarHeight});
    // Switches the bar from a fixed width to its parent's full width. The size delta is set again
    // afterwards because its width now counts relative to the parent, where 0 means equally wide.
    top->SetAnchors({0, 1}, {1, 1});
    top->SetSizeDelta({0, kTopBarHeight});
    engine::ui::Button* back = UIBuilder::AddButton("BackButton", top, {0, 0.5f}, {36, 0}, {230, 130}, UIStyle::kInfo, "Back");
    back->GetComponent<RectTransform>()->SetPivot({0, 0.5f});
    shop->m_backButton = back;
    back->gameObject()->SetTag("GoToStageSelectionButton");
    AddText(UIBuilder::Place("Title", top, {0.5f, 0.5f}, {0, 0}, {400, 130}), "Shop", UIStyle::kTitleSize,
            TextAnchor::MiddleCenter, Look::CommonOutlineWhite)
        ->GetComponent<RectTransform>()
        ->SetPivot({0.5f, 0.5f});

    // The strip between the tab bar and the bottom row, clipped to its view.
    RectTransform* view = RectTransform::Create("Strip", safe);
    view->SetAnchors({0, 0}, {1, 1});
    // The strip takes what the fixed rows leave: 150 off the bottom and 410 off the top, so a safe
    // area 1920 high gives it 1360.
    view->SetOffsetMin({0, kBottomRowHeight});
    view->SetOffsetMax({0, -(kPlateRowHeight + kTopBarHeight + kTabRowHeight)});
    // The pages lie side by side in the container, so without the mask the neighbours of the
    // current page would show beyond the view.
    view->gameObject()->AddComponent<engine::ui::RectMask>();
    RectTransform* container = RectTransform::Create("Container", view);
    auto* tabs = view->gameObject()->AddComponent<TabController>();
    // The controller gets the container, the tabs and the navigation bar through fields, so all
    // three have to be set before it starts building the strip.
    tabs->m_container = container;
    // The layout's order is the order of the tabs in the strip.
    tabs->m_tabBlocks = Layout().tabs;

    // Sits 270 below the top, right under the plate row and the top bar, and ends at 410 where the
    // strip begins.
    RectTransform* tabRow = UIBuilder::Place("TabRow", safe, {0.5f, 1}, {0, -(kPlateRowHeight + kTopBarHeight)}, {0, kTabRowHeight});
    tabRow->SetAnchors({0, 1}, {1, 1});
    tabRow->SetSizeDelta({0, kTabRowHeight});
    // Created inside the row and given to the controller, which links the captions to the pages.
    tabs->m_navigationTab = NavigationTab::Create(tabRow, {0.5f, 0.5f}, {0, 0});

    RectTransform* bottom = UIBuilder::Place("BottomRow", safe, {0.5f, 0}, {0, 0}, {0, kBottomRowHeight});
    // Anchored to the lower edge over the full width, with the same height that the strip's lower
    // offset leaves free.
    bottom->SetAnchors({0, 0}, {1, 0});
    bottom->SetSizeDelta({0, kBottomRowHeight});
    engine::ui::Button* restore =
        UIBuilder::AddButton("RestoreButton", bottom, {0.5f, 0.5f}, {0, 0}, {520, 110}, UIStyle::kHeader, "Restore purchases");
    restore->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    // Completes the pair of buttons that Shop::Start binds.
    shop->m_restoreButton = restore;

    // The scene needs its own popup canvas: the not-enough-currency popup is created under it,
    // unlike the unlock popup, which goes on the shop's canvas.
    UIBuilder::CreatePopupCanvas();
    return tabs;
}

} // namespace Tarvik
