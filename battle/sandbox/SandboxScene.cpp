/*
 * Builds the sandbox scene in code: item templates, battle objects and the whole interface.
 * Register ties Build to the scene name, and Build registers the templates, creates the Sandbox
 * and the match, lays out the panels and finally hands the pieces to the Sandbox in one Layout.
 * The helpers before it each build one template or control and bind its component to the child
 * objects just made. Sizes are shared through the constants, so panels, lists and items have to be
 * changed together.
 */
#include "battle/sandbox/SandboxScene.h"

#include "battle/match/GameManager.h"
#include "battle/match/GameplayScene.h"
#include "battle/quogui/SpellIcon.h"
#include "battle/sandbox/Sandbox.h"
#include "battle/sandbox/SandboxArenaUIContainer.h"
#include "battle/sandbox/SandboxBackground.h"
#include "battle/sandbox/SandboxPlayerManager.h"
#include "battle/sandbox/SandboxQuogSettings.h"
#include "battle/sandbox/SandboxQuogUIContainer.h"
#include "battle/sandbox/SandboxSpellUIContainer.h"
#include "battle/visuals/BattleVisuals.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/tabs/NavigationTab.h"

namespace Tarvik {
namespace {
using engine::Color;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using Look = UISettings::FontMaterialId;

constexpr Color kPanelShade{0.07f, 0.06f, 0.14f, 0.82f};
constexpr Color kItemColor{0.22f, 0.26f, 0.42f, 1};
constexpr Color kClear{0, 0, 0, 0};
// Must fit the bottom list: the panel's 430 less margins of 10 and 140 leaves 280, and less 12 of
// padding on both sides leaves 256 for a 250 item.
constexpr Vector2 kItemSize{250, 250};
constexpr float kSlotSize = 170;
constexpr float kBottomPanelHeight = 430;
constexpr float kTopBarHeight = 140;

void SetPreferredSize(RectTransform* rect, Vector2 size) {
    auto* element = rect->gameObject()->AddComponent<engine::ui::LayoutElement>();
    element->SetPreferredWidth(size.x);
    element->SetPreferredHeight(size.y);
}

engine::ui::Text* Label(RectTransform* rect, const std::string& text, float size, Look look = Look::CommonOutlineWhite) {
    engine::ui::Text* label = UIBuilder::AddText(rect, text, size, TextAnchor::MiddleCenter, look);
    // Long text shrinks to as little as half the given size: a label of 34 may go down to 17.
    label->SetAutoSize(true);
    label->SetAutoSizeRange(size * 0.5f, size);
    return label;
}

// A list item's rounded plate that takes presses and drags.
RectTransform* ItemPlate(const std::string& name) {
    // Has no parent, because the plate is the root of a template.
    RectTransform* root = UIBuilder::Place(name, nullptr, {0.5f, 0.5f}, {}, kItemSize);
    UIBuilder::AddImage(root, UIStyle::kButtonSprite, kItemColor, true);
    SetPreferredSize(root, kItemSize);
    return root;
}

engine::GameObject* BuildArenaItem() {
    RectTransform* root = ItemPlate("SandboxArenaItem");
    root->gameObject()->AddComponent<engine::ui::Button>();
    auto* item = root->gameObject()->AddComponent<SandboxArenaUIContainer>();
    // The margins split the 250 plate into two bands that meet without overlapping: the world from
    // 130 to 230 above the bottom edge, the arena from 30 to 130. Both texts start empty.
    item->Bind(Label(UIBuilder::Stretch("World", root, {12, 130}, {12, 20}), "", UIStyle::kSmallSize),
               Label(UIBuilder::Stretch("Arena", root, {12, 30}, {12, 120}), "", UIStyle::kBodySize));
    return root->gameObject();
}

engine::GameObject* BuildQuogItem() {
    RectTransform* root = ItemPlate("SandboxQuogItem");
    // The model starts 70 above the bottom edge, clear of the title, which ends at 250 - 186 = 64.
    RectTransform* model = UIBuilder::Stretch("Model", root, {30, 70}, {30, 14});
    auto* item = root->gameObject()->AddComponent<SandboxQuogUIContainer>();
    item->Bind(Label(UIBuilder::Stretch("Title", root, {10, 8}, {10, 186}), "", UIStyle::kSmallSize), model);
    return root->gameObject();
}

engine::GameObject* BuildSpellItem() {
    RectTransform* root = ItemPlate("SandboxSpellItem");
    // Hung 18 below the top, the icon reaches down to 250 - 18 - 150 = 82 above the bottom edge,
    // while the title ends at 70.
    RectTransform* iconRect = UIBuilder::Place("Icon", root, {0.5f, 1}, {0, -18}, {150, 150});
    RectTransform* art = UIBuilder::Stretch("Art", iconRect);
    UIBuilder::AddImage(art, "", UIStyle::kWhite);
    auto* icon = iconRect->gameObject()->AddComponent<SpellIcon>();
    // The SpellIcon sits on the frame and is given the child that carries the picture.
    icon->m_icon = art->gameObject();
    auto* item = root->gameObject()->AddComponent<SandboxSpellUIContainer>();
    item->Bind(Label(UIBuilder::Stretch("Title", root, {10, 8}, {10, 180}), "", UIStyle::kSmallSize), icon);
    return root->gameObject();
}

engine::GameObject* BuildPlayerSlot() {
    RectTransform* root = UIBuilder::Place("SandboxPlayerSlot", nullptr, {0.5f, 0.5f}, {}, {kSlotSize, kSlotSize});
    engine::ui::Image* background = UIBuilder::AddImage(root, UIStyle::kButtonSprite, kItemColor, true);
    SetPreferredSize(root, {kSlotSize, kSlotSize});
    RectTransform* model = UIBuilder::Stretch("Model", root, {18, 18}, {18, 30});
    RectTransform* plus = UIBuilder::Stretch("Plus", root);
    Label(plus, "+", 110);
    RectTransform* human = UIBuilder::Place("Human", root, {0.5f, 1}, {0, 6}, {130, 52});
    UIBuilder::AddImage(human, UIStyle::kButtonSprite, UIStyle::kConfirm);
    Label(UIBuilder::Stretch("Text", human), "YOU", 34, Look::ButtonOutlineWhite);
    auto* slot = root->gameObject()->AddComponent<SandboxPlayerManager>();
    // Bind hides the human mark and repaints the plate in the slot's own normal colour, so
    // kItemColor does not stay. The plus sign is left on, and a new slot therefore looks empty.
    slot->Bind(model, plus->gameObject(), human->gameObject(), background);
    return root->gameObject();
}

engine::GameObject* BuildDraggedObject() {
    RectTransform* root = UIBuilder::Place("SandboxDraggedObject", nullptr, {0, 1}, {}, {200, 200});
    // Centres the token on the position it is given; the anchor remains the parent's top left
    // corner.
    root->SetPivot({0.5f, 0.5f});
    // The token never hides what lies under the pointer from the drop.
    root->gameObject()->AddComponent<engine::ui::CanvasGroup>()->SetBlocksRaycasts(false);
    // Its type is Undefined until Setup, so a slot ignores it before then.
    root->gameObject()->AddComponent<SandboxDraggedObject>();
    return root->gameObject();
}

// Makes the view a masked viewport around a content object that grows along one axis, and returns
// that object through the last parameter. Items belong under the content, not under the view.
engine::ui::ScrollRect* ScrollView(RectTransform* view, bool horizontal, RectTransform*& content) {
    view->gameObject()->AddComponent<engine::ui::RectMask>();
    // An invisible image, so that presses in the gaps between items land on the view too.
    UIBuilder::AddImage(view, "", kClear, true);
    content = RectTransform::Create("Content", view);
    if (horizontal) {
        // Pinned to the left edge and stretched in height, so a horizontal list grows to the
        // right. The vertical one is pinned to the top and grows downwards.
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
    } else {
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
    }
    // Zero makes the stretched axis match the view exactly; the fitter sets the other one.
    content->SetSizeDelta({});
    engine::ui::HorizontalOrVerticalLayoutGroup* group =
        horizontal ? static_cast<engine::ui::HorizontalOrVerticalLayoutGroup*>(
                         content->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>())
                   : content->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    group->SetSpacing(16);
    group->SetPadding({12, 12, 12, 12});
    // With control and expansion off, items keep the size they were built with and the group only
    // places them.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(horizontal ? TextAnchor::MiddleLeft : TextAnchor::UpperCenter);
    // Fits the scrolling axis alone, as the anchors already settle the other. Three slots of 170
    // give 3 * 170 + 2 * 16 + 2 * 12 = 566 of content height.
    auto* fitter = content->gameObject()->AddComponent<engine::ui::ContentSizeFitter>();
    if (horizontal)
        fitter->SetHorizontalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    else
        fitter->SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    scroll->SetHorizontal(horizontal);
    scroll->SetVertical(!horizontal);
    return scroll;
}

engine::ui::Slider* LevelSlider(RectTransform* area) {
    // The side margins of 30 leave room for the handle: with its centre at an end of the bar, half
    // of its 56, or 28, sticks out.
    RectTransform* bar = UIBuilder::Stretch("Bar", area, {30, 20}, {30, 20});
    UIBuilder::AddImage(bar, UIStyle::kButtonSprite, {0.2f, 0.2f, 0.3f, 1}, true);
    RectTransform* fill = UIBuilder::Stretch("Fill", bar);
    UIBuilder::AddImage(fill, UIStyle::kButtonSprite, UIStyle::kInfo);
    RectTransform* handle = RectTransform::Create("Handle", bar);
    handle->SetSizeDelta({56, 30});
    UIBuilder::AddImage(handle, UIStyle::kButtonSprite, UIStyle::kWhite);
    auto* slider = area->gameObject()->AddComponent<engine::ui::Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    return slider;
}

engine::ui::Toggle* HumanToggle(RectTransform* area) {
    // The whole row takes the press, its label too.
    UIBuilder::AddImage(area, "", kClear, true);
    RectTransform* box = UIBuilder::Place("Box", area, {0, 0.5f}, {20, 0}, {80, 80});
    engine::ui::Image* back = UIBuilder::AddImage(box, UIStyle::kButtonSprite, UIStyle::kWhite, true);
    RectTransform* check = UIBuilder::Stretch("Check", box, {14, 14}, {14, 14});
    engine::ui::Image* mark = UIBuilder::AddImage(check, UIStyle::kButtonSprite, UIStyle::kConfirm);
    UIBuilder::AddText(UIBuilder::Stretch("Label", area, {120, 0}, {0, 0}), "Human", UIStyle::kBodySize,
                       TextAnchor::MiddleLeft);
    auto* toggle = area->gameObject()->AddComponent<engine::ui::Toggle>();
    // The box is the graphic that reacts to presses, while the check mark is the one that shows
    // the on state.
    toggle->SetTargetGraphic(back);
    toggle->SetGraphic(mark);
    return toggle;
}

engine::ui::Dropdown* BehaviourChoice(RectTransform* area) {
    UIBuilder::AddImage(area, UIStyle::kButtonSprite, UIStyle::kInfo, true);
    // The right margin of 80 keeps the caption off the arrow, which is 60 wide and set in by 20.
    // The text stays empty here, as the options come from SandboxQuogSettings::Bind.
    engine::ui::Text* caption = UIBuilder::AddText(UIBuilder::Stretch("Caption", area, {24, 0}, {80, 0}), "",
                                                   UIStyle::kBodySize, TextAnchor::MiddleLeft);
    UIBuilder::AddText(UIBuilder::Place("Arrow", area, {1, 0.5f}, {-20, 0}, {60, 60}), "v", UIStyle::kBodySize,
                       TextAnchor::MiddleCenter);
    auto* choice = area->gameObject()->AddComponent<engine::ui::Dropdown>();
    choice->SetCaptionText(caption);
    engine::ui::Dropdown::ListStyle style;
    style.itemHeight = 90;
    style.fontSize = UIStyle::kBodySize;
    // Taken from the caption, so the open list uses the same font as the closed control.
    style.font = caption->font();
    style.background = {0.12f, 0.12f, 0.22f, 0.96f};
    style.selected = UIStyle::kInfo;
    choice->SetListStyle(style);
    return choice;
}

// Stacks the rows by fixed offsets from the panel's top, so a taller row means moving those below
// it. The dropdown ends at 380 + 100 = 480 and the buttons begin at 700 - 30 - 120 = 550.
SandboxQuogSettings* BuildSettingsPanel(RectTransform* safe) {
    RectTransform* panel = UIBuilder::Place("SandboxQuogSettings", safe, {1, 1}, {-20, -kTopBarHeight - 10}, {600, 700});
    UIBuilder::AddImage(panel, "", kPanelShade, true);
    UIBuilder::AddText(UIBuilder::Place("Title", panel, {0.5f, 1}, {0, -20}, {560, 70}), "Player settings",
                       UIStyle::kHeadingSize, TextAnchor::MiddleCenter);
    engine::ui::Text* level = UIBuilder::AddText(UIBuilder::Place("LevelLabel", panel, {0.5f, 1}, {0, -100}, {560, 60}),
                                                 "Quog level: 1", UIStyle::kBodySize, TextAnchor::MiddleCenter);
    engine::ui::Slider* slider = LevelSlider(UIBuilder::Place("LevelSlider", panel, {0.5f, 1}, {0, -160}, {560, 80}));
    engine::ui::Toggle* human = HumanToggle(UIBuilder::Place("HumanToggle", panel, {0.5f, 1}, {0, -260}, {560, 100}));
    engine::ui::Dropdown* behaviour = BehaviourChoice(UIBuilder::Place("Behaviour", panel, {0.5f, 1}, {0, -380}, {520, 100}));
    // Two buttons of 255 with outer margins of 30 leave a gap of 600 - 2 * 285 = 30 between them.
    engine::ui::Button* kill = UIBuilder::AddButton("KillAll", panel, {0, 0}, {30, 30}, {255, 120}, UIStyle::kAccent, "KILL ALL");
    engine::ui::Button* remove = UIBuilder::AddButton("Delete", panel, {1, 0}, {-30, 30}, {255, 120}, UIStyle::kCancel, "DELETE");
    auto* settings = panel->gameObject()->AddComponent<SandboxQuogSettings>();
    // The values follow the field order of Controls. The last two are both buttons, so swapping
    // them would still compile but exchange kill-all and delete.
    settings->Bind({slider, level, human, behaviour, kill, remove});
    return settings;
}
} // namespace

void SandboxScene::RegisterTemplates() {
    // The build functions themselves are registered, not finished objects. The names come from
    // Sandbox, so both sides use the same constants.
    engine::Resources::RegisterTemplate(Sandbox::kArenaItemTemplate, BuildArenaItem);
    engine::Resources::RegisterTemplate(Sandbox::kQuogItemTemplate, BuildQuogItem);
    engine::Resources::RegisterTemplate(Sandbox::kSpellItemTemplate, BuildSpellItem);
    engine::Resources::RegisterTemplate(Sandbox::kPlayerSlotTemplate, BuildPlayerSlot);
    engine::Resources::RegisterTemplate(Sandbox::kDraggedObjectTemplate, BuildDraggedObject);
}

void SandboxScene::Register() {
    engine::SceneManager::Register(Sandbox::kSceneName, [] { Build(); });
}

// The order counts: battle resources and templates are registered before any object is created,
// the Sandbox exists before the match and the interface, and its Setup runs last, when every piece
// of the layout is there. The caller gets the Sandbox that was set up.
Sandbox* SandboxScene::Build() {
    GameplayScene::RegisterBattleResources();
    RegisterTemplates();
    BattleVisuals::BuildScene();
    // Created first, so that everything below already sees the sandbox.
    auto* sandbox = engine::GameObject::Create("Sandbox")->AddComponent<Sandbox>();
    engine::GameObject* arenaParent = engine::GameObject::Create("SandboxArena");
    auto* match = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    match->QuogSounds = {"pop"};
    // One controller serves both the match and the Sandbox's layout.
    CamController* camera = GameplayScene::EnsureBattleCamera();
    match->SetCameraController(camera);
    match->SetOverlayCanvas(engine::GameObject::Create("GameplayOverlay"));

    engine::ui::Canvas* canvas = UIBuilder::CreateCanvas("SandboxCanvas", 0);
    RectTransform* root = canvas->rectTransform();
    // Stretched over the whole canvas and not just the safe area, so presses near the screen's
    // edges reach it as well. It is made before the panels, which keeps it behind them, and its
    // clear image gives the pointer something to hit.
    RectTransform* background = UIBuilder::Stretch("Background", root);
    UIBuilder::AddImage(background, "", kClear, true);
    background->gameObject()->AddComponent<SandboxBackground>();
    RectTransform* safe = UIBuilder::CreateSafeArea(root);

    // The top bar: back to the game, and the title.
    RectTransform* top = UIBuilder::Place("TopBar", safe, {0.5f, 1}, {}, {1080, kTopBarHeight});
    // Replaces the fixed placement above: anchored to both sides with a width delta of 0, the bar
    // is as wide as the safe area, whatever the 1080 says.
    top->SetAnchors({0, 1}, {1, 1});
    top->SetSizeDelta({0, kTopBarHeight});
    UIBuilder::AddImage(top, "", kPanelShade, true);
    engine::ui::Button* boot = UIBuilder::AddButton("Boot", top, {0, 0.5f}, {20, 0}, {220, 100}, UIStyle::kCancel, "BOOT");
    UIBuilder::AddText(UIBuilder::Stretch("Title", top, {260, 0}, {260, 0}), "SANDBOX", UIStyle::kTitleSize,
                       TextAnchor::MiddleCenter, Look::CommonOutlineWhite);

    // The players panel down the left side.
    RectTransform* players = RectTransform::Create("PlayersPanel", safe);
    players->SetAnchors({0, 0}, {0, 1});
    players->SetPivot({0, 0.5f});
    // The panel fills the height between the bottom lists and the top bar, with 16 and 10 to
    // spare. It is 170 + 40 = 210 wide: margins of 8 and padding of 12 on each side take up the
    // 40, leaving exactly one slot's width.
    players->SetOffsetMin({16, kBottomPanelHeight + 16});
    players->SetOffsetMax({16 + kSlotSize + 40, -kTopBarHeight - 10});
    UIBuilder::AddImage(players, "", kPanelShade, true);
    players->gameObject()->AddComponent<SandboxPlayersPanel>();
    RectTransform* playersContent = nullptr;
    engine::ui::ScrollRect* playersScroll =
        ScrollView(UIBuilder::Stretch("Slots", players, {8, 8}, {8, 8}), false, playersContent);

    // The lists along the bottom, under their tab bar.
    RectTransform* bottom = RectTransform::Create("ListsPanel", safe);
    bottom->SetAnchors({0, 0}, {1, 0});
    bottom->SetPivot({0.5f, 0});
    bottom->SetSizeDelta({0, kBottomPanelHeight});
    UIBuilder::AddImage(bottom, "", kPanelShade, true);
    NavigationTab* tabs = NavigationTab::Create(bottom, {0.5f, 1}, {0, -10});
    RectTransform* listContent = nullptr;
    // The margin of 140 at the top keeps the list clear of the tab bar.
    engine::ui::ScrollRect* list = ScrollView(UIBuilder::Stretch("List", bottom, {10, 10}, {10, 140}), true, listContent);

    SandboxQuogSettings* settings = BuildSettingsPanel(safe);

    Sandbox::Layout layout;
    layout.navigationTab = tabs;
    layout.scroll = list;
    // Both lists pass their content next to their scroll view, since items are parented to the
    // content.
    layout.scrollContainer = listContent;
    layout.arenaContainer = &arenaParent->transform();
    layout.cameraController = camera;
    // The full canvas root, not the safe area.
    layout.canvas = root;
    layout.playersScroll = playersScroll;
    layout.playersManagersContainer = playersContent;
    layout.quogSettings = settings;
    layout.bootButton = boot;
    // Kept until last, because the layout holds pointers to everything built above.
    sandbox->Setup(layout);
    return sandbox;
}

} // namespace Tarvik
