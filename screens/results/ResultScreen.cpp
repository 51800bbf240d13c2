/*
 * Builds the result scene and its templates in code, taking colours, texts and the standings list
 * from data assets. The two Register functions only hand builders to the engine; the objects are
 * made when a builder runs. Build creates one canvas with an EndGameController on it, lays out a
 * top band, a middle and a bottom band inside the safe area, and stores each part that the
 * controller works with in its fields. Missing data falls back to defaults, so the screen is still
 * built, only plainer.
 */
#include "screens/results/ResultScreen.h"

#include <algorithm>
#include <string>

#include "battle/quogui/QuogUITemplates.h"
#include "core/settings/AssetJson.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/piggy/PiggyBankAnimatedButton.h"
#include "screens/results/EndGameController.h"
#include "screens/results/RateMePopup.h"
#include "screens/results/ScaleToFit.h"
#include "screens/results/SocialValidationController.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"

namespace Tarvik {
namespace {
using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using Json = AssetJson::Json;

constexpr Color kVideoOrange{1, 0.62f, 0.22f, 1};
constexpr Color kDeclineGrey{0.7f, 0.7f, 0.78f, 1};
// The standings fill the room between these bands.
constexpr float kTopBand = 400;
// Both band heights also serve as the insets of the middle area in Build, so changing one moves
// the standings with it.
constexpr float kBottomBand = 420;
// Standings slots in row order: the winner in the middle, the others out from it by place.
constexpr int kSlotRowOrder[] = {3, 1, 0, 2, 4};
// The short creature card's size as its template makes it.
constexpr Vector2 kShortCardSize{300, 430};

// Gives an empty object when the asset does not load, so callers can read fields without a null
// check and get their defaults. The fallback is static because a reference is returned and must
// outlive the call.
const Json& Data(const char* path) {
    static const Json empty = Json::object();
    const Json* asset = AssetJson::LoadAsset(path);
    return asset ? *asset : empty;
}

// The same fallback one level down: a section that cannot be read becomes an empty object, and
// each value read from it then takes its own default.
const Json& Field(const Json& object, const char* field, const char* asset) {
    static const Json empty = Json::object();
    const Json* value = AssetJson::ReadObject(object, field, asset);
    return value ? *value : empty;
}

// A band across the parent's width at its top (anchorY 1) or bottom (anchorY 0).
RectTransform* Band(const std::string& name, RectTransform* parent, float anchorY, float height) {
    // The pivot lies on the same edge as the anchors, so the height extends into the parent: with
    // anchorY 1 the band hangs down from the top, with 0 it rises from the bottom. The horizontal
    // anchors span the parent, so a width delta of 0 means its full width.
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors({0, anchorY}, {1, anchorY});
    rect->SetPivot({0.5f, anchorY});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, height});
    return rect;
}

