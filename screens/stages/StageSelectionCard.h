#pragma once
// One world of the stage carousel: its name and icon, the trophy bar with the trophy road's
// rewards along it, and a locked look for the worlds still to reach.
#include <string>

#include "core/catalogues/TrophyRoadMilestone.h"
#include "core/catalogues/WorldID.h"
#include "core/economy/CurrencyType.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "ui/carousel/CarouselItem.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace engine::ui

namespace Tarvik {

// A coloured segment of a card's trophy road.
class StageSelectionChunk : public engine::Component {
public:
    engine::Ref<engine::ui::Image> m_body;
    void SetChunkColor(engine::Color color);
};

// The reward icon on a segment; its animator shows the claiming and claimed looks.
class StageRewardMilestone : public engine::Component {
public:
    static constexpr const char* kClaiming = "claiming";
    static constexpr const char* kClaimed = "claimed";

    engine::Ref<engine::ui::Image> m_currencySprite;
    engine::Ref<engine::Animator> m_animator;
    void Setup(CurrencyType currency);
    // Does nothing without an animator.
    void SetState(bool claiming, bool claimed);
};

class StageSelectionCard : public CarouselItem {
public:
    static constexpr const char* kBounceTrigger = "StageIconBounce";
    // Fired by the bounce: the card's animation takes the locked look off.
    static constexpr const char* kUnlockEvent = "UnLock";

    struct Elements {
        engine::Ref<engine::ui::Slider> progressBar;
        engine::Ref<engine::ui::Text> progressText;
        engine::Ref<engine::ui::Text> stageTitleText;
        std::string progressMilestoneTemplate; // a StageSelectionChunk
        std::string stageRewardTemplate;       // a StageRewardMilestone
        engine::Ref<engine::ui::RectTransform> backPlate;
        engine::Ref<engine::ui::RectTransform> rewardsContainer;
    };

    // Remembers the bar's width.
    void SetElements(Elements elements);
    const Elements& elements() const { return m_elements; }

    void OnAddedToCarousel(Carousel& carousel) override;
    void OnAnimationFinishedSelected() override;

    void CreateMilestone(const TrophyRoadMilestone& milestone, float maxTrophies);
    void Lock();
    void UnLock();

    WorldID worldId() const { return m_worldId; }
    bool locked() const { return m_locked; }
    // current / complete, and 0 when there is nothing to complete.
    static float ProgressFraction(int current, int complete);

private:
    Elements m_elements;
    float m_progressBarWidth = 0;
    WorldID m_worldId = WorldID::Undefined;
    bool m_locked = false;
};

} // namespace Tarvik
