#pragma once
// The component a carousel card carries to hear the carousel: its place, once added, and the
// end of an animation that left it selected in the centre.
#include "engine/core/Component.h"

namespace Tarvik {

class Carousel;

class CarouselItem : public engine::Component {
public:
    int index = 0;

    virtual void OnAddedToCarousel(Carousel& carousel) = 0;
    virtual void OnAnimationFinishedSelected() = 0;
};

} // namespace Tarvik
