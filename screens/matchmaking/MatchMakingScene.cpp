/*
 * Builds the opponent-search screen in code and hands its parts to MatchMakingScreen, which works
 * on them through its lists of slots, waits and texts. A small view component copies the search
 * texts into labels each frame and hides the waits that have no opponent. The canvas stays
 * inactive while it is being put together and is switched on as the last step. The order in which
 * slots, waits and labels are added matters, because they are matched by index.
 */
#include "screens/matchmaking/MatchMakingScene.h"

#include <string>
#include <vector>

#include "battle/match/MatchInfo.h"
#include "battle/matchmaking/MatchMakingScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "battle/quogui/QuogFactory.h"
#include "battle/quogui/ShortQuogCard.h"
#include "ui/widgets/Simple2DRotator.h"

namespace Tarvik {
namespace {

using engine::ui::RectTransform;
using B = UIBuilder;
using engine::ui::TextAnchor;

// Shared by the card slots and the waiting panels, so a panel covers exactly the place of its
// card.
constexpr engine::Vector2 kSlotSize{400, 500};

// Shows the screen's search texts in its labels, and keeps the slots of opponents the match
// does not have out of sight.
class SearchTextsView : public engine::Component {
public:
    // Build sets this and the labels while the canvas is still inactive, so both are in place when
    // Start and Update run.
    engine::Ref<MatchMakingScreen> screen;
    std::vector<engine::Ref<engine::ui::Text>> labels;

protected:
    void Start() override {
        const MatchMakingScreen* search = screen.Get();
        if (!search) return;
        const auto& players = MatchInfo::instance().playersInfos;
        // The list counts the human too, hence the minus one; the empty test keeps the unsigned
        // subtraction from wrapping. With 3 players there are 2 opponents, so of the four waits
        // those at index 2 and 3 are hidden.
        const size_t opponents = players.empty() ? 0 : players.size() - 1;
        for (size_t i = opponents; i < search->m_quogLoadingAnimations.size(); ++i)
            if (engine::GameObject* wait = search->m_quogLoadingAnimations[i].Get()) wait->SetActive(false);
    }
    void Update() override {
        const MatchMakingScreen* search = screen.Get();
        if (!search) return;
        // Label i shows text i. The loop stops at the shorter list, so a text list still empty or
        // shorter than the labels leaves the remaining labels unchanged.
        for (size_t i = 0; i < labels.size() && i < search->m_loadingTexts.size(); ++i)
            if (engine::ui::Text* label = labels[i].Get()) label->SetText(search->m_loadingTexts[i]);
    }
};

} // namespace

void MatchMakingScene::Register() { engine::SceneManager::Register(kName, [] { Build(); }); }

MatchMakingScreen* MatchMakingScene::Build() {
    engine::ui::Canvas* canvas = B::CreateCanvas("MatchMakingCanvas", 0);
    engine::GameObject* go = canvas->gameObject();
    go->SetTag("GameCanvas");
    // The search starts once every reference is in place.
    go->SetActive(false);
    RectTransform* root = canvas->rectTransform();
    B::AddImage(B::Stretch("Sky", root), "Sprites/Scenery/Sky", UIStyle::kWhite);
    B::AddImage(B::Stretch("Shade", root), "", {0.1f, 0.06f, 0.2f, 0.45f});
    B::AddText(B::Place("Title", root, {0.5f, 1}, {0, -100}, {1000, 120}), "Finding opponents", UIStyle::kTitleSize,
               TextAnchor::MiddleCenter);

    auto* screen = go->AddComponent<MatchMakingScreen>();
    auto* view = go->AddComponent<SearchTextsView>();
    view->screen = screen;

    // Slot 0 is the human's, at the top; the opponents sit two by two below the "VS".
    auto slot = [&](const std::string& name, engine::Vector2 position) {
        // Slots enter m_quogCardsParents in call order, so the player's must be made first.
        // Opponent i then has slot i + 1 but wait i. Each slot starts inactive.
        RectTransform* rect = B::Place(name, root, {0.5f, 0.5f}, position, kSlotSize);
        rect->SetPivot({0.5f, 0.5f});
        rect->gameObject()->SetActive(false);
        screen->m_quogCardsParents.push_back(rect->gameObject());
        return rect;
    };
    slot("PlayerSlot", {0, 450});
    B::AddText(B::Place("Versus", root, {0.5f, 0.5f}, {0, 130}, {400, 140}), "VS", 110, TextAnchor::MiddleCenter,
               UISettings::FontMaterialId::GoldGradient);
    for (int i = 0; i < kOpponentSlots; ++i) {
        // Gives two columns at x -225 and 225 and two rows at y -250 and -780. With slots of 400
        // by 500 this leaves 50 between the columns and 30 between the rows.
        const engine::Vector2 at{i % 2 == 0 ? -225.0f : 225.0f, i < 2 ? -250.0f : -780.0f};
        slot("OpponentSlot" + std::to_string(i + 1), at);
        // Placed at the same point and with the same anchor and pivot as the slot just made, so
        // the card appears where the wait was.
        RectTransform* wait = B::Place("Waiting" + std::to_string(i + 1), root, {0.5f, 0.5f}, at, kSlotSize);
        wait->SetPivot({0.5f, 0.5f});
        B::AddImage(wait, UIStyle::kPanelSprite, {1, 1, 1, 0.35f});
        RectTransform* spinner = B::Place("Spinner", wait, {0.5f, 0.5f}, {0, 50}, {160, 160});
        spinner->SetPivot({0.5f, 0.5f});
        B::AddImage(spinner, "Sprites/Icons/Timer", UIStyle::kWhite);
        spinner->gameObject()->AddComponent<Simple2DRotator>()->SetSpeed(-180);
        engine::ui::Text* label = B::AddText(B::Place("Searching", wait, {0.5f, 0}, {0, 60}, {380, 90}), "Searching.",
                                             UIStyle::kHeadingSize, TextAnchor::MiddleCenter);
        // The whole wait goes when its card comes in.
        screen->m_quogLoadingAnimations.push_back(wait->gameObject());
        // Pushed in the same pass as its wait, which keeps label i and wait i on the same
        // opponent.
        view->labels.push_back(label);
    }
    engine::ui::Text* ready = B::AddText(B::Place("Ready", root, {0.5f, 0}, {0, 140}, {1000, 110}), "Get ready!",
                                         UIStyle::kTitleSize, TextAnchor::MiddleCenter,
                                         UISettings::FontMaterialId::GreenOutline);
    screen->m_finalLoadingAnimation = ready->gameObject();
    ready->gameObject()->SetActive(false);
    // Captures nothing, so it does not depend on Build's locals and can be called after Build
    // returns.
    screen->cardFactory = [](const MatchInfo::PlayerInfo& entry, engine::GameObject* slotObject, bool outlined) {
        const MMRInfo* mmr = entry.mmrInfo.get();
        // An entry without rating data, or a missing slot, gets no card; the slot is left as it
        // is.
        if (!mmr || !slotObject) return;
        ShortQuogCard* card =
            QuogFactory::CreateQuogShortCard(entry.nickname, mmr->quogRaceId, mmr->quogLevel, entry.quogColorPreset, outlined);
        if (!card) return;
        auto* rect = RectTransform::Require(card->gameObject());
        // The parent is set first, because the position and scale after it are relative to the
        // slot.
        rect->SetParent(RectTransform::Require(slotObject));
        rect->SetAnchoredPosition({0, 0});
        rect->transform().SetLocalScale({1, 1});
    };
    // Must stay after the loop and the cardFactory assignment: SearchTextsView::Start walks
    // m_quogLoadingAnimations, and a wait added later would not be hidden by it.
    go->SetActive(true);
    return screen;
}

} // namespace Tarvik
