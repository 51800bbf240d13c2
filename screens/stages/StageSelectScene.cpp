/*
 * Builds the stage selection screen in code and registers the builders by name, so the engine can
 * create the scene and its menus on request. Register runs RegisterTemplates before it ties the
 * scene's name to Build, because Build instantiates the currency plate from its template. Build
 * lays out the canvas from back to front, collects the widgets in a StageSelection::Elements and
 * hands that to a StageSelection component as its last step. World cards, chunks and rewards are
 * not made by Build itself: their template names go to the carousel and the card.
 */
#include "screens/stages/StageSelectScene.h"

#include <memory>
#include <string>
#include <utility>

#include "core/catalogues/WorldID.h"
#include "core/catalogues/WorldSettings.h"
#include "core/settings/LocalSettings.h"
#include "engine/anim/Animator.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/common/CurrencyPlate.h"
#include "screens/common/OutOfEnergyPopup.h"
#include "screens/stages/AdsResultPopup.h"
#include "screens/common/OwnedListeners.h"
#include "screens/missions/DailyMissionsButton.h"
#include "screens/piggy/PiggyBankButton.h"
#include "screens/quogs/UnlockQuogPopup.h"
#include "screens/shop/ShopButton.h"
#include "screens/stages/StageSelection.h"
#include "screens/stages/StageSelectionAdsButton.h"
#include "screens/stages/StageSelectionCard.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/carousel/Carousel.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/safearea/SafeAreaContainer.h"
#include "ui/widgets/AttentionMark.h"
#include "ui/widgets/DisabledEffect.h"

