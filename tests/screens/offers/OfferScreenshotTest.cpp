// A look at the offer screens, drawn headless and saved under $QUOGS_SHOTS_DIR (default /tmp):
// offers-<size>-timed.png (the timed offer's popup), -world (the world offer's popup) and
// -card (the two cards of the shop's offers block), on a portrait phone frame and a
// landscape window.
// Run by hand: screens_tests --gtest_also_run_disabled_tests --gtest_filter='*OfferScreenshot*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "OfferScreenTestSupport.h"
#include "engine/render/Display.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RichText.h"
#include "screens/offers/OfferItem.h"
#include "screens/offers/OfferPopup.h"

namespace Tarvik::ScreenTests {
namespace {

void PlayDrawn(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        engine::Presentation::Update(1.0f / 60.0f);
        engine::RenderSystem::RenderFrame();
    }
}

void RegisterTextIcons() {
    const auto* asset = engine::Resources::LoadJson("Settings/TextIcons");
    ASSERT_NE(asset, nullptr);
    for (const auto& icon : (*asset)["icons"]) engine::TextIcons::Register(icon["index"].get<int>(), icon["sprite"].get<std::string>());
}

void Shoot(const std::string& name) {
    const char* dir = std::getenv("QUOGS_SHOTS_DIR");
    EXPECT_TRUE(engine::Display::SaveScreenshot(std::string(dir ? dir : "/tmp") + "/offers-" + name + ".png"));
}

class OfferScreenshotTest : public OfferScreenTest {};

TEST_F(OfferScreenshotTest, DISABLED_PopupsAndCards) {
    for (const auto& [width, height, label] : {std::tuple{540, 960, "portrait"}, std::tuple{1280, 720, "landscape"}}) {
        engine::DisplayOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        ASSERT_TRUE(engine::Display::Open(options));
        engine::Presentation::Install();
        RegisterTextIcons();
        engine::ui::Screen::SetSize(width, height);

        SaveTimedOffer(QuogRaceID::Virus, 3 * 3600 + 20 * 60);
        StartWorldOffer();
        OfferPopup* timed = OfferPopup::ShowPendingOffer(canvas);
        ASSERT_NE(timed, nullptr);
        PlayDrawn(0.6f);
        Shoot(std::string(label) + "-timed");
        timed->RequestClose();
        OfferPopup* world = OfferPopup::ShowPendingOffer(canvas);
        ASSERT_NE(world, nullptr);
        PlayDrawn(0.6f);
        Shoot(std::string(label) + "-world");
        world->RequestClose();
        PlayDrawn(0.2f);

        // The two cards one above the other, as the shop's offers block lists them.
        auto* column = UIBuilder::Place("Column", engine::ui::RectTransform::Require(canvas), {0.5f, 0.5f}, {}, {960, 1200});
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* object = engine::Resources::Instantiate(OfferItem::kTemplate);
            auto* rect = engine::ui::RectTransform::Require(object);
            rect->SetParent(column);
            rect->SetAnchoredPosition({0, i == 0 ? 300.0f : -300.0f});
            auto* card = object->GetComponent<OfferItem>();
            if (i == 0)
                card->Setup(OffersManager::GetTimedOffer());
            else
                card->Setup(OffersManager::GetWorldOffer());
        }
        PlayDrawn(0.6f);
        Shoot(std::string(label) + "-card");

        engine::World::Reset();
        engine::Presentation::Uninstall();
        engine::Display::Close();
        // The next size starts over on a fresh scene.
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace Tarvik::ScreenTests
