/*
 * Builds the tutorial's objects in code and registers a builder lambda for each under a path. A
 * step's builder makes the object with the step component, a separate canvas with the dimming
 * overlay and the hidden highlights and tooltips, then hands all of it to the step, whose script
 * decides when to show what. Steps refer to popups and the leaf hint by path, and popups refer to
 * their demonstrations the same way, so the groups can be registered in any order. The hooks let
 * the meta-game start and end a step object without knowing its type.
 */
#include "screens/tutorial/TutorialTemplates.h"

#include <functional>
#include <string>
#include <vector>

#include "core/meta/MetagameHooks.h"
#include "engine/anim/ScaleTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HoleOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/stages/StageSelection.h"
#include "screens/tutorial/TutorialPopup.h"
#include "screens/tutorial/TutorialSteps.h"
#include "screens/tutorial/demos/TutorialDemoTemplates.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/carousel/Carousel.h"
#include "ui/popups/PopupTemplates.h"

namespace Tarvik {
namespace {
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using Look = UISettings::FontMaterialId;

constexpr const char* kHandSprite = "Sprites/Tutorial/Hand";
constexpr const char* kArrowSprite = "Sprites/Tutorial/Arrow";
constexpr const char* kHighlightSprite = "Sprites/Tutorial/Highlight";
// The alpha of 0.72 leaves the screen beneath visible. The overlay's CanvasGroup, which BuildStep
// starts at 0, acts on top of this value.
constexpr engine::Color kOverlay{0.02f, 0.01f, 0.06f, 0.72f};
constexpr engine::Color kTooltip{1, 0.97f, 0.88f, 1};

// One highlight or tooltip of a step template.
struct ItemEntry {
    // A Mask cuts a hole in the overlay and can carry a caption; a Tooltip is a bubble of text
    // that is kept on screen.
    enum class Kind { Mask, Tooltip };
    std::string name;
    Kind kind = Kind::Mask;
    std::string tag;                               // the target's tag, or
    std::function<engine::GameObject*()> finder;   // a finder (steps may set their own at boot)
    // Passed on to the step unchanged. Only the two unit items of Tutorial1 set it, and the
    // tooltip's offset there is as small as 3.2, against the 230 or 470 of the items placed by
    // canvas controls.
    bool screenCoords = false;
    Vector2 offset{};
    bool copySize = false;
    Vector2 size{240, 240}; // a mask's size without copySize, a tooltip's always
    std::string text;       // a tooltip's text, or a mask's caption above it
};

// What BuildStep copies into a HandTarget. Hand() fills this by position in a braced list, so
// adding or moving a field here means changing that list too.
struct HandSpec {
    std::string name;
    std::string tag;
    std::function<engine::GameObject*()> finder;
    bool screenCoords = false;
    Vector2 offset{};
    float rotation = 0;
};

// The world card in the middle of the stage selection, with its trophy progress.
engine::GameObject* SelectedWorldCard() {
    // Looks the card up afresh on each call, so a highlight using this as its finder follows the
    // carousel's selection. It gives null without a screen, a carousel or a valid selection.
    const StageSelection* screen = StageSelection::instance();
    const Carousel* carousel = screen ? screen->elements().carousel.Get() : nullptr;
    if (!carousel) return nullptr;
    const int index = carousel->GetSelectedIndex();
    const auto& items = carousel->items();
    // The sign has to be tested before the cast: an index of -1 would turn into a huge size_t.
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(index)].Get();
}

// One pop: up to 1.12 at 0.18, down to 0.96 at 0.4, at rest on 1 from 0.55. It is not started
// here, unlike the tweens of the hand and the leaf hint, which call Play themselves.
void AddPulse(engine::GameObject* object) {
    auto* pulse = object->AddComponent<engine::ScaleTween>(engine::ScaleTweenMode::Pulse);
    pulse->curve = engine::Curve({{0, 1, 0, 0}, {0.18f, 1.12f, 0, 0}, {0.4f, 0.96f, 0, 0}, {0.55f, 1, 0, 0}});
}

// The label is inset by 28 at the sides and 16 above and below, so a bubble of 520 by 130 leaves
// 464 by 98 for the text. Longer texts shrink from the body size, but not below 26.
RectTransform* BuildTooltip(const std::string& name, RectTransform* parent, Vector2 size, const std::string& text) {
    RectTransform* bubble = UIBuilder::Place(name, parent, {0.5f, 0.5f}, {0, 0}, size);
    UIBuilder::AddImage(bubble, UIStyle::kPanelSprite, kTooltip);
    auto* label = UIBuilder::AddText(UIBuilder::Stretch("Text", bubble, {28, 16}, {28, 16}), text, UIStyle::kBodySize,
                                     TextAnchor::MiddleCenter, Look::PopupPlainText);
    label->SetAutoSize(true);
    label->SetAutoSizeRange(26, UIStyle::kBodySize);
    AddPulse(bubble->gameObject());
    return bubble;
}

// A highlight and, with a text, its caption (placed by the step each frame).
RectTransform* BuildMask(const std::string& name, RectTransform* parent, Vector2 size, const std::string& text,
                         RectTransform*& caption) {
    // The centred position and this size are only a start; the step moves the highlight to its
    // target later.
    RectTransform* mask = UIBuilder::Place(name, parent, {0.5f, 0.5f}, {0, 0}, size);
    UIBuilder::AddImage(mask, kHighlightSprite, UIStyle::kWhite);
    // The caption is a child of the mask, so it is hidden and shown along with it. The out
    // parameter is set in both cases, and null tells BuildStep that there is no caption.
    caption = text.empty() ? nullptr : BuildTooltip("Caption", mask, {620, 130}, text);
    return mask;
}

// Makes a step object from plain data. Step must be a component with SetVisuals, m_attentionItems
// and m_handTargets. Only the step's object is returned; the canvas is an object of its own that
// the step reaches through SetVisuals.
template <class Step>
engine::GameObject* BuildStep(const std::string& name, const std::vector<ItemEntry>& items,
                              const std::vector<HandSpec>& hands, const std::function<void(Step&)>& setup = {}) {
    engine::GameObject* object = engine::GameObject::Create(name);
    Step* step = object->AddComponent<Step>();

    engine::ui::Canvas* canvas = UIBuilder::CreateCanvas(name + " Canvas", TutorialTemplates::kCanvasSortOrder);
    auto* root = engine::ui::RectTransform::Require(canvas->gameObject());
    // The overlay dims; the controls the step leaves on still take presses through it.
    RectTransform* overlay = UIBuilder::Stretch("DarkOverlay", root);
    // Each mask below is added to this as a target. A step without masks, such as Tutorial4, gets
    // an overlay with no holes.
    auto* dim = overlay->gameObject()->AddComponent<engine::ui::HoleOverlay>();
    dim->SetColor(kOverlay);
    dim->SetRaycastTarget(false);
    auto* group = overlay->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    // The overlay starts invisible, so creating the step does not darken the screen before its
    // script asks for it.
    group->SetAlpha(0);
    step->SetVisuals(canvas, group);

    for (const ItemEntry& entry : items) {
        RectTransform* caption = nullptr;
        // Only BuildMask sets the caption; for a tooltip it stays null, as the bubble is itself
        // the text.
        RectTransform* rect = entry.kind == ItemEntry::Kind::Mask ? BuildMask(entry.name, root, entry.size, entry.text, caption)
                                                                : BuildTooltip(entry.name, root, entry.size, entry.text);
        // Highlights and tooltips start hidden, and the step shows them through the item's
        // highlight object.
        rect->gameObject()->SetActive(false);
        // A shown mask cuts its hole in the overlay.
        if (entry.kind == ItemEntry::Kind::Mask) dim->AddTarget(rect);
        AttentionItem item;
        item.name = entry.name;
        item.highlight = rect->gameObject();
        item.referenceObjectTag = entry.tag;
        item.targetFinder = entry.finder;
        item.screenCoords = entry.screenCoords;
        item.worldOffset = entry.offset;
        item.copySize = entry.copySize;
        // A highlight that copies its target's size asks for 36 extra in each direction, so its
        // frame stands clear of the control: 200 by 100 would become 236 by 136. With a fixed size
        // nothing is added.
        item.addedSize = entry.copySize ? Vector2{36, 36} : Vector2{};
        // A tooltip has to stay readable near an edge, while a mask has to stay on its target even
        // if that is partly off the screen.
        item.keepOnScreen = entry.kind == ItemEntry::Kind::Tooltip;
        if (caption) item.caption = caption->gameObject();
        step->m_attentionItems.push_back(std::move(item));
    }
    // Hand targets are data only. The hand itself is a template of its own, registered in
    // RegisterPointers.
    for (const HandSpec& entry : hands) {
        HandTarget target;
        target.name = entry.name;
        target.referenceObjectTag = entry.tag;
        target.targetFinder = entry.finder;
        target.screenCoords = entry.screenCoords;
        target.worldOffset = entry.offset;
        target.rotationOffset = entry.rotation;
        step->m_handTargets.push_back(std::move(target));
    }
    // Runs last, when the visuals and both lists are in place, so a setup may rely on them. The
    // test is needed because calling an empty std::function throws.
    if (setup) setup(*step);
    return object;
}

using Kind = ItemEntry::Kind;
// The hand's fingertip is its pivot; these put the hand below-right of a button, pointing up.
constexpr Vector2 kHandBelow{40, -60};

// A highlight sized to its target. The default 240 by 240 remains as the size it is built with.
// With an empty tag the item needs a finder, given here or by the step at boot.
ItemEntry Mask(std::string name, std::string tag, std::string caption = {}) {
    ItemEntry entry;
    entry.name = std::move(name);
    entry.tag = std::move(tag);
    entry.copySize = true;
    entry.text = std::move(caption);
    return entry;
}

// The offset's sign picks the side: {0, 250} puts the bubble above its target and {0, -230} below
// it. copySize stays off, so the bubble keeps its own size.
ItemEntry Tooltip(std::string name, std::string tag, Vector2 offset, std::string text, Vector2 size = {640, 150}) {
    ItemEntry entry;
    entry.name = std::move(name);
    entry.kind = Kind::Tooltip;
    entry.tag = std::move(tag);
    entry.offset = offset;
    entry.size = size;
    entry.text = std::move(text);
    return entry;
}

// The empty braces leave the finder unset and false leaves screenCoords off, so a hand made here
// goes by its tag unless the step sets a finder.
HandSpec Hand(std::string name, std::string tag, Vector2 offset = kHandBelow, float rotation = 0) {
    return {std::move(name), std::move(tag), {}, false, offset, rotation};
}

void RegisterSteps() {
    const std::string prefix = TutorialTemplates::kStepPrefix;
    engine::Resources::RegisterTemplate(prefix + "Tutorial1", [] {
        // The unit items' finders and the counter's are set by the step at boot.
        ItemEntry quogMask;
        // Filled in by hand because Mask() would turn copySize on; this one keeps its fixed 300 by
        // 300.
        quogMask.name = "QuogMask";
        quogMask.screenCoords = true;
        quogMask.size = {300, 300};
        ItemEntry quogTooltip = Tooltip("QuogTooltip", "", {0, 3.2f}, "This is your Quog!", {520, 130});
        quogTooltip.screenCoords = true;
        ItemEntry progressMask = Mask("ProgressMask", "");
        ItemEntry progressTooltip =
            Tooltip("ProgressTooltip", "", {0, -230}, "Your swarm. Grow the biggest one to win!", {700, 150});
        return BuildStep<Tutorial1BattleProcessor>("Tutorial1", {quogMask, quogTooltip, progressMask, progressTooltip}, {},
                                                   [](Tutorial1BattleProcessor& step) {
                                                       // The step gets paths, not objects, so building it
                                                       // creates no popup.
                                                       step.m_welcomePopup = TutorialTemplates::kWelcomePopup;
                                                       step.m_reproducePopup = TutorialTemplates::kReproducePopup;
                                                       // Despite the field's name this is the path of the
                                                       // leaf hint, an arrow sprite, and not of a popup.
                                                       step.m_firstLevelLeafPopupTemplate = TutorialTemplates::kLeafHint;
                                                   });
    });
    engine::Resources::RegisterTemplate(prefix + "Tutorial2", [] {
        return BuildStep<Tutorial2BattleProcessor>("Tutorial2", {}, {}, [](Tutorial2BattleProcessor& step) {
            step.m_eatPopup = TutorialTemplates::kEatPopup;
            step.m_winPopup = TutorialTemplates::kWinPopup;
        });
    });
    // The stage selection's trophy progress: the world card in the middle.
    const auto progress = [](const std::string& text) {
        // Mask and tooltip share one finder, so both stay with the same card. The offset of -470
        // puts the text well below the card's middle.
        ItemEntry mask = Mask("ProgressMask", "");
        mask.finder = &SelectedWorldCard;
        ItemEntry tooltip = Tooltip("ProgressTooltip", "", {0, -470}, text, {760, 150});
        tooltip.finder = &SelectedWorldCard;
        return std::vector<ItemEntry>{mask, tooltip};
    };
    // progress is captured by value because the builder outlives RegisterSteps; a reference to the
    // local lambda would dangle by the time the template is built.
    engine::Resources::RegisterTemplate(prefix + "Tutorial3", [progress] {
        std::vector<ItemEntry> items = progress("Win matches to fill this world's trophy road!");
        items.push_back(Mask("GoToQuogMask", "GoToQuogSelectionButton"));
        items.push_back(Tooltip("GoToQuogTooltip", "GoToQuogSelectionButton", {0, 250}, "Make your Quog stronger here!"));
        return BuildStep<Tutorial3MenuProcessor>("Tutorial3", items, {Hand("QuogSelect", "GoToQuogSelectionButton")},
                                                 [](Tutorial3MenuProcessor& step) {
                                                     step.m_welcomeMenuPopup = TutorialTemplates::kWelcomeMenuPopup;
                                                 });
    });
    engine::Resources::RegisterTemplate(prefix + "Tutorial4", [] {
        // A hand alone: the empty item list means no highlight and no tooltip. Tutorial5 and
        // Tutorial7 are built the same way.
        return BuildStep<Tutorial4MenuProcessor>("Tutorial4", {}, {Hand("UpgradeQuog", "QuogUpgradeButton")});
    });
    engine::Resources::RegisterTemplate(prefix + "Tutorial5", [] {
        return BuildStep<Tutorial5MenuProcessor>("Tutorial5", {}, {Hand("GoToPlay", "PlayButton")});
    });
    engine::Resources::RegisterTemplate(prefix + "Tutorial6", [] {
        return BuildStep<Tutorial6BattleProcessor>("Tutorial6", {}, {}, [](Tutorial6BattleProcessor& step) {
            step.m_impulsePopup = TutorialTemplates::kImpulsePopup;
        });
    });
    engine::Resources::RegisterTemplate(prefix + "Tutorial7", [] {
        return BuildStep<Tutorial7MenuProcessor>("Tutorial7", {}, {Hand("QuogSelect", "GoToQuogSelectionButton")});
    });
    // No items, hands or setup, but the canvas and the overlay are still created and handed to the
    // step.
    engine::Resources::RegisterTemplate(prefix + "Tutorial8",
                                        [] { return BuildStep<Tutorial8BattleProcessor>("Tutorial8", {}, {}); });
    engine::Resources::RegisterTemplate(prefix + "Tutorial9", [progress] {
        std::vector<ItemEntry> items = progress("Trophies unlock new worlds and rewards!");
        items.push_back(Mask("GoToGachaMask", "GoToGachaButton"));
        items.push_back(Tooltip("GoToGachaTooltip", "GoToGachaButton", {0, 250}, "New Quogs wait in the Quog Lab!"));
        return BuildStep<Tutorial9MenuProcessor>("Tutorial9", items, {Hand("QuogGacha", "GoToGachaButton")});
    });
    engine::Resources::RegisterTemplate(prefix + "Tutorial10", [] {
        // Captions take the place of tooltips here, so each text hangs on its highlight. Each mask
        // has a hand with the same tag.
        return BuildStep<Tutorial10MenuProcessor>(
            "Tutorial10",
            {Mask("QuogCard", "GachaShopItem", "Roll for a Rare Quog!"),
             Mask("BackMask", "GoToStageSelectionButton", "Now back to the worlds")},
            // The way back sits at the top: the hand points at it from the right, clear of the
            // caption below it.
            {Hand("QuogCardButton", "GachaShopItem", {60, -140}), Hand("BackButton", "GoToStageSelectionButton", {115, 0}, 90)});
    });
    engine::Resources::RegisterTemplate(prefix + "Tutorial11", [] {
        return BuildStep<Tutorial11MenuProcessor>("Tutorial11",
                                                  {Mask("GoToQuogMask", "GoToQuogSelectionButton", "Meet your new Quog!")},
                                                  {Hand("QuogSelect", "GoToQuogSelectionButton")});
    });
    engine::Resources::RegisterTemplate(prefix + "Tutorial12", [] {
        // The step points both at the Rare card it finds at boot.
        ItemEntry select = Mask("SelectQuog", "", "Pick your new Quog!");
        // Mask and hand share a name without clashing, as they go into separate lists. The offset
        // reaches much further down than kHandBelow because the target is a whole card and not a
        // button.
        return BuildStep<Tutorial12MenuProcessor>("Tutorial12", {select}, {Hand("SelectQuog", "", {80, -300})},
                                                  [](Tutorial12MenuProcessor& step) {
                                                      step.m_popup = TutorialTemplates::kFinalPopup;
                                                  });
    });
}

// A tutorial popup: ribbon title, a line of text and an OK button, and above the text the
// demonstration `demo` when there is one.
void RegisterPopup(const char* path, std::string title, std::string text, std::string demo = {}) {
    // title, text and demo are captured as copies, but path as a bare pointer, so it must point to
    // a string that lives as long as the template, as the constants do.
    engine::Resources::RegisterTemplate(path, [path, title, text, demo] {
        // Asked when the popup is built, so the demonstration may be registered after the popup.
        // Frame height, demonstration and text inset all follow this one answer; without a
        // demonstration the popup takes the short layout.
        const bool withDemo = !demo.empty() && engine::Resources::HasTemplate(demo);
        const PopupTemplates::Frame frame = PopupTemplates::BuildFrame(path, {940, withDemo ? 1180.0f : 760.0f});
        frame.title->SetText(title);
        if (withDemo)
            if (engine::GameObject* animation = engine::Resources::Instantiate(demo)) {
                // Placed by its centre: its units stand in world units from its pivot, and
                // its view is centred on that pivot.
                RectTransform* rect = RectTransform::Require(animation);
                // The anchors and the position count from the parent, here the middle of the
                // area's top edge. A demonstration 400 high would have its centre 310 below that
                // edge and its top 110 below it.
                rect->SetParent(frame.area);
                rect->SetAnchors({0.5f, 1}, {0.5f, 1});
                rect->SetAnchoredPosition({0, -110 - TutorialDemoTemplates::kSize.y / 2});
            }
        // The top inset of 650 clears the demonstration, and 150 is enough without one. The bottom
        // inset of 220 keeps the text above the OK button.
        auto* body = UIBuilder::AddText(UIBuilder::Stretch("Description", frame.area, {70, 220}, {70, withDemo ? 650.0f : 150.0f}), text,
                                        UIStyle::kBodySize, TextAnchor::MiddleCenter, Look::PopupPlainText);
        body->SetAutoSize(true);
        body->SetAutoSizeRange(28, UIStyle::kBodySize);
        engine::ui::Button* ok =
            UIBuilder::AddButton("OkButton", frame.area, {0.5f, 0}, {0, 60}, {380, 140}, UIStyle::kConfirm, "OK");
        auto* popup = frame.root->gameObject()->AddComponent<TutorialPopup>();
        // The popup component gets both buttons, the frame's own close button and OK.
        popup->SetButtons(frame.closeButton, ok);
        return frame.root->gameObject();
    });
}

// The first three name a demonstration and get the tall frame if it is registered; the other four
// are text only.
void RegisterPopups() {
    RegisterPopup(TutorialTemplates::kWelcomePopup, "Welcome!",
                  "Grow the biggest swarm of Quogs to win. Big Quogs eat small ones!", TutorialDemoTemplates::kVictoryConditions);
    RegisterPopup(TutorialTemplates::kReproducePopup, "More Quogs!",
                  "Your Quogs multiply all by themselves, and their young grow as big as they are!", TutorialDemoTemplates::kInheritance);
    RegisterPopup(TutorialTemplates::kEatPopup, "Eat or be eaten",
                  "Bigger Quogs eat smaller ones. Cast Grow on your Quogs to make them bigger!", TutorialDemoTemplates::kEating);
    RegisterPopup(TutorialTemplates::kWinPopup, "Great job!",
                  "Keep your swarm growing. The side with the most Quogs wins the match!");
    RegisterPopup(TutorialTemplates::kWelcomeMenuPopup, "You did it!",
                  "Every match you win brings trophies. Trophies unlock new worlds!");
    RegisterPopup(TutorialTemplates::kImpulsePopup, "Push!",
                  "Upgrade your Quog to unlock Impulse: it launches your swarm into the enemy's!");
    RegisterPopup(TutorialTemplates::kFinalPopup, "Ready to play!",
                  "Your new Quog is ready for battle. Go and win some trophies!");
}

void RegisterPointers() {
    // The hand's pivot is its fingertip, so it points at the spot it is placed on.
    engine::Resources::RegisterTemplate(BaseTutorialProcessor::kHandResource, [] {
        RectTransform* hand = RectTransform::Create("TutorialHand");
        // With this size the pivot lies 64.5 from the left and about 182 from the bottom, just
        // under the top edge. A new sprite needs both values matched to its fingertip, or each
        // hand offset above will point beside its target.
        hand->SetSizeDelta({150, 188});
        hand->SetPivot({0.43f, 0.97f});
        UIBuilder::AddImage(hand, kHandSprite, UIStyle::kWhite);
        auto* tap = hand->gameObject()->AddComponent<engine::ScaleTween>(engine::ScaleTweenMode::Pulse);
        // A tap: pressed to 0.86 at 0.35, back at 0.7, then held at 1 until 1.1 as a pause before
        // the loop repeats.
        tap->curve = engine::Curve({{0, 1, 0, 0}, {0.35f, 0.86f, 0, 0}, {0.7f, 1, 0, 0}, {1.1f, 1, 0, 0}});
        tap->loop = true;
        // Keeps the hand tapping while game time is slowed or stopped.
        tap->unscaledTime = true;
        tap->Play();
        return hand->gameObject();
    });
    engine::Resources::RegisterTemplate(BaseTutorialProcessor::kFingerResource, [] {
        // Same sprite, size and pivot as the hand, so it points in the same way, but without a
        // tween of its own.
        RectTransform* finger = RectTransform::Create("FingerTutorial");
        finger->SetSizeDelta({150, 188});
        finger->SetPivot({0.43f, 0.97f});
        UIBuilder::AddImage(finger, kHandSprite, UIStyle::kWhite);
        return finger->gameObject();
    });
    engine::Resources::RegisterTemplate(TutorialTemplates::kLeafHint, [] {
        // A sprite in the world and not a canvas element, so its size is in world units: 1 by
        // 1.17.
        engine::GameObject* hint = engine::GameObject::Create("LeafHint");
        auto* arrow = hint->AddComponent<engine::SpriteRenderer>();
        arrow->SetSprite(kArrowSprite);
        arrow->SetSize({1.0f, 1.17f});
        // The pivot is the middle of the bottom edge, so the pulse leaves the lower end in place
        // and only the top rises, from 1.17 to about 1.35.
        arrow->SetPivot({0.5f, 0});
        arrow->SetSortingOrder(800);
        auto* bob = hint->AddComponent<engine::ScaleTween>(engine::ScaleTweenMode::Pulse);
        bob->curve = engine::Curve({{0, 1, 0, 0}, {0.4f, 1.15f, 0, 0}, {0.8f, 1, 0, 0}});
        bob->loop = true;
        bob->Play();
        return hint;
    });
}
} // namespace

void TutorialTemplates::RegisterTemplates() {
    RegisterSteps();
    RegisterPopups();
    RegisterPointers();
}

// Sets two entries of the installed MetagameHooks, replacing what they held. The step is looked up
// by its base class, so one hook serves every step type. An object without a step is ignored, but
// a null object is not allowed, as it is dereferenced first.
void TutorialTemplates::InstallHooks() {
    MetagameHooks& hooks = MetagameHooks::Installed();
    hooks.InitStep = [](engine::GameObject* object) {
        if (auto* step = object->GetComponent<BaseTutorialProcessor>()) step->Init();
    };
    hooks.DeinitializeStep = [](engine::GameObject* object) {
        if (auto* step = object->GetComponent<BaseTutorialProcessor>()) step->Deinitialize();
    };
}

} // namespace Tarvik
