// A look at the offer screens, drawn in a window when there is a display and offscreen
// otherwise, saved under $QUOGS_SHOTS_DIR (default /tmp) with $QUOGS_SHOTS_PREFIX (default "offers-"):
// offers-<size>-timed.png (the timed offer's popup), -world (the world offer's popup) and
// -shop (the shop opened on its offers block with both cards), on a portrait phone frame and
// a landscape window.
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
    const char* prefix = std::getenv("QUOGS_SHOTS_PREFIX");
    EXPECT_TRUE(engine::Display::SaveScreenshot(std::string(dir ? dir : "/tmp") + "/" + (prefix ? prefix : "offers-") + name + ".png"));
}

class OfferScreenshotTest : public OfferScreenTest {};

TEST_F(OfferScreenshotTest, DISABLED_PopupsAndShop) {
    for (const auto& [width, height, label] : {std::tuple{540, 960, "portrait"}, std::tuple{1280, 720, "landscape"}}) {
        engine::DisplayOptions options;
        // In a window when there is a display (an Xvfb run), else offscreen.
        options.headless = std::getenv("DISPLAY") == nullptr;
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

        // The shop opened on its offers: the two cards of the offers block.
        engine::World::Get().Destroy(canvas);
        Open(ShopTabId::Offers);
        PlayDrawn(0.6f);
        Shoot(std::string(label) + "-shop");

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
