// A look at the toolkit's pieces together, at a portrait phone's size and in a landscape
// window: a tab bar, a carousel of cards with rarity stars, a badge and a greyed-out card,
// and a text popup over them, saved to /tmp/ui-toolkit-portrait.png and -landscape.png (the
// screen alone in -screen.png, a yes/no popup in -yesno.png).
// Run by hand: ui_tests --gtest_also_run_disabled_tests --gtest_filter='*ToolkitScreenshot*'
#include <gtest/gtest.h>

#include <string>

#include "UiToolkitTestSupport.h"
#include "engine/core/Resources.h"
#include "engine/render/Display.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UIStyle.h"
#include "ui/carousel/Carousel.h"
#include "ui/popups/SimpleTextPopup.h"
#include "ui/popups/SimpleYesNoPopup.h"
#include "ui/tabs/NavigationTab.h"
#include "ui/widgets/AttentionMark.h"
#include "ui/widgets/DisabledEffect.h"
#include "ui/widgets/RarityStars.h"

namespace Tarvik::UiTests {
namespace {

using engine::Vector2;

class ToolkitScreenshotTest : public UiToolkitTest {};

// Steps the presentation by a sixtieth of a second and renders after each step, so layout and
// opening animations have moved on before a picture is saved. The frame count is cut to a whole
// number: 1 second gives 60 frames, 0.5 gives 30, and less than a sixtieth gives none.
void Draw(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        engine::Presentation::Update(1.0f / 60.0f);
        engine::RenderSystem::RenderFrame();
    }
}

// Builds the card without a parent and returns its root, as the template registered in Shoot. It
// instantiates the stars from their own template, so UITemplates::RegisterAll must have run before
// a card is made.
engine::GameObject* BuildCard() {
    auto* card = UIBuilder::Place("Card", nullptr, {0.5f, 0.5f}, {}, {500, 640});
    UIBuilder::AddImage(card, UIStyle::kPanelSprite, UIStyle::kPanel, true);
    auto* art = UIBuilder::Stretch("Art", card, {40, 200}, {40, 40});
    UIBuilder::AddImage(art, UIStyle::kButtonSprite, UIStyle::kInfo);
    UIBuilder::AddText(UIBuilder::Place("Name", card, {0.5f, 0}, {0, 110}, {440, 80}), "Blob", UIStyle::kHeadingSize,
                       engine::ui::TextAnchor::MiddleCenter);
    auto* stars = engine::Resources::Instantiate(RarityStars::kTemplate);
    auto* starsRect = stars->GetComponent<engine::ui::RectTransform>();
    starsRect->SetParent(card);
    // The stars come from their template on their own, so they are placed after they join the
    // card: bottom centre, 50 units up, below the name at 110.
    starsRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    starsRect->SetAnchoredPosition({0, 50});
    stars->GetComponent<RarityStars>()->SetRarity(QuogRarity::Epic);
    return card->gameObject();
}

// Sets up a headless display of the given size, builds the screen, saves three pictures and takes
// everything down again. The path is a prefix to which the endings are added. A failed ASSERT here
// leaves this function but not the test, so the next size is still tried.
void Shoot(int width, int height, const std::string& path) {
    engine::DisplayOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    ASSERT_TRUE(engine::Display::Open(options));
    engine::Presentation::Install();
    engine::ui::Screen::SetSimulatedSafeArea({0, 0, 20, 40});
    // Registered before the first Instantiate below, since the badge, the card's stars and the
    // carousel's holder are looked up by template name.
    UITemplates::RegisterAll();
    engine::Resources::RegisterTemplate("Shots/Card", BuildCard);

    auto* screen = UIBuilder::CreateCanvas("Screen", 0);
    UIBuilder::AddImage(UIBuilder::Stretch("Background", screen->rectTransform()), "", {0.36f, 0.62f, 0.86f, 1});
    NavigationTab* tabs = NavigationTab::Create(screen->rectTransform(), {0.5f, 1}, {0, -120});
    tabs->RefreshItems({"Offers", "Coins", "Gems", "Quogs"});
    tabs->SelectButtonTab(1);

    auto* view = engine::ui::RectTransform::Create("Carousel", screen->rectTransform());
    // Anchored to both sides at mid height, so a size delta of 0 means the full width of the
    // screen and 700 is the height itself.
    view->SetAnchors({0, 0.5f}, {1, 0.5f});
    view->SetSizeDelta({0, 700});
    auto* content = engine::ui::RectTransform::Create("Content", view);
    auto* scroll = view->gameObject()->AddComponent<engine::ui::ScrollRect>();
    auto* carousel = view->gameObject()->AddComponent<Carousel>();
    // The carousel needs its scroll parts and both template names before Setup builds the four
    // items; the third item exists to be greyed out only after that.
    carousel->SetParts(scroll, content);
    carousel->SetTemplates(UITemplates::kCarouselItemHolder, "Shots/Card");
    carousel->Setup(4, "", 1);
    carousel->items()[2]->AddComponent<DisabledEffect>()->On();

    auto* badge = engine::Resources::Instantiate(AttentionMark::kTemplate);
    auto* badgeRect = badge->GetComponent<engine::ui::RectTransform>();
    // The badge becomes a child of the fourth tab and sits 10 units in from its top right corner,
    // so it follows that tab.
    badgeRect->SetParent(tabs->GetTab(3)->GetComponent<engine::ui::RectTransform>());
    badgeRect->SetAnchors({1, 1}, {1, 1});
    badgeRect->SetAnchoredPosition({-10, -10});
    badge->GetComponent<AttentionMark>()->SetContent(3);
    // A mark starts hidden, so setting its number is not enough to get it into the picture.
    badge->GetComponent<AttentionMark>()->Activate();
    Draw(1);
    EXPECT_TRUE(engine::Display::SaveScreenshot(path + "-screen.png"));

    // Sort order 10 puts the popups above the screen canvas, which has 0.
    engine::GameObject* popups = UIBuilder::CreateCanvas("PopupCanvas", 10)->gameObject();
    engine::GameObject* text = SimpleTextPopup::Create("Not enough coins", "Win matches or open chests to earn more coins.", popups);
    Draw(0.5f);
    EXPECT_TRUE(engine::Display::SaveScreenshot(path + ".png"));
    // Removed before the yes/no popup is drawn, so that the last picture does not show two popups
    // on top of each other.
    engine::Destroy(text);
    SimpleYesNoPopup::Create("Leave the match?", "The trophies of this match are lost.", popups);
    Draw(0.5f);
    EXPECT_TRUE(engine::Display::SaveScreenshot(path + "-yesno.png"));
    // Shoot runs twice in one test, so it clears the world while the display is still open, then
    // undoes the presentation and the display in the reverse order of their setup.
    engine::World::Reset();
    engine::Presentation::Uninstall();
    engine::Display::Close();
    engine::ui::Screen::Reset();
}

TEST_F(ToolkitScreenshotTest, DISABLED_ThePiecesOnAPhoneAndInAWindow) {
    Shoot(540, 960, "/tmp/ui-toolkit-portrait");
    Shoot(960, 540, "/tmp/ui-toolkit-landscape");
}

} // namespace
} // namespace Tarvik::UiTests
