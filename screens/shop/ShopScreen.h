#pragma once
// Builds "ShopScene" (the balances and the way back on top, the tab bar, the strip of
// blocks, the restore button, the popup canvas) and registers the shop's templates: the
// currency blocks and their product cards, the gacha block, and the not-enough-currency
// popup every screen opens when a spend fails. The shop's own blocks register in ShopBlocks
// like any other.
namespace Tarvik {

class TabController;

class ShopScreen {
public:
    static constexpr const char* kSceneName = "ShopScene";
    static constexpr const char* kColumnTemplate = "Shop/Cards/Column";
    static constexpr const char* kGachaItemTemplate = "Shop/Gacha/Item";

    // Safe to call again.
    static void RegisterTemplates();
    static void RegisterScene();
    // The shop in the scene being built; its strip.
    static TabController* Build();
};

} // namespace Tarvik
