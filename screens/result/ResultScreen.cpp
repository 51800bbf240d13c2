/*
 * Builds the result screen in code: a canvas with background, stripe, top band, standings row and
 * bottom band, plus the templates for the rate prompt and the social-proof controller. Colours,
 * captions and the standings slots are read from JSON assets, while sizes and positions are fixed
 * here. Build hands the finished objects to an EndGameController as references, and that
 * controller's Start fills, paints and shows or hides them. RegisterScene and RegisterTemplates
 * pass the builders to the engine under the names that the controllers use.
 */
#include "screens/result/ResultScreen.h"

#include <string>

#include "battle/hud/HUDSafeArea.h"
#include "core/settings/AssetJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/result/EndGameController.h"
#include "screens/result/RateMePopup.h"
#include "screens/result/SocialValidationController.h"

namespace Tarvik {
namespace {
using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using Json = AssetJson::Json;

// The offsets, sizes and font sizes below are in units of this 1080 by 1920 portrait layout, not
// in device pixels.
constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;
constexpr const char* kBold = "Bold";
constexpr const char* kButtonSprite = "Sprites/UI/Button";
constexpr const char* kPanelSprite = "Sprites/UI/Panel";
constexpr Color kInk{0.17f, 0.13f, 0.2f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kClaimGreen{0.42f, 0.8f, 0.35f, 1};
constexpr Color kVideoOrange{1, 0.62f, 0.22f, 1};
constexpr Color kDeclineGrey{0.7f, 0.7f, 0.78f, 1};
// The standings' height: the bands above and below it keep their own.
constexpr float kTopBand = 360;
// Must hold the stack built at the end of Build, measured up from the bottom edge: buttons from 36
// to 186, social plate from 206 to 286, rewards plate from 300 to 410. Raising one of them means
// moving those above it, and this height too once 410 grows past 420.
constexpr float kBottomBand = 420;
// Standings slots in row order: the winner in the middle, the others out from it by place.
constexpr int kSlotRowOrder[] = {3, 1, 0, 2, 4};
// The winner's slot is larger than the rest. The row's layout group leaves these sizes alone, so
// they are what appears.
constexpr Vector2 kFirstSlotSize{290, 380};
constexpr Vector2 kSlotSize{200, 320};

// An asset that cannot be loaded gives an empty object, so the builders still run and each read
// meets a field that is not there instead of a null pointer.
const Json& Data(const char* path) {
    // Static because a reference to it is returned, and an object instead of a JSON null because
    // value(), used for the players curve, throws on anything but an object.
    static const Json empty = Json::object();
    const Json* asset = AssetJson::LoadAsset(path);
    return asset ? *asset : empty;
}

// The same fallback for a nested object: without the "colors" object, for example, Build still
// completes and passes white as the fallback for each colour.
const Json& Field(const Json& object, const char* field, const char* asset) {
    static const Json empty = Json::object();
    const Json* value = AssetJson::ReadObject(object, field, asset);
    return value ? *value : empty;
}

// The anchor serves as the pivot too, so the position is the distance between matching points of
// parent and child. Anchor {0.5, 1} with position {0, -40} puts the child's top edge 40 units
// below the parent's top. Callers that need another pivot set it afterwards, which moves the
// rectangle while its position value stays.
RectTransform* Place(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// Covers the parent less the insets (left, bottom) and (right, top).
RectTransform* Stretch(const std::string& name, RectTransform* parent, Vector2 insetMin = {}, Vector2 insetMax = {}) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin(insetMin);
    // Offsets are measured right and up from the upper right anchor, so a positive inset has to be
    // negated: {70, 30} becomes {-70, -30}.
    rect->SetOffsetMax(-insetMax);
    return rect;
}

// A band across the parent's width at its top (anchorY 1) or bottom (anchorY 0).
RectTransform* Band(const std::string& name, RectTransform* parent, float anchorY, float height) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors({0, anchorY}, {1, anchorY});
    // With the pivot on the anchored edge, the height grows inward: down from the top for anchorY
    // 1, up from the bottom for anchorY 0.
    rect->SetPivot({0.5f, anchorY});
    rect->SetAnchoredPosition({0, 0});
    // The anchors span the width, so the x here is added to the parent's width and 0 matches it
    // exactly. In y the anchors coincide, so the value is the height itself.
    rect->SetSizeDelta({0, height});
    return rect;
}

// Presses pass through unless the caller asks otherwise; only the button plates and the rate
// prompt's dim layer and panel do.
engine::ui::Image* AddImage(RectTransform* rect, const std::string& sprite, Color color, bool raycast = false) {
    auto* image = rect->gameObject()->AddComponent<engine::ui::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::ui::Text* AddText(RectTransform* rect, const std::string& text, float size, TextAnchor alignment,
                          Color color = kWhite, float outline = 0) {
    auto* label = rect->gameObject()->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFont(kBold);
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetColor(color);
    label->SetOutlineWidth(outline);
    label->SetOutlineColor(kInk);
    // A label lies over its button's image, so it must not take the press meant for the button.
    label->SetRaycastTarget(false);
    return label;
}

struct LabelledButton {
    engine::ui::Button* button = nullptr;
    engine::ui::Text* label = nullptr;
};

LabelledButton AddButton(const std::string& name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                         Color tint, const std::string& caption, float textSize) {
    RectTransform* rect = Place(name, parent, anchor, position, size);
    // Keeps x measured to the button's centre. SetupAdsButton relies on this when it sets the
    // claim button's x to 0 to centre it.
    rect->SetPivot({0.5f, anchor.y});
    auto* image = AddImage(rect, kButtonSprite, tint, true);
    LabelledButton out;
    // The bottom inset is 10 larger than the top one, which lifts the caption 5 units above the
    // plate's middle.
    out.label = AddText(Stretch("Label", rect, {16, 14}, {16, 4}), caption, textSize, TextAnchor::MiddleCenter, kWhite, 5);
    out.button = rect->gameObject()->AddComponent<engine::ui::Button>();
    out.button->SetTargetGraphic(image);
    return out;
}

engine::ui::Canvas* AddCanvas(const std::string& name, int sortOrder) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* canvas = go->AddComponent<engine::ui::Canvas>();
    canvas->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
    // Weighs width and height equally, so a screen that is not 9:16 is fitted to neither side
    // alone.
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetSortOrder(sortOrder);
    return canvas;
}

// A trophy counter: a plate whose child text the screen fills.
engine::GameObject* AddCounter(const std::string& name, RectTransform* parent, Color plate) {
    // Both counters get this same place. They don't clash because SetupStatus shows the one for
    // the outcome and hides the other.
    RectTransform* rect = Place(name, parent, {0.5f, 1}, {0, -296}, {380, 92});
    rect->SetPivot({0.5f, 1});
    AddImage(rect, kButtonSprite, plate);
    // The text sits on a child because ShowTrophies looks it up among the counter's children. The
    // zero is replaced by the real total, with the same sprite tag in front.
    AddText(Stretch("Total", rect, {10, 10}, {10, 2}), "<sprite=2> 0", 58, TextAnchor::MiddleCenter, kWhite, 5);
    return rect->gameObject();
}

// ---- templates ----

engine::GameObject* BuildSocialValidationController() {
    engine::GameObject* go = engine::GameObject::Create(SocialValidationController::kTemplate);
    auto* controller = go->AddComponent<SocialValidationController>();
    const Json& data = Data(ResultScreen::kSocialDataPath);
    // A curve absent from the data reaches ParseCurve as a JSON null, together with the path and
    // field name.
    controller->m_playersCurve = AssetJson::ParseCurve(data.value("m_playersCurve", Json()), ResultScreen::kSocialDataPath,
                                                       "m_playersCurve");
    return go;
}

engine::GameObject* BuildRateMePopup() {
    const char* asset = ResultScreen::kRateMeDataPath;
    const Json& data = Data(asset);
    // Created without a parent. Its anchors are relative, so it takes the full size of the popup
    // canvas once OnClaimButtonPressed attaches it there.
    RectTransform* root = Stretch(RateMePopup::kTemplate, nullptr);
    // The dim layer takes every press, so nothing behind the prompt reacts.
    AddImage(root, "", {0.02f, 0.01f, 0.06f, 0.65f}, true);
    RectTransform* panel = Place("Panel", root, {0.5f, 0.5f}, {0, 0}, {880, 700});
    AddImage(panel, kPanelSprite, kWhite, true);
    AddText(Place("Title", panel, {0.5f, 1}, {0, -40}, {780, 90}), AssetJson::ReadString(data, "title", "", asset), 66,
            TextAnchor::MiddleCenter, kInk);
    const int stars = std::max(0, AssetJson::ReadInt(data, "stars", 5, asset));
    for (int i = 0; i < stars; ++i) {
        // Centres the row about x 0 for odd and even counts alike: five stars start at (0 - 2) *
        // 112 = -224 and end at 224, four run from -168 to 168. A star is 104 wide, which leaves
        // gaps of 8.
        const float x = (static_cast<float>(i) - static_cast<float>(stars - 1) / 2) * 112;
        AddImage(Place("Star" + std::to_string(i), panel, {0.5f, 1}, {x, -150}, {104, 104}), "Sprites/Icons/Star", kWhite)
            ->rectTransform()
            ->SetPivot({0.5f, 1});
    }
    auto* text = AddText(Place("Text", panel, {0.5f, 0.5f}, {0, -20}, {760, 180}), "", 46, TextAnchor::MiddleCenter, kInk);
    // The two buttons are 360 wide with centres at 190 and -190, leaving 20 units between them.
    // This caption and the prompt's text are created empty and handed to RateMePopup by reference,
    // whereas the decline caption is final here.
    const LabelledButton ok = AddButton("RateButton", panel, {0.5f, 0}, {190, 50}, {360, 140}, kClaimGreen, "", 60);
    const LabelledButton decline = AddButton("DontRateButton", panel, {0.5f, 0}, {-190, 50}, {360, 140}, kDeclineGrey,
                                             AssetJson::ReadString(data, "dontRate", "", asset), 52);
    auto* popup = root->gameObject()->AddComponent<RateMePopup>();
    popup->m_okButton = ok.button;
    popup->m_dontRateButton = decline.button;
    popup->m_popupText = text;
    popup->m_buttonText = ok.label;
    return root->gameObject();
}
} // namespace

void ResultScreen::RegisterTemplates() {
    // The names must stay the kTemplate constants: OnClaimButtonPressed instantiates the rate
    // prompt by that name and goes on without a prompt when it gets none.
    engine::Resources::RegisterTemplate(SocialValidationController::kTemplate, BuildSocialValidationController);
    engine::Resources::RegisterTemplate(RateMePopup::kTemplate, BuildRateMePopup);
}

void ResultScreen::RegisterScene() {
    // The returned controller can be dropped because it is a component of the canvas object, which
    // Build has created in the scene.
    engine::SceneManager::Register(EndGameController::kSceneName, [] { Build(); });
}

// Creates the hierarchy from the outside in and fills the controller's references on the way.
// EndGameController::Start reads them, so a new element must be assigned in here, before Start
// runs.
EndGameController* ResultScreen::Build() {
    const char* asset = kDataPath;
    const Json& data = Data(asset);
    const Json& colors = Field(data, "colors", asset);
    const Json& texts = Field(data, "texts", asset);
    auto color = [&](const char* field) { return AssetJson::ReadColor(colors, field, kWhite, asset); };
    auto text = [&](const char* field) { return AssetJson::ReadString(texts, field, "", asset); };

    engine::ui::Canvas* canvas = AddCanvas("ResultCanvas", 0);
    RectTransform* root = canvas->rectTransform();
    auto* controller = canvas->gameObject()->AddComponent<EndGameController>();
    EndGameController& c = *controller;
    // Both palettes are handed over because the outcome is not known yet. The images and texts
    // below start in the winning colours until SetupStatus repaints them.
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

    // Background and stripe reach the screen's edges; everything else keeps to the safe area.
    c.m_BGImage = AddImage(Stretch("Background", root), "", c.m_BGWinColor);
    RectTransform* stripe = Band("Stripe", root, 1, 0);
    // Replaces the zero height given to Band: the stripe runs from 90 to 300 units below the
    // screen's top, across its full width.
    stripe->SetAnchoredPosition({0, -90});
    stripe->SetSizeDelta({0, 210});
    c.m_stripe = AddImage(stripe, "", c.m_stripeWinColor);
    RectTransform* safe = RectTransform::Create("SafeArea", root);
    safe->gameObject()->AddComponent<HUDSafeArea>();

    // Top band: the result on its ribbon, the trophy total under it.
    RectTransform* top = Band("Top", safe, 1, kTopBand);
    RectTransform* ribbon = Place("Ribbon", top, {0.5f, 1}, {0, -20}, {860, 268});
    c.m_ribbon = AddImage(ribbon, "Sprites/UI/Ribbon", c.m_ribbonWinColor);
    // The larger bottom inset lifts the word 24 units above the ribbon's middle, (78 - 30) / 2.
    // SetupStatus sets the final word.
    c.m_resultText = AddText(Stretch("ResultText", ribbon, {70, 78}, {70, 30}), "VICTORY", 120, TextAnchor::MiddleCenter,
                             c.m_winTextFace, 9);
    c.m_winTrophiesCounter = AddCounter("WinTrophiesCounter", top, {1, 0.75f, 0.2f, 1});
    c.m_loseTrophiesCounter = AddCounter("LoseTrophiesCounter", top, {0.55f, 0.5f, 0.72f, 1});

    // Middle: the standings between the bands, a podium row.
    RectTransform* middle = Stretch("Middle", safe, {0, kBottomBand}, {0, kTopBand});
    RectTransform* row = Stretch("Standings", middle, {20, 10}, {20, 10});
    auto* layout = row->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    layout->SetSpacing(14);
    // Control and expansion are switched off so the group only positions the slots. Otherwise it
    // could resize them and the winner's larger slot would be lost.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    const Json* slots = AssetJson::ReadArray(data, "standings", asset);
    // Without entries no slot is built, m_standings stays empty and FillPlayerItems logs an error
    // for each participant.
    const size_t slotCount = slots ? slots->size() : 0;
    AssetJson::RequireEntries(data, "standings", slotCount, asset, "no participant is shown");
    // Sized by the data, but the loop fills places 0 to 4 at most. Entries past the fifth leave
    // empty references, which FillPlayerItems handles like a place without a slot.
    c.m_standings.resize(slotCount);
    // Creation order is the left-to-right order in the row, while m_standings is indexed by place.
    // With three entries, 3 and 4 are skipped and the row reads second, first, third.
    for (int place : kSlotRowOrder) {
        if (static_cast<size_t>(place) >= slotCount) continue;
        const Vector2 size = place == 0 ? kFirstSlotSize : kSlotSize;
        RectTransform* slot = RectTransform::Create("Place" + std::to_string(place + 1), row);
        slot->SetSizeDelta(size);
        if (place == 0) {
            // The winner's glow turns behind its card.
            RectTransform* glow = Place("Glow", slot, {0.5f, 0.5f}, {0, 10}, {640, 640});
            AddImage(glow, "Sprites/UI/Glow", color("glow"));
            // Update turns this object. It is a child of the slot, so it stays hidden until a
            // participant takes first place.
            c.m_glow = glow->gameObject();
        }
        const std::string label = AssetJson::ReadString((*slots)[static_cast<size_t>(place)], "label", "", asset);
        RectTransform* caption = Place("Label", slot, {0.5f, 0}, {0, -8}, {size.x, 56});
        // Overrides the bottom pivot from Place so that the caption hangs under the slot, from 8
        // to 64 units below its lower edge.
        caption->SetPivot({0.5f, 1});
        AddText(caption, label, place == 0 ? 50 : 40, TextAnchor::MiddleCenter, kWhite, 5);
        // Shown once a participant takes the place, so the row centres on the places in use.
        slot->gameObject()->SetActive(false);
        c.m_standings[static_cast<size_t>(place)] = slot->gameObject();
    }

    // Bottom band: the rewards plate, the social line and the two buttons.
    RectTransform* bottom = Band("Bottom", safe, 0, kBottomBand);
    RectTransform* plate = Place("RewardsPlate", bottom, {0.5f, 0}, {0, 300}, {920, 110});
    plate->SetPivot({0.5f, 0});
    c.m_plate = AddImage(plate, kButtonSprite, c.m_plateWinColor);
    c.m_rewardsText = AddText(Stretch("Rewards", plate, {20, 12}, {20, 4}), "", 54, TextAnchor::MiddleCenter, kWhite, 5);
    // Belongs to the top band although it is created here: it fills 252 to 296 units below the
    // band's top, ending where the trophy counter begins.
    RectTransform* totalCaption = Place("TrophiesCaption", top, {0.5f, 1}, {0, -252}, {600, 44});
    totalCaption->SetPivot({0.5f, 1});
    // Easily confused with m_rewardsText: this is the fixed caption over the trophy total, and
    // SetupStatus only recolours it. The won amounts go into m_rewardsText.
    c.m_rewardText = AddText(totalCaption, text("totalTrophies"), 38, TextAnchor::MiddleCenter, c.m_textWinColor, 4);
    RectTransform* social = Place("SocialPlate", bottom, {0.5f, 0}, {0, 206}, {920, 80});
    social->SetPivot({0.5f, 0});
    AddImage(social, "", {0, 0, 0, 0.22f});
    AddText(Stretch("Text", social, {16, 4}, {16, 4}), "", 44, TextAnchor::MiddleCenter, kWhite, 4);
    // The plate object is kept instead of its text, because SetupStatus hides or shows the whole
    // plate and finds the text among its children.
    c.m_socialPlate = social->gameObject();
    // Centres at -235 and 235 with a width of 430 leave 40 units between the buttons. Without a
    // video offer SetupAdsButton hides the right one and moves this one to the middle.
    const LabelledButton claim = AddButton("ClaimButton", bottom, {0.5f, 0}, {-235, 36}, {430, 150}, kClaimGreen,
                                           text("claim"), 66);
    const LabelledButton video = AddButton("AdsButton", bottom, {0.5f, 0}, {235, 36}, {430, 150}, kVideoOrange,
                                           text("adsClaim"), 60);
    c.m_claimButton = claim.button;
    c.m_adsButton = video.button;
    c.m_adsClaimText = video.label;

    // A separate canvas with a higher sort order than the result canvas, so the rate prompt and
    // its dim layer cover the whole screen.
    engine::ui::Canvas* popups = AddCanvas("PopupCanvas", 10);
    c.m_popupCanvas = popups->gameObject();
    return controller;
}

} // namespace Tarvik
