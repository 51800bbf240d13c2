/*
 * Builds the offer popup and the shop's offer card in code. Both builders describe their geometry
 * in a Layout and pass it to BuildParts, which creates the same set of widgets under either area
 * and returns references to them. Those references go to the OfferView of the new component, whose
 * Setup later fills in the empty texts. RegisterTemplates binds the two builders to their template
 * names and registers the shop's offers block.
 */
#include "screens/offers/OfferTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/offers/OfferItem.h"
#include "screens/offers/OfferPopup.h"
#include "screens/offers/OffersBlock.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/widgets/RarityStars.h"

namespace Tarvik::OfferTemplates {
namespace {

using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using Look = UISettings::FontMaterialId;

constexpr engine::Color kTimerPlate{0.16f, 0.1f, 0.3f, 0.9f};
constexpr engine::Color kMystery{0.55f, 0.36f, 0.9f, 1};

// Where the parts sit: each an anchor on the parent, the position from it, the size.
struct Spot {
    Vector2 anchor;
    Vector2 position;
    Vector2 size;
};

// One per template, so BuildParts holds no fixed positions for the main parts. The two font sizes
// are the upper ends of auto-sizing for the title and rewards, whose lower ends are 30 and 24.
struct Layout {
    Spot timer, image, discount, title, stars, rewards, buy;
    float titleSize;
    float rewardSize;
};

RectTransform* Put(const std::string& name, RectTransform* parent, const Spot& spot) {
    return UIBuilder::Place(name, parent, spot.anchor, spot.position, spot.size);
}

OfferView::Parts BuildParts(RectTransform* area, const Layout& layout) {
    OfferView::Parts parts;

    // The badge has to be a child of the image: OfferView shows or hides the image's children to
    // switch between the badge and a creature model.
    RectTransform* image = Put("Image", area, layout.image);
    // The world offer's creature is drawn at the purchase: a mystery badge stands in for it.
    RectTransform* mystery = UIBuilder::Stretch("Mystery", image, {30, 30}, {30, 30});
    UIBuilder::AddImage(mystery, UIStyle::kButtonSprite, kMystery);
    // The mark is half the picture's height: 220 in the popup, 200 on the card.
    UIBuilder::AddText(UIBuilder::Stretch("Mark", mystery), "?", layout.image.size.y * 0.5f, TextAnchor::MiddleCenter);
    parts.image = image;

    RectTransform* discount = Put("DiscountPlate", area, layout.discount);
    UIBuilder::AddImage(discount, UIStyle::kButtonSprite, UIStyle::kCancel);
    parts.discountText = UIBuilder::AddText(UIBuilder::Stretch("Text", discount, {8, 14}, {8, 4}), "", layout.discount.size.y * 0.26f,
                                            TextAnchor::MiddleCenter);
    parts.discountPlate = discount->gameObject();

    RectTransform* timer = Put("TimerPlate", area, layout.timer);
    UIBuilder::AddImage(timer, UIStyle::kPanelSprite, kTimerPlate);
    // An 80-high plate gets a 56 icon and a text inset of 82, a 70-high one gets 49 and 75, so the
    // countdown starts past the icon.
    const float icon = layout.timer.size.y * 0.7f;
    UIBuilder::AddImage(UIBuilder::Place("Icon", timer, {0, 0.5f}, {18, 0}, {icon, icon}), "Sprites/Icons/Timer", UIStyle::kWhite)
        ->SetPreserveAspect(true);
    parts.timerText = UIBuilder::AddText(UIBuilder::Stretch("Text", timer, {icon + 26, 0}, {16, 0}), "", UIStyle::kSmallSize + 4,
                                         TextAnchor::MiddleCenter);
    parts.timerPlate = timer->gameObject();

    parts.titleText = UIBuilder::AddText(Put("Title", area, layout.title), "", layout.titleSize, TextAnchor::MiddleCenter, Look::PurpleOutline);
    parts.titleText->SetAutoSize(true);
    parts.titleText->SetAutoSizeRange(30, layout.titleSize);

    // The stars come from their own template at their own size, so the layout's size for them
    // stays empty. Without that template the view simply has no stars, which its code allows for.
    if (engine::GameObject* stars = engine::Resources::Instantiate(RarityStars::kTemplate)) {
        auto* rect = RectTransform::Require(stars);
        rect->SetParent(area);
        rect->SetAnchors(layout.stars.anchor, layout.stars.anchor);
        rect->SetPivot(layout.stars.anchor);
        rect->SetAnchoredPosition(layout.stars.position);
        parts.rarityStars = stars->GetComponent<RarityStars>();
    }

    RectTransform* rewards = Put("Rewards", area, layout.rewards);
    UIBuilder::AddImage(rewards, UIStyle::kPanelSprite, UIStyle::kPanelInset);
    parts.rewardText = UIBuilder::AddText(UIBuilder::Stretch("Text", rewards, {20, 14}, {20, 14}), "", layout.rewardSize,
                                          TextAnchor::MiddleCenter, Look::PopupPlainText);
    parts.rewardText->SetAutoSize(true);
    parts.rewardText->SetAutoSizeRange(24, layout.rewardSize);

    engine::ui::Button* buy = UIBuilder::AddButton("BuyButton", area, layout.buy.anchor, layout.buy.position, layout.buy.size, UIStyle::kConfirm, "");
    // The dashes stay until a verified product gives a price, since OfferView leaves this text
    // alone without one.
    parts.priceText = UIBuilder::AddText(UIBuilder::Stretch("Price", buy->GetComponent<RectTransform>(), {16, layout.buy.size.y * 0.12f}, {16, 4}),
                                         "-.--", UIStyle::kButtonTextSize, TextAnchor::MiddleCenter, Look::ButtonOutlineWhite);
    parts.priceText->SetAutoSize(true);
    parts.priceText->SetAutoSizeRange(28, UIStyle::kButtonTextSize);
    parts.buyButton = buy;
    return parts;
}

engine::GameObject* BuildPopup() {
    const PopupTemplates::Frame frame = PopupTemplates::BuildFrame("OfferPopup", {920, 1420});
    frame.title->SetText("Special offer!");
    // Most vertical offsets run down from the area's top: the image at 210 is 440 high and so
    // reaches 650, 20 short of the title at 670. The buy button stands on the bottom edge instead.
    const Layout layout{
        .timer = {{0.5f, 1}, {0, -110}, {440, 80}},
        .image = {{0.5f, 1}, {0, -210}, {440, 440}},
        .discount = {{0, 1}, {60, -200}, {210, 190}},
        .title = {{0.5f, 1}, {0, -670}, {780, 90}},
        .stars = {{0.5f, 1}, {0, -770}, {}},
        .rewards = {{0.5f, 1}, {0, -845}, {760, 320}},
        .buy = {{0.5f, 0}, {0, 50}, {560, 150}},
        .titleSize = UIStyle::kTitleSize,
        .rewardSize = UIStyle::kBodySize,
    };
    OfferView::Parts parts = BuildParts(frame.area, layout);
    auto* popup = frame.root->gameObject()->AddComponent<OfferPopup>();
    popup->SetArea(frame.area);
    popup->SetCloseButton(frame.closeButton);
    popup->SetHeading(frame.title);
    // Needed before Start, which looks up the buy button in these parts once.
    popup->view().SetParts(std::move(parts));
    return frame.root->gameObject();
}

// A card as wide as the shop's column: the picture on the left, the terms on the right.
engine::GameObject* BuildCard() {
    // Built without a parent; OffersBlock attaches it and anchors it to its own top. The 560
    // height fits the block's 600 step with 40 to spare.
    RectTransform* root = UIBuilder::Place("OfferItem", nullptr, {0.5f, 0.5f}, {}, {960, 560});
    UIBuilder::AddImage(root, UIStyle::kPanelSprite, UIStyle::kPanel);
    // The picture ends at 430 from the left, and the 480-wide texts run from 450 to 930, which
    // leaves 30 on either side.
    const Layout layout{
        .timer = {{1, 1}, {-30, -28}, {380, 70}},
        .image = {{0, 0.5f}, {30, 0}, {400, 400}},
        .discount = {{0, 1}, {18, -18}, {170, 150}},
        .title = {{0, 1}, {450, -110}, {480, 72}},
        .stars = {{0, 1}, {545, -188}, {}},
        .rewards = {{0, 1}, {450, -256}, {480, 150}},
        .buy = {{1, 0}, {-30, 28}, {420, 120}},
        .titleSize = UIStyle::kHeadingSize,
        .rewardSize = UIStyle::kSmallSize + 2,
    };
    auto* card = root->gameObject()->AddComponent<OfferItem>();
    card->view().SetParts(BuildParts(root, layout));
    return root->gameObject();
}

} // namespace

void RegisterTemplates() {
    engine::Resources::RegisterTemplate(OfferPopup::kTemplate, BuildPopup);
    engine::Resources::RegisterTemplate(OfferItem::kTemplate, BuildCard);
    OffersBlock::RegisterBlock();
}

} // namespace Tarvik::OfferTemplates