namespace Tarvik {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using Look = UISettings::FontMaterialId;
using B = UIBuilder;

// The world card and the coming-soon card share this size, so both take up the same room in the
// carousel. The strip in Build is 900 high, which leaves a card at full scale (900 - 860) / 2 = 20
// units above and below.
constexpr Vector2 kCardSize{640, 860};
constexpr Color kTrack{0.25f, 0.2f, 0.33f, 1};
constexpr Color kPlate{0.2f, 0.14f, 0.32f, 0.9f};
constexpr Color kCreatureBlue{0.55f, 0.78f, 1, 1};

// Moves each colour channel the fraction k of its way to white and keeps the alpha. With k = 0 the
// colour is unchanged and with k = 1 it is white; a channel of 0.2 at k = 0.45 becomes 0.2 + 0.8 *
// 0.45 = 0.56. k is not clamped, so callers keep it between 0 and 1.
Color Lighter(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// ---- animations ----

// "claiming" pulses the reward and settles on "claimed"; the "claimed" channel shows the look.
std::shared_ptr<const engine::AnimatorController> RewardController() {
    // Built on the first call and then shared by the rewards, which is why it is handed out as
    // const: a change to it would show in every animator that uses it.
    static const auto controller = [] {
        auto pulse = std::make_shared<engine::AnimationClip>("Claiming", 0.9f, false);
        const engine::Curve scale({{0, 1}, {0.3f, 1.6f}, {0.6f, 0.9f}, {0.9f, 1}});
        pulse->AddTrack(engine::AnimatedProperty::ScaleX, scale).AddTrack(engine::AnimatedProperty::ScaleY, scale);
        // The channel climbs from 0 to 1 along with the pulse. RewardClaimLook switches above 0.5,
        // so the star appears about halfway, 0.45 s into the 0.9 s clip, while the icon is still
        // moving.
        pulse->AddChannel(StageRewardMilestone::kClaimed, engine::Curve::Linear(0, 0, 0.9f, 1));
        auto claimed = std::make_shared<engine::AnimationClip>("Claimed", 0.1f, false);
        claimed->AddChannel(StageRewardMilestone::kClaimed, engine::Curve::Constant(1));
        auto unclaimed = std::make_shared<engine::AnimationClip>("Unclaimed", 0.1f, false);
        unclaimed->AddChannel(StageRewardMilestone::kClaimed, engine::Curve::Constant(0));
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Unclaimed", unclaimed).AddState("Claiming", pulse).AddState("Claimed", claimed);
        c->AddParameter(StageRewardMilestone::kClaiming, engine::AnimatorParameterType::Bool);
        c->AddParameter(StageRewardMilestone::kClaimed, engine::AnimatorParameterType::Bool);
        c->AddTransition({"Unclaimed", "Claiming", {{StageRewardMilestone::kClaiming}}});
        // The direct way for a reward that was claimed earlier: it takes the claimed look without
        // playing the pulse.
        c->AddTransition({"Unclaimed", "Claimed", {{StageRewardMilestone::kClaimed}}});
        // Has no condition and waits for exit time 1, so the pulse plays to its end first. Claimed
        // then holds the channel at 1, the value the pulse ends on, and the look does not flicker.
        // No transition leads back out of Claimed.
        c->AddTransition({"Claiming", "Claimed", {}, true, 1});
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// The first selection of a newly opened world bounces its card, which then drops its locked look.
std::shared_ptr<const engine::AnimatorController> CardController() {
    static const auto controller = [] {
        auto bounce = std::make_shared<engine::AnimationClip>(StageSelectionCard::kBounceTrigger, 0.6f, false);
        // Starts and ends at scale 1, so the card neither jumps when the bounce begins nor stays
        // resized when it is over.
        const engine::Curve scale({{0, 1}, {0.2f, 1.12f}, {0.4f, 0.96f}, {0.6f, 1}});
        bounce->AddTrack(engine::AnimatedProperty::ScaleX, scale).AddTrack(engine::AnimatedProperty::ScaleY, scale);
        // Fires at 0.2 s, where the scale peaks at 1.12, so the locked look goes at the top of the
        // bounce. The listener added in BuildCard waits for this event name; without the event the
        // bounce would play and UnLock would not be called from it.
        bounce->AddEvent(0.2f, StageSelectionCard::kUnlockEvent);
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Idle", nullptr).AddState(StageSelectionCard::kBounceTrigger, bounce);
        c->AddParameter(StageSelectionCard::kBounceTrigger, engine::AnimatorParameterType::Trigger);
        c->AddTransition({"", StageSelectionCard::kBounceTrigger, {{StageSelectionCard::kBounceTrigger}}});
        // Leaves the bounce once its clip has played through. Idle has no clip, so it animates
        // nothing on the card.
        c->AddTransition({StageSelectionCard::kBounceTrigger, "Idle", {}, true, 1});
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// The reward's claimed look, from its animator's "claimed" channel: a star and a paler icon.
class RewardClaimLook : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::GameObject> star;

protected:
    // Polls the channel instead of listening for a change, so the look is right both after a pulse
    // and when the animator goes straight to Claimed. A missing animator counts as unclaimed: star
    // hidden, icon fully opaque. Claimed shows the star and drops the icon's alpha to 0.6.
    void LateUpdate() override {
        const engine::Animator* a = animator.Get();
        const bool claimed = a && a->GetChannel(StageRewardMilestone::kClaimed) > 0.5f;
        if (engine::GameObject* s = star.Get()) s->SetActive(claimed);
        if (engine::ui::Image* i = icon.Get()) i->SetColor({1, 1, 1, claimed ? 0.6f : 1});
    }
};

// ---- templates ----

engine::GameObject* BuildCardHolder() {
    RectTransform* root = RectTransform::Create("CardHolder");
    // Clear, but it takes the presses that select its card.
    auto* image = B::AddImage(root, "", {1, 1, 1, 0}, true);
    auto* button = root->gameObject()->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    // With no transition the button leaves its target image alone. A tint on press or hover could
    // make the clear image visible over the card.
    button->SetTransition(engine::ui::Selectable::Transition::None);
    return root->gameObject();
}

// A small framed square made of two images: the root is the 40 by 40 dark edge, and the body
// inside it is inset by 3 on each side, which leaves 34 by 34. The body is white and is handed to
// the chunk through m_body, so it can be coloured apart from the edge.
engine::GameObject* BuildChunk() {
    RectTransform* root = B::Place("StageChunk", nullptr, {0, 0.5f}, {}, {40, 40});
    root->SetPivot({0.5f, 0.5f});
    B::AddImage(root, UIStyle::kButtonSprite, UIStyle::kInk);
    auto* chunk = root->gameObject()->AddComponent<StageSelectionChunk>();
    chunk->m_body = B::AddImage(B::Stretch("Body", root, {3, 3}, {3, 3}), UIStyle::kButtonSprite, UIStyle::kWhite);
    return root->gameObject();
}

// Joins three components on one object. The animator runs the claim states, StageRewardMilestone
// holds the icon and the animator, and RewardClaimLook turns the animator's channel into the star
// and the icon's fade. All three must refer to the same animator, or the pulse and the look would
// come apart.
engine::GameObject* BuildReward() {
    RectTransform* root = B::Stretch("StageReward", nullptr, {5, 5}, {5, 5});
    engine::ui::Image* icon = B::AddImage(root, "", UIStyle::kWhite);
    icon->SetPreserveAspect(true);
    // Sits at the lower right corner, 8 units outside it, and stays hidden until RewardClaimLook
    // sees the claimed channel above 0.5.
    RectTransform* star = B::Place("ClaimedStar", root, {1, 0}, {8, -8}, {20, 20});
    star->SetPivot({0.5f, 0.5f});
    B::AddImage(star, UIStyle::kStarSprite, UIStyle::kWhite);
    auto* animator = root->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(RewardController());
    auto* reward = root->gameObject()->AddComponent<StageRewardMilestone>();
    reward->m_currencySprite = icon;
    reward->m_animator = animator;
    auto* look = root->gameObject()->AddComponent<RewardClaimLook>();
    look->animator = animator;
    look->icon = icon;
    look->star = star->gameObject();
    return root->gameObject();
}

// Lays out one world card without any world's data: title, icon frame, trophy bar and progress
// text start empty. The parts go to StageSelectionCard through SetElements, in the order that its
// struct declares them, so a new part has to keep to that order.
engine::GameObject* BuildCard() {
    RectTransform* root = B::Place("StageCard", nullptr, {0.5f, 0.5f}, {}, kCardSize);
    root->SetPivot({0.5f, 0.5f});
    B::AddImage(root, UIStyle::kPanelSprite, UIStyle::kPanel);
    engine::ui::Text* title = B::AddText(B::Place("Title", root, {0.5f, 1}, {0, -40}, {520, 96}), "", 58,
                                         TextAnchor::MiddleCenter, Look::PopupPlainText);
    title->SetAutoSize(true);
    title->SetAutoSizeRange(32, 58);
    RectTransform* frame = B::Place("IconFrame", root, {0.5f, 1}, {0, -146}, {568, 480});
    B::AddImage(frame, UIStyle::kButtonSprite, UIStyle::kInk);
    // Kept inside the frame so that the dark edge stays visible around it: 568 by 480 less the
    // insets leaves 548 by 458. It goes to the card as one of its elements.
    RectTransform* backPlate = B::Stretch("BackPlate", frame, {10, 12}, {10, 10});

    // The trophy bar with the trophy road's rewards along it.
    RectTransform* barRect = B::Place("ProgressBar", root, {0.5f, 0}, {0, 170}, {500, 44});
    B::AddImage(barRect, UIStyle::kButtonSprite, kTrack);
    RectTransform* fill = B::Stretch("Fill", B::Stretch("FillArea", barRect, {6, 6}, {6, 6}));
    B::AddImage(fill, UIStyle::kButtonSprite, UIStyle::kGold);
    auto* bar = barRect->gameObject()->AddComponent<engine::ui::Slider>();
    bar->SetFillRect(fill);
    // The slider serves as a progress display. Without this line the player could drag the trophy
    // bar.
    bar->SetInteractable(false);
    bar->SetTransition(engine::ui::Selectable::Transition::None);
    // Created after the fill and stretched over the bar, so whatever is placed here draws on top
    // of the gold fill and shares the bar's width for its positions.
    RectTransform* rewards = B::Stretch("Rewards", barRect);
    engine::ui::Text* progress = B::AddText(B::Place("Progress", root, {0.5f, 0}, {0, 50}, {560, 80}), "", 54,
                                            TextAnchor::MiddleCenter, Look::PopupPlainText);

    auto* animator = root->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(CardController());
    root->gameObject()->AddComponent<DisabledEffect>();
    auto* card = root->gameObject()->AddComponent<StageSelectionCard>();
    // The chunk and reward pieces are passed as template names, not as objects, so a card can make
    // as many as its world needs. Both names have to be registered by RegisterTemplates.
    card->SetElements({bar, progress, title, std::string(StageSelectScene::kChunkTemplate),
                       std::string(StageSelectScene::kRewardTemplate), backPlate, rewards});
    engine::Ref<StageSelectionCard> cardRef = card;
    // OwnedListeners sits on the card itself, which ties the subscription to the card's lifetime.
    // The callback still goes through a Ref and does nothing if the card component has gone.
    root->gameObject()->AddComponent<OwnedListeners>()->Add(animator->OnEvent(StageSelectionCard::kUnlockEvent, [cardRef] {
        if (StageSelectionCard* c = cardRef.Get()) c->UnLock();
    }));
    return root->gameObject();
}

// A fixed page with no button, animator or card component, so there is nothing on it to select,
// unlock or fill in.
engine::GameObject* BuildComingSoonCard() {
    RectTransform* root = B::Place("ComingSoonCard", nullptr, {0.5f, 0.5f}, {}, kCardSize);
    root->SetPivot({0.5f, 0.5f});
    B::AddImage(root, UIStyle::kPanelSprite, {0.86f, 0.82f, 0.9f, 1});
    RectTransform* icon = B::Place("Lock", root, {0.5f, 0.5f}, {0, 110}, {260, 260});
    icon->SetPivot({0.5f, 0.5f});
    B::AddImage(icon, "Sprites/Icons/Lock", UIStyle::kWhite)->SetPreserveAspect(true);
    B::AddText(B::Place("Caption", root, {0.5f, 0.5f}, {0, -160}, {560, 220}), "More worlds\ncoming soon", 62,
               TextAnchor::MiddleCenter, Look::PopupPlainText);
    return root->gameObject();
}

// A world's icon: a landscape in the world's own colour.
engine::GameObject* BuildStageIcon(WorldID world) {
    // Stretched with no insets, so the icon takes the size of whatever it is put into. The layers
    // below are added from back to front, since later siblings draw over earlier ones: sky, far
    // hills, near hills, bushes.
    RectTransform* root = B::Stretch("StageIcon", nullptr);
    const Color ground = LocalSettings::GetColor(WorldSettings::GetChunkColorKey(world));
    B::AddImage(B::Stretch("Sky", root), "Sprites/Scenery/Sky", UIStyle::kWhite);
    RectTransform* far = RectTransform::Create("HillsFar", root);
    // Anchors from 0 to 0.6 with a zero size delta make the layer cover the lower 60 percent at
    // whatever size the icon has. The near hills do the same with 40 percent, so a band of far
    // hills shows above them.
    far->SetAnchors({0, 0}, {1, 0.6f});
    far->SetSizeDelta({0, 0});
    B::AddImage(far, "Sprites/Scenery/HillsFar", Lighter(ground, 0.45f));
    RectTransform* near = RectTransform::Create("HillsNear", root);
    near->SetAnchors({0, 0}, {1, 0.4f});
    near->SetSizeDelta({0, 0});
    B::AddImage(near, "Sprites/Scenery/HillsNear", ground);
    // Bushes on the near hills.
    for (const auto& [x, size] : {std::pair{0.24f, 170.0f}, std::pair{0.74f, 120.0f}}) {
        RectTransform* bush = B::Place("Bush", root, {x, 0.16f}, {}, {size, size * 0.7f});
        // The bush stands on its bottom edge at 16 percent of the icon's height, well within the
        // near hills. Its height is 0.7 of its width: 170 by 119 for the first and 120 by 84 for
        // the second.
        bush->SetPivot({0.5f, 0});
        B::AddImage(bush, "Sprites/Scenery/Bush", Lighter(ground, 0.1f));
    }
    return root->gameObject();
}

engine::GameObject* BuildWorldUnlockPopup() {
    const PopupTemplates::Frame frame = PopupTemplates::BuildFrame(std::string(StageSelectScene::kWorldUnlockPopupTemplate));
    frame.title->SetText("New world unlocked!");
    // Its one way out is the button, which takes the carousel to the new world.
    frame.closeButton->gameObject()->SetActive(false);
    B::AddText(B::Stretch("Message", frame.area, {70, 220}, {70, 110}), "A new world waits for your swarm.",
               UIStyle::kBodySize, TextAnchor::MiddleCenter, Look::PopupPlainText);
    // StageSelection takes the first button it finds in this popup and hangs the move to the new
    // world on it. With the close button inactive, this is the one meant to be found; another
    // active button added before it could take its place.
    B::AddButton("GoButton", frame.area, {0.5f, 0}, {0, 60}, {420, 140}, UIStyle::kConfirm, "Let's go");
    return frame.root->gameObject();
}

// ---- the scene ----

AttentionMark* Badge(const std::string& name, RectTransform* parent, Color color) {
    // Placed 24 units beyond the parent's upper right corner, so the badge overlaps the edge of
    // its button.
    RectTransform* rect = B::Place(name, parent, {1, 1}, {24, 24}, {100, 84});
    RectTransform* plate = B::Stretch("Badge", rect);
    B::AddImage(plate, UIStyle::kButtonSprite, color);
    engine::ui::Text* text = B::AddText(B::Stretch("Text", plate, {6, 10}, {6, 2}), "!", 48, TextAnchor::MiddleCenter);
    text->SetAutoSize(true);
    text->SetAutoSizeRange(24, 48);
    // The mark sits on the outer rect while the plate is a child handed to it as a part. Hiding
    // the plate therefore leaves the object with the component active, and the mark can be shown
    // again later.
    auto* mark = rect->gameObject()->AddComponent<AttentionMark>();
    mark->SetParts(plate->gameObject(), text);
    return mark;
}

// A dark plate with a line of text, for the counters of the top bar.
engine::ui::Text* CounterPlate(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position,
                               const std::string& text) {
    RectTransform* plate = B::Place(name, parent, anchor, position, {300, 96});
    B::AddImage(plate, UIStyle::kButtonSprite, kPlate);
    // Returns the text and not the plate, because the text is what changes. A caller that needs
    // the plate goes up to the text's parent, as Build does for the trophies.
    return B::AddText(B::Stretch("Text", plate, {10, 10}, {10, 2}), text, 52, TextAnchor::MiddleCenter);
}

// The insets take 80 off both the width and the height, so in the 200 by 200 ads button the icon
// gets a 120 by 120 square, set 10 units above the middle to leave room for the caption.
engine::GameObject* IconChild(const std::string& name, RectTransform* parent, const std::string& sprite) {
    RectTransform* icon = B::Stretch(name, parent, {40, 50}, {40, 30});
    B::AddImage(icon, sprite, UIStyle::kWhite)->SetPreserveAspect(true);
    return icon->gameObject();
}

} // namespace

void StageSelectScene::RegisterTemplates() {
    engine::Resources::RegisterTemplate(std::string(kCardHolderTemplate), BuildCardHolder);
    engine::Resources::RegisterTemplate(std::string(kCardTemplate), BuildCard);
    engine::Resources::RegisterTemplate(std::string(kComingSoonTemplate), BuildComingSoonCard);
    engine::Resources::RegisterTemplate(std::string(kChunkTemplate), BuildChunk);
    engine::Resources::RegisterTemplate(std::string(kRewardTemplate), BuildReward);
    engine::Resources::RegisterTemplate(std::string(kWorldUnlockPopupTemplate), BuildWorldUnlockPopup);
    // One template per world, named by the path and the enum member. The lambda copies the world
    // because it runs long after the loop has ended. Undefined is left out, as it stands for no
    // world.
    for (WorldID world : engine::EnumValues<WorldID>())
        if (world != WorldID::Undefined)
            engine::Resources::RegisterTemplate(std::string(kStageIconsPath) + engine::EnumName(world),
                                                [world] { return BuildStageIcon(world); });
    CurrencyPlate::RegisterTemplates();
    OutOfEnergyPopup::RegisterTemplate();
    AdsResultPopup::RegisterTemplate();
}

void StageSelectScene::Register() {
    RegisterTemplates();
    engine::SceneManager::Register(kName, [] { Build(); });
}

// Creates the whole screen and returns its controller. Siblings draw in the order they are made,
// so the backdrop comes first and the controls follow.
StageSelection* StageSelectScene::Build() {
    engine::ui::Canvas* canvas = B::CreateCanvas("StageSelectCanvas", 0);
    // OnQuogUnlocked in StageSelection finds this canvas by its tag, so the tag has to stay in
    // step with the string used there.
    canvas->gameObject()->SetTag("GameCanvas");
    RectTransform* root = canvas->rectTransform();
    B::AddImage(B::Stretch("Sky", root), "Sprites/Scenery/Sky", UIStyle::kWhite);
    RectTransform* hills = RectTransform::Create("Hills", root);
    hills->SetAnchors({0, 0}, {1, 0.32f});
    hills->SetSizeDelta({0, 0});
    B::AddImage(hills, "Sprites/Scenery/HillsNear", {0.42f, 0.72f, 0.35f, 1});

    // Everything but the backdrop stays inside the safe area.
    auto* safe = B::Stretch("SafeArea", root)->gameObject()->AddComponent<KSafeAreaHelper::SafeAreaContainer>();
    safe->SetSides(true, true, true, true);
    RectTransform* content = safe->content();

    StageSelection::Elements e;
    // Top: the balances, then the trophies on the left and the energy on the right.
    if (engine::GameObject* plateGo = engine::Resources::Instantiate(CurrencyPlate::kTemplate)) {
        RectTransform* plate = RectTransform::Require(plateGo);
        plate->SetParent(content);
        // The plate is placed after it has its parent, since anchors and position are measured
        // against the parent: top centre, 30 units down. If the template yields nothing, the
        // screen is built without the balances.
        plate->SetAnchors({0.5f, 1}, {0.5f, 1});
        plate->SetPivot({0.5f, 1});
        plate->SetAnchoredPosition({0, -30});
    }
    engine::ui::Text* trophies = CounterPlate("TrophiesCounter", content, {0, 1}, {30, -160}, "<sprite=2> 0");
    // The element is the plate, one level above the text that CounterPlate returned.
    // StageSelection searches it for its text when it fills in the total.
    e.trophiesCounter = trophies->gameObject()->transform().parent()->gameObject();
    e.energyText = CounterPlate("EnergyPlate", content, {1, 1}, {-30, -160}, "<sprite=5>0/0");
    // The energy plate starts 160 down and is 96 high, so it ends at 256; the timer at 262 follows
    // with a gap of 6.
    e.energyTimer = B::AddText(B::Place("EnergyTimer", content, {1, 1}, {-30, -262}, {300, 60}), "", UIStyle::kSmallSize,
                               TextAnchor::MiddleCenter);

    // The worlds, across the middle of the screen.
    RectTransform* strip = RectTransform::Create("WorldCarousel", content);
    strip->SetAnchors({0, 0.5f}, {1, 0.5f});
    strip->SetPivot({0.5f, 0.5f});
    strip->SetAnchoredPosition({0, 130});
    // The anchors already span the full width, so the zero adds nothing to it and 900 is the
    // height itself.
    strip->SetSizeDelta({0, 900});
    B::AddImage(strip, "", {1, 1, 1, 0}, true); // the whole strip takes drags
    RectTransform* cards = B::Stretch("Content", strip);
    auto* scroll = strip->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->SetViewport(strip);
    auto* carousel = strip->gameObject()->AddComponent<Carousel>();
    // The scroll view has to exist before this call, because the carousel works on it and on the
    // content rect in which the cards are laid out.
    carousel->SetParts(scroll, cards);
    carousel->SetTemplates(std::string(kCardHolderTemplate), std::string(kCardTemplate));
    carousel->SetPadding(50);
    // At 0.82 a 640 by 860 card measures about 525 by 705, which sets it apart from a card at full
    // size.
    carousel->SetItemScales(0.82f, 1.0f);
    e.carousel = carousel;
    e.comingSoonTemplate = kComingSoonTemplate;

    // Bottom: the creature button with the selected type, and Play with the match cost.
    e.goToQuogSelectButton = B::AddButton("QuogSelectButton", content, {0, 0}, {40, 110}, {320, 320}, kCreatureBlue, "");
    e.goToQuogSelectButton->gameObject()->SetTag("GoToQuogSelectionButton");
    auto* quogs = e.goToQuogSelectButton->GetComponent<RectTransform>();
    e.quogIconContainer = B::Place("QuogIcon", quogs, {0.5f, 0.5f}, {0, 30}, {200, 200});
    B::AddText(B::Place("Caption", quogs, {0.5f, 0}, {0, 30}, {300, 64}), "Creatures", 46, TextAnchor::MiddleCenter,
               Look::ButtonOutlineWhite);
    e.quogSelectionAttentionMark = Badge("UpgradeBadge", quogs, UIStyle::kCancel);
    e.quogSelectionNewAttentionMark = Badge("NewBadge", quogs, UIStyle::kConfirm);
    // Replaces the default exclamation mark. The upgrade badge keeps its own until StageSelection
    // gives it a count. Both badges share one corner, so StageSelection shows at most one of them.
    e.quogSelectionNewAttentionMark->SetContent("NEW");

    e.playButton = B::AddButton("PlayButton", content, {1, 0}, {-40, 150}, {600, 250}, UIStyle::kConfirm, "");
    e.playButton->gameObject()->SetTag("PlayButton");
    auto* play = e.playButton->GetComponent<RectTransform>();
    B::AddText(B::Place("Caption", play, {0.5f, 0.5f}, {0, 36}, {560, 130}), "PLAY", 110, TextAnchor::MiddleCenter,
               Look::ButtonOutlineWhite);
    RectTransform* cost = B::Place("Cost", play, {0.5f, 0}, {0, 36}, {240, 70});
    B::AddImage(cost, UIStyle::kButtonSprite, {0.16f, 0.4f, 0.14f, 0.9f});
    // The left inset of 100 keeps the number clear of the energy icon, which starts at 20 and is
    // 80 wide. The "1" is a placeholder until StageSelection writes the real cost.
    e.energyCost = B::AddText(B::Stretch("Amount", cost, {100, 8}, {20, 2}), "1", 50, TextAnchor::MiddleCenter);
    B::AddText(B::Place("Icon", cost, {0, 0.5f}, {20, 0}, {80, 64}), "<sprite=5>", 50, TextAnchor::MiddleCenter);
    // StageSelection looks for this effect on the Play button and switches it on when the selected
    // page cannot be played.
    play->gameObject()->AddComponent<DisabledEffect>();

    // The buttons of services still to come stay hidden until each is installed.
    e.shopButton = B::AddButton("ShopButton", content, {0, 1}, {30, -300}, {200, 200}, UIStyle::kAccent, "Shop");
    // The label is the text child that AddButton made for "Shop". The lookup finds it because no
    // other text has been added under this button yet.
    e.shopButton->gameObject()->AddComponent<ShopButton>()->m_text = e.shopButton->gameObject()->GetComponentInChildren<engine::ui::Text>();
    e.gachaButton = B::AddButton("GachaButton", content, {0, 1}, {30, -520}, {200, 200}, UIStyle::kHeader, "Gacha");
    e.gachaButton->gameObject()->SetTag("GoToGachaButton");
    e.gachaAttentionMark = Badge("GachaBadge", e.gachaButton->GetComponent<RectTransform>(), UIStyle::kCancel);
    PiggyBankButton::Build(content, {0, 1}, {30, -740});
    e.adsButton = B::AddButton("AdsButton", content, {1, 1}, {-30, -320}, {200, 200}, UIStyle::kInfo, "");
    auto* adsRect = e.adsButton->GetComponent<RectTransform>();
    auto* adsIcon = e.adsButton->gameObject()->AddComponent<StageSelectionAdsButton>();
    // The three icons lie on top of each other at the same spot, one for each kind of reward, and
    // are handed to StageSelectionAdsButton as separate objects so that they can be shown one at a
    // time.
    adsIcon->m_coinsIcon = IconChild("Coins", adsRect, "Sprites/Icons/Coin");
    adsIcon->m_gemsIcon = IconChild("Gems", adsRect, "Sprites/Icons/Gem");
    adsIcon->m_qpPointsIcon = IconChild("QuogPoints", adsRect, "Sprites/Icons/QuogPoints");
    B::AddText(B::Place("Caption", adsRect, {0.5f, 0}, {0, 8}, {190, 50}), "FREE", UIStyle::kSmallSize,
               TextAnchor::MiddleCenter);

    // Popups open on their own canvas, above the screen.
    e.popupsContainer = B::CreateCanvas("PopupCanvas", 10)->rectTransform();
    // Created after the popup canvas because it takes that canvas as the place for its own popup.
    DailyMissionsButton::Create(content, {1, 1}, {-30, -560}, e.popupsContainer.Get());
    e.worldUnlockPopupTemplate = kWorldUnlockPopupTemplate;
    e.energyPopupTemplate = OutOfEnergyPopup::kTemplate;
    e.adsPopupTemplate = AdsResultPopup::kTemplate;
    e.quogUnlockPopupTemplate = UnlockQuogPopup::kTemplate;
    // Comes last because StageSelection works from these elements from Awake on. The struct is
    // moved in, so e must not be used after this line.
    return canvas->gameObject()->AddComponent<StageSelection>(std::move(e));
}

} // namespace Tarvik
