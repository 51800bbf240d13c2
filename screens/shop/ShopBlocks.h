#pragma once
// The shop's content blocks by tab. Each tab's block comes from the builder registered for
// it, so a block that lives in another folder plugs into the strip from there:
//
//   ShopBlocks::Register(ShopTabId::PiggyBank, {[] { return Resources::Instantiate("Shop/PiggyBlock"); },
//                                               [] { return PiggyBankController::IsActive(); }});
//
// The strip asks `isShown` (none: always shown) when it is built and then calls `build`,
// which answers the block's root object (with a rectangle); the strip parents it and sizes
// it to one page of the strip. A tab without a builder is left out of the strip.
#include <functional>

#include "core/catalogues/ShopTabId.h"

namespace engine {
class GameObject;
}

namespace Tarvik {

struct ShopBlock {
    std::function<engine::GameObject*()> build;
    std::function<bool()> isShown;
};

class ShopBlocks {
public:
    // Replaces what the tab had.
    static void Register(ShopTabId tab, ShopBlock block);
    static void Unregister(ShopTabId tab);
    // Null when the tab has no builder.
    static const ShopBlock* Find(ShopTabId tab);
};

} // namespace Tarvik
