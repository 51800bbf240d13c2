/*
 * Keeps one builder per shop tab in a single map shared by all callers.
 */
#include "screens/shop/ShopBlocks.h"

#include <map>

namespace Tarvik {
namespace {
std::map<ShopTabId, ShopBlock>& Blocks() {
    // Created on first use, so registering during static initialisation works too.
    static std::map<ShopTabId, ShopBlock> blocks;
    return blocks;
}
} // namespace

void ShopBlocks::Register(ShopTabId tab, ShopBlock block) { Blocks()[tab] = std::move(block); }

void ShopBlocks::Unregister(ShopTabId tab) { Blocks().erase(tab); }

const ShopBlock* ShopBlocks::Find(ShopTabId tab) {
    const auto it = Blocks().find(tab);
    // An entry with an empty builder counts as missing.
    return it == Blocks().end() || !it->second.build ? nullptr : &it->second;
}

} // namespace Tarvik
