// A look at the shop, drawn headless and saved to /work/shots/shopscreen/ (or $SHOP_SHOTS):
// shop-<size>-<tab>.png for every tab, -bought (a confirmed purchase with its popup),
// -cancelled (a cancelled one), -gacha-roll (the unlock a roll shows), -nomoney (the instant
// buy popup) and -nomoney-largest (only the covering pack exists), on a portrait phone and
// a landscape window. In a window (run under Xvfb: SHOP_WINDOW=1) the store's own Buy /
// Cancel dialog is shot too, as -ask.
// Run by hand: screens_tests --gtest_also_run_disabled_tests --gtest_filter='*ShopScreenshot*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "ShopScreenTestSupport.h"
#include "engine/core/Random.h"
#include "engine/render/Display.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RichText.h"
#include "screens/shop/GachaBlock.h"
#include "screens/shop/ShopItem.h"
#include "screens/stages/StageSelectScene.h"
#include "ui/UIBuilder.h"
#include "ui/popups/SimplePopup.h"
#include "ui/popups/SimpleTextPopup.h"

namespace Tarvik::ScreenTests {
namespace {

// Drives the real shop screen through a fixed scenario and saves a picture after each step, once
// per window size. Every size starts from an empty world and its own display, boots the store,
// opens the shop and then acts on the same tab controller and balances, so later shots depend on
// the purchases made before them. Time moves only through PlayDrawn, which must run between an
// action and its shot for the change to be drawn. Little is asserted beyond the display opening,
// the icons loading and the files being saved.
class ShopScreenshotTest : public ShopScreenTest {};

// Runs whole frames at a fixed 60 per second, each one updated, rendered and presented, so 0.5 s
// is 30 frames whatever the real speed. The count is cut down to an integer, and anything under
// 1/60 s draws nothing.
void PlayDrawn(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        engine::Presentation::Update(1.0f / 60.0f);
        engine::RenderSystem::RenderFrame();
        engine::Display::Present();
    }
}

void RegisterTextIcons() {
    const auto* asset = engine::Resources::LoadJson("Settings/TextIcons");
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_NE(asset, nullptr);
    for (const auto& icon : (*asset)["icons"]) engine::TextIcons::Register(icon["index"].get<int>(), icon["sprite"].get<std::string>());
}

std::string ShotDir() {
    const char* dir = std::getenv("SHOP_SHOTS");
    // A variable that is set but empty counts as unset. The directory is created on demand, and
    // one that already exists is fine.
    const std::string path = dir && *dir ? dir : "/work/shots/shopscreen";
    std::filesystem::create_directories(path);
    return path;
}

// EXPECT rather than ASSERT, so one failed save fails the test but the remaining shots are still
// taken.
void Shoot(const std::string& name) { EXPECT_TRUE(engine::Display::SaveScreenshot(ShotDir() + "/shop-" + name + ".png")); }

void CloseAllPopups() {
    // Closes every popup found, then plays six frames before the next step begins.
    for (auto* popup : engine::World::Get().FindObjectsOfType<SimplePopup>()) popup->Close();
    PlayDrawn(0.1f);
}

ShopItem* CardOf(const std::string& gameItemId) {
    for (ShopItem* item : engine::World::Get().FindObjectsOfType<ShopItem>())
        if (item->itemData() && item->itemData()->gameItemId() == gameItemId) return item;
    return nullptr;
}

TEST_F(ShopScreenshotTest, DISABLED_TabsCardsPurchasesAndGacha) {
    const bool window = std::getenv("SHOP_WINDOW") != nullptr;
    for (const auto& [width, height, label] : {std::tuple{540, 960, "portrait"}, std::tuple{1280, 720, "landscape"}}) {
        engine::World::Reset();
        engine::Prefs::DeleteAll(); // the fresh store numbers its transactions from the start again
        engine::DisplayOptions options;
        options.headless = !window;
        options.width = width;
        options.height = height;
        ASSERT_TRUE(engine::Display::Open(options));
        engine::Presentation::Install();
        RegisterTextIcons();
        StageSelectScene::RegisterTemplates();
        engine::ui::Screen::SetSize(width, height);
        BootStore();
        Store().SetAskInWindow(window);
        // The popup canvas is looked up when a popup is spawned, not here, so this can be set
        // before the shop is opened.
        ShopManager::s_spawnPopup = [](const std::string& title, const std::string& text) {
            SimpleTextPopup::Create(title, text, engine::World::Get().Find(UIBuilder::kPopupCanvasName));
        };
        SetBalance(CurrencyType::Soft, 120);
        SetBalance(CurrencyType::Hard, 15);
        SetBalance(CurrencyType::QuogPoints, 160);
        const std::string size(label);
        TabController* tabs = Open(ShopTabId::SoftCurrency);
        PlayDrawn(0.5f);
        for (ShopTabId tab : tabs->presentTabs()) {
            tabs->ChooseTab(tab, true);
            PlayDrawn(0.6f);
            Shoot(size + "-" + engine::EnumName(tab));
        }

        tabs->ChooseTab(ShopTabId::SoftCurrency, false);
        PlayDrawn(0.2f);
        if (window) {
            // Ask stays the default for the rest of this pass, so the second purchase below waits
            // for Answer too.
            Store().SetDefaultOutcome(engine::StoreOutcome::Ask);
            CardOf("soft_pack_2")->OnBuyButtonClick();
            PlayDrawn(0.3f);
            Shoot(size + "-ask");
            Store().Answer(true);
        } else {
            // Without a window the outcome is decided by product id, and it has to be set before
            // the click that starts the purchase.
            Store().SetOutcome("quogs.soft.medium", engine::StoreOutcome::Succeed);
            CardOf("soft_pack_2")->OnBuyButtonClick();
        }
        PlayDrawn(0.4f);
        Shoot(size + "-bought");
        CloseAllPopups();
        if (window) {
            CardOf("soft_pack_1")->OnBuyButtonClick();
            PlayDrawn(0.3f);
            Store().Answer(false);
        } else {
            Store().SetOutcome("quogs.soft.small", engine::StoreOutcome::Cancel);
            CardOf("soft_pack_1")->OnBuyButtonClick();
        }
        PlayDrawn(0.4f);
        Shoot(size + "-cancelled");
        CloseAllPopups();

        tabs->ChooseTab(ShopTabId::QuogGacha, false);
        PlayDrawn(0.2f);
        // Seeded right before the roll, so random numbers drawn earlier don't change its result.
        engine::Random::Seed(7);
        One<GachaBlock>()->ItemOf(QuogRarity::Rare)->OnPurchaseButtonPressed();
        PlayDrawn(0.6f);
        Shoot(size + "-gacha-roll");
        CloseAllPopups();
        PlayDrawn(0.3f);
        Shoot(size + "-gacha-after");

        // The amount has to exceed the Soft balance at this point: the 120 set above plus what the
        // bought pack added.
        Bank().TryToSpend(CurrencyType::Soft, 2000, "test", "free");
        PlayDrawn(0.4f);
        Shoot(size + "-nomoney");
        CloseAllPopups();
        Bank().TryToSpend(CurrencyType::Soft, 4000, "test", "free");
        PlayDrawn(0.4f);
        Shoot(size + "-nomoney-largest");
        CloseAllPopups();

        // Taken down in reverse of the setup, so the next size can open a display of its own.
        engine::World::Reset();
        engine::Presentation::Uninstall();
        engine::Display::Close();
    }
}

} // namespace
} // namespace Tarvik::ScreenTests
