/*
 * Reads the shop's layout asset into plain structs, with a default for each value that is missing.
 * Load goes through the tabs, currency blocks, cards and gacha looks in turn, and a missing list
 * leaves its vector empty without stopping the rest.
 */
#include "screens/shop/ShopLayout.h"

#include "core/settings/AssetJson.h"

namespace Tarvik {

ShopLayout ShopLayout::Load(std::string_view path) {
    namespace J = AssetJson;
    ShopLayout layout;
    const J::Json* asset = J::LoadAsset(path);
    // Without the asset the caller still gets a usable layout: empty lists and the default card
    // size and spacing.
    if (!asset) return layout;
    if (const J::Json* tabs = J::ReadArray(*asset, "tabs", path))
        for (const auto& entry : *tabs) {
            ShopTab tab{J::ReadEnum(entry, "tabId", ShopTabId::Undefined, path), J::ReadString(entry, "tabName", "", path)};
            // A tab without a valid id could not be matched to a block, so it is dropped here; the
            // order of the others is kept.
            if (tab.tabId != ShopTabId::Undefined) layout.tabs.push_back(std::move(tab));
        }
    // Passes the number of tabs kept, not read, so a list whose entries were all dropped counts as
    // empty.
    J::RequireEntries(*asset, "tabs", layout.tabs.size(), path, "the shop shows no tabs");
    if (const J::Json* blocks = J::ReadArray(*asset, "currencyBlocks", path))
        for (const auto& entry : *blocks)
            layout.currencyBlocks.push_back({J::ReadEnum(entry, "tabId", ShopTabId::Undefined, path),
                                             J::ReadString(entry, "prefix", "", path), J::ReadString(entry, "title", "", path)});
    if (const J::Json* cards = J::ReadArray(*asset, "cards", path))
        for (const auto& entry : *cards)
            layout.cards.push_back({J::ReadString(entry, "template", "", path), J::ReadString(entry, "icon", "", path),
                                    J::ReadColor(entry, "color", {1, 1, 1, 1}, path)});
    // The struct's own values serve as fallbacks, so an absent width stays 420 and an absent
    // height 560.
    layout.cardSize = {J::ReadFloat(*asset, "cardWidth", layout.cardSize.x, path),
                       J::ReadFloat(*asset, "cardHeight", layout.cardSize.y, path)};
    layout.cardSpacing = J::ReadFloat(*asset, "cardSpacing", layout.cardSpacing, path);
    if (const J::Json* looks = J::ReadArray(*asset, "gachaLooks", path))
        for (const auto& entry : *looks) {
            GachaItem::VisualDescription look;
            // An entry without a readable rarity is kept and taken as Common.
            look.rarity = J::ReadEnum(entry, "rarity", QuogRarity::Common, path);
            look.borderColor = J::ReadColor(entry, "borderColor", {1, 1, 1, 1}, path);
            look.topColor = J::ReadColor(entry, "topColor", {1, 1, 1, 1}, path);
            look.bottomColor = J::ReadColor(entry, "bottomColor", {1, 1, 1, 1}, path);
            look.rarityTextColor = J::ReadColor(entry, "rarityTextColor", {0, 0, 0, 1}, path);
            look.sprite = J::ReadString(entry, "sprite", "", path);
            look.label = J::ReadString(entry, "label", "", path);
            look.completedStripesColor = J::ReadColor(entry, "completedStripesColor", {0, 0.6f, 0, 0.8f}, path);
            look.completedTextColor = J::ReadColor(entry, "completedTextColor", {1, 1, 1, 1}, path);
            layout.gachaLooks.push_back(std::move(look));
        }
    return layout;
}

const ShopTab* ShopLayout::FindTab(ShopTabId id) const {
    for (const ShopTab& tab : tabs)
        if (tab.tabId == id) return &tab;
    return nullptr;
}

} // namespace Tarvik