// Null for a null button or for one without a text, so the result can go straight into a reference
// field that its users test.
engine::ui::Text* Caption(engine::ui::Button* button) {
    return button ? button->gameObject()->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

// A trophy counter: a plate whose child text the screen fills.
engine::GameObject* AddCounter(const std::string& name, RectTransform* parent, Color plate) {
    // Place and size are fixed here, so the win and the lose counter lie exactly on top of each
    // other; showing one means hiding the other.
    RectTransform* rect = UIBuilder::Place(name, parent, {0.5f, 1}, {0, -308}, {380, 88});
    UIBuilder::AddImage(rect, UIStyle::kButtonSprite, plate);
    UIBuilder::AddText(UIBuilder::Stretch("Total", rect, {10, 10}, {10, 2}), "<sprite=2> 0", 58, TextAnchor::MiddleCenter);
    return rect->gameObject();
}

// ---- templates ----

engine::GameObject* BuildSocialValidationController() {
    engine::GameObject* go = engine::GameObject::Create(SocialValidationController::kTemplate);
    auto* controller = go->AddComponent<SocialValidationController>();
    const Json& data = Data(ResultScreen::kSocialDataPath);
    // A missing curve field reaches ParseCurve as a default Json value, and the controller is
    // still attached, so the template gives a component in that case too.
    controller->m_playersCurve = AssetJson::ParseCurve(data.value("m_playersCurve", Json()), ResultScreen::kSocialDataPath,
                                                       "m_playersCurve");
    return go;
}

engine::GameObject* BuildRateMePopup() {
    using Look = UISettings::FontMaterialId;
    const char* asset = ResultScreen::kRateMeDataPath;
    const Json& data = Data(asset);
    RectTransform* root = UIBuilder::Stretch(RateMePopup::kTemplate, nullptr);
    // The dim layer takes every press, so nothing behind the prompt reacts.
    UIBuilder::AddImage(root, "", UIStyle::kDim, true);
    RectTransform* panel = UIBuilder::Place("Panel", root, {0.5f, 0.5f}, {0, 0}, {880, 720});
    UIBuilder::AddImage(panel, UIStyle::kPanelSprite, UIStyle::kPanel, true);
    UIBuilder::AddText(UIBuilder::Place("Title", panel, {0.5f, 1}, {0, -44}, {780, 90}),
                       AssetJson::ReadString(data, "title", "", asset), UIStyle::kTitleSize, TextAnchor::MiddleCenter,
                       Look::PopupTitle);
    const int stars = std::max(0, AssetJson::ReadInt(data, "stars", 5, asset));
    for (int i = 0; i < stars; ++i) {
        // Centres the row on the panel at 116 units per star, which leaves 8 between stars 108
        // wide. Five stars get x = -232, -116, 0, 116 and 232. The division is done in float, so
        // an even count centres as well: four stars get -174, -58, 58 and 174.
        const float x = (static_cast<float>(i) - static_cast<float>(stars - 1) / 2) * 116;
        UIBuilder::AddImage(UIBuilder::Place("Star" + std::to_string(i), panel, {0.5f, 1}, {x, -150}, {108, 108}),
                            UIStyle::kStarSprite, UIStyle::kWhite);
    }
    auto* text = UIBuilder::AddText(UIBuilder::Place("Text", panel, {0.5f, 0.5f}, {0, -30}, {760, 200}), "",
                                    UIStyle::kBodySize, TextAnchor::MiddleCenter, Look::PopupPlainText);
    // The prompt's start sets both texts again from the settings.
    engine::ui::Button* ok = UIBuilder::AddButton("RateButton", panel, {0.5f, 0}, {190, 56}, {360, 140},
                                                  UIStyle::kConfirm, LocalSettings::GetString(Keys::Popup::RateMe::buttonText));
    // Mirrors the rate button about the panel's centre: the offsets lie 380 apart and each button
    // is 360 wide, which leaves a gap of 20.
    engine::ui::Button* decline = UIBuilder::AddButton("DontRateButton", panel, {0.5f, 0}, {-190, 56}, {360, 140},
                                                       kDeclineGrey, AssetJson::ReadString(data, "dontRate", "", asset));
    auto* popup = root->gameObject()->AddComponent<RateMePopup>();
    popup->m_okButton = ok;
    popup->m_dontRateButton = decline;
    popup->m_popupText = text;
    // The button's own text is handed over so that RateMePopup::Start can set it; the decline
    // button's text is not, and keeps what the data gave it.
    popup->m_buttonText = Caption(ok);
    return root->gameObject();
}
} // namespace

void ResultScreen::RegisterTemplates() {
    // The standings' short cards.
    QuogUITemplates::RegisterAll();
    engine::Resources::RegisterTemplate(SocialValidationController::kTemplate, BuildSocialValidationController);
    engine::Resources::RegisterTemplate(RateMePopup::kTemplate, BuildRateMePopup);
}

void ResultScreen::RegisterScene() {
    // The scene needs no return value, so the controller pointer is dropped here; the component
    // stays on its canvas.
    engine::SceneManager::Register(EndGameController::kSceneName, [] { Build(); });
}

