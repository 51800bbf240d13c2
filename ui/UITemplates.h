#pragma once
// Registers the UI toolkit's object templates: the simple popups, the gain text, the tab
// bar's tabs, the carousel's card slot, the attention badge and the rarity stars.
namespace Tarvik {

class UITemplates {
public:
    static constexpr const char* kCarouselItemHolder = "UI/Carousel/ItemHolder";

    // Safe to call again.
    static void RegisterAll();
};

} // namespace Tarvik