EndGameController* ResultScreen::Build() {
    using engine::ui::RectTransform;
    const char* asset = kDataPath;
    const Json& data = Data(asset);
    const Json& colors = Field(data, "colors", asset);
    const Json& texts = Field(data, "texts", asset);
    // A colour that cannot be read falls back to white and a text to the empty string. Both
    // lambdas capture by reference and are used only inside this call, while the data they refer
    // to is alive.
    auto color = [&](const char* field) { return AssetJson::ReadColor(colors, field, UIStyle::kWhite, asset); };
    auto text = [&](const char* field) { return AssetJson::ReadString(texts, field, "", asset); };

    engine::ui::Canvas* canvas = UIBuilder::CreateCanvas("ResultCanvas", 0);
    // GachaItem looks up this same tag for the object it passes to its message popup, so the tag
    // is a name shared between screens and not a local label.
    canvas->gameObject()->SetTag("GameCanvas");
    RectTransform* root = canvas->rectTransform();
    auto* controller = canvas->gameObject()->AddComponent<EndGameController>();
    EndGameController& c = *controller;
    // The controller gets the win and the lose variant of each colour, while the graphics below
    // are built in the win colours. Showing a loss therefore means recolouring them. These fields
    // must be set before the images are made, because the images read them.
    c.m_BGWinColor = color("backgroundWin");
    c.m_BGLoseColor = color("backgroundLose");
    c.m_ribbonWinColor = color("ribbonWin");
    c.m_ribbonLoseColor = color("ribbonLose");
    c.m_stripeWinColor = color("stripeWin");
    c.m_stripeLoseColor = color("stripeLose");
    c.m_plateWinColor = color("plateWin");
    c.m_plateLoseColor = color("plateLose");
    c.m_textWinColor = color("textWin");
    c.m_textLoseColor = color("textLose");
    c.m_winTextFace = color("winTextFace");
    c.m_loseTextColor = color("loseText");
    c.m_glowRotationSpeed = AssetJson::ReadFloat(data, "glowRotationSpeed", 0, asset);

    // The background reaches the screen's edges; everything else keeps to the safe area.
    c.m_BGImage = UIBuilder::AddImage(UIBuilder::Stretch("Background", root), "", c.m_BGWinColor);
    RectTransform* safe = UIBuilder::CreateSafeArea(root);

    // Top band: the result on its ribbon over the stripe, the trophy total under it.
    RectTransform* top = Band("Top", safe, 1, kTopBand);
    // Wider than any screen, so it runs to both edges whatever the safe area's sides.
    RectTransform* stripe = UIBuilder::Place("Stripe", top, {0.5f, 1}, {0, -46}, {6000, 170});
    c.m_stripe = UIBuilder::AddImage(stripe, "", c.m_stripeWinColor);
    RectTransform* ribbon = UIBuilder::Place("Ribbon", top, {0.5f, 1}, {0, -12}, {820, 240});
    c.m_ribbon = UIBuilder::AddImage(ribbon, "Sprites/UI/Ribbon", c.m_ribbonWinColor);
    c.m_resultText = UIBuilder::AddText(UIBuilder::Stretch("ResultText", ribbon, {70, 62}, {70, 22}), "VICTORY", 120,
                                        TextAnchor::MiddleCenter);
    c.m_resultText->SetOutlineWidth(9);
    RectTransform* totalCaption = UIBuilder::Place("TrophiesCaption", top, {0.5f, 1}, {0, -262}, {600, 44});
    c.m_rewardText = UIBuilder::AddText(totalCaption, text("totalTrophies"), UIStyle::kSmallSize, TextAnchor::MiddleCenter);
    c.m_winTrophiesCounter = AddCounter("WinTrophiesCounter", top, UIStyle::kGold);
    c.m_loseTrophiesCounter = AddCounter("LoseTrophiesCounter", top, {0.55f, 0.5f, 0.72f, 1});

    // Middle: the standings between the bands, a podium row that shrinks when it is too wide.
    RectTransform* middle = UIBuilder::Stretch("Middle", safe, {20, kBottomBand}, {20, kTopBand});
    // Starts with no size of its own: the fitter gives it the preferred size of its cards, and
    // ScaleToFit then compares that size with the middle area, its parent.
    RectTransform* row = UIBuilder::Place("Standings", middle, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* layout = row->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetChildAlignment(TextAnchor::LowerCenter);
    layout->SetSpacing(16);
    // The layout only positions the slots. With control and expansion off, each slot keeps the
    // size set on it below, which is how the winner's stays larger than the others.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    auto* fitter = row->gameObject()->AddComponent<engine::ui::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    row->gameObject()->AddComponent<ScaleToFit>();
    // With no readable list the count is 0: the loop below skips all places, m_standings stays
    // empty and m_glow is never set.
    const Json* slots = AssetJson::ReadArray(data, "standings", asset);
    const size_t slotCount = slots ? slots->size() : 0;
    AssetJson::RequireEntries(data, "standings", slotCount, asset, "no participant is shown");
    // Sized before the loop, which fills it by place and not in creation order: index 0 is the
    // winner although that slot is created in the middle of the row.
    c.m_standings.resize(slotCount);
    // Creation order is the order from left to right, so a full row reads Place4, Place2, Place1,
    // Place3, Place5.
    for (int place : kSlotRowOrder) {
        // Places without a data entry are left out and the order of the rest holds: three entries
        // give Place2, Place1, Place3. An entry past the fifth has no position in the row, so its
        // element of m_standings stays empty.
        if (static_cast<size_t>(place) >= slotCount) continue;
        // The card sits in the middle, its place under it.
        const float cardScale = place == 0 ? 1.2f : 0.85f;
        const float labelHeight = place == 0 ? 64 : 52;
        // The label's height counts twice because the card is centred: the room under it for the
        // label needs the same room above. The winner's slot is 360 by 516 + 128 = 644, another's
        // 255 by 365.5 + 104 = 469.5. Five slots with four gaps of 16 come to 1444 wide, three to
        // 902.
        const Vector2 size{kShortCardSize.x * cardScale, kShortCardSize.y * cardScale + 2 * labelHeight};
        RectTransform* slot = RectTransform::Create("Place" + std::to_string(place + 1), row);
        slot->SetSizeDelta(size);
        if (place == 0) {
            // The winner's glow turns behind its card.
            RectTransform* glow = UIBuilder::Place("Glow", slot, {0.5f, 0.5f}, {0, 0}, {820, 820});
            UIBuilder::AddImage(glow, "Sprites/UI/Glow", color("glow"));
            c.m_glow = glow->gameObject();
        }
        const std::string label = AssetJson::ReadString((*slots)[static_cast<size_t>(place)], "label", "", asset);
        // Takes the lower of the two label strips reserved in the slot's size, across the card's
        // scaled width.
        UIBuilder::AddText(UIBuilder::Place("Label", slot, {0.5f, 0}, {0, 0}, {size.x, labelHeight}), label,
                           place == 0 ? UIStyle::kHeadingSize : UIStyle::kBodySize, TextAnchor::MiddleCenter);
        // Shown once a participant takes the place, so the row centres on the places in use.
        slot->gameObject()->SetActive(false);
        c.m_standings[static_cast<size_t>(place)] = slot->gameObject();
    }

    // Bottom band: the rewards plate, the social line and the two buttons.
    RectTransform* bottom = Band("Bottom", safe, 0, kBottomBand);
    RectTransform* plate = UIBuilder::Place("RewardsPlate", bottom, {0.5f, 0}, {0, 300}, {920, 110});
    c.m_plate = UIBuilder::AddImage(plate, UIStyle::kButtonSprite, c.m_plateWinColor);
    c.m_rewardsText = UIBuilder::AddText(UIBuilder::Stretch("Rewards", plate, {20, 12}, {20, 4}), "", 54,
                                         TextAnchor::MiddleCenter);
    RectTransform* social = UIBuilder::Place("SocialPlate", bottom, {0.5f, 0}, {0, 206}, {920, 80});
    UIBuilder::AddImage(social, "", {0, 0, 0, 0.22f});
    // Starts empty, and only the plate is stored in the controller, so the text has to be reached
    // through the plate and must remain its child.
    UIBuilder::AddText(UIBuilder::Stretch("Text", social, {16, 4}, {16, 4}), "", 44, TextAnchor::MiddleCenter);
    c.m_socialPlate = social->gameObject();
    // The two buttons stand 470 apart and are 430 wide, which leaves 40 between them.
    c.m_claimButton = UIBuilder::AddButton("ClaimButton", bottom, {0.5f, 0}, {-235, 36}, {430, 150}, UIStyle::kConfirm,
                                           text("claim"));
    c.m_adsButton = UIBuilder::AddButton("AdsButton", bottom, {0.5f, 0}, {235, 36}, {430, 150}, kVideoOrange,
                                         text("adsClaim"));
    c.m_adsClaimText = Caption(c.m_adsButton.Get());
    c.m_piggyBank = PiggyBankAnimatedButton::Build(bottom, {1, 1}, {-20, 240})->gameObject();

    c.m_popupCanvas = UIBuilder::CreatePopupCanvas()->gameObject();
    return controller;
}

} // namespace Tarvik
