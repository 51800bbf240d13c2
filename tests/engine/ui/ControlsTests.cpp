#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace uitest {

class ControlsTest : public UiTest {
protected:
    Canvas* canvas = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    static void Frame() { World::Get().Frame(1.0f / 60); }
};

class ScrollRectTest : public ControlsTest {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> changes;
    Subscription changed;

    void SetUp() override {
        ControlsTest::SetUp();
        Image* view = MakeImage("view", canvas->rectTransform(), {0, 0, 400, 400});
        view->gameObject()->AddComponent<RectMask>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        content = RectTransform::Create("content", view->rectTransform());
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000}); // a list five views long, its top at the view's top
        scroll->SetContent(content);
        changed = scroll->onValueChanged().AddListener([this](Vector2 v) { changes.push_back(v); });
        Frame();
    }
    // One drag step per frame, as the platform delivers them.
    void DragThrough(std::initializer_list<float> ys) {
        bool first = true;
        for (float y : ys) {
            if (first) Press({200, y});
            else Move({200, y});
            first = false;
            Frame();
        }
    }
};

TEST_F(ScrollRectTest, DragMovesContentThenItCoastsAndSlowsDown) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
    DragThrough({100, 150, 200, 250, 300});
    // The drag began at 150 (past the threshold): the content followed the next 150 units.
    EXPECT_NEAR(content->anchoredPosition().y, 150, 0.01f);
    Release({200, 300});
    EXPECT_GT(scroll->velocity().y, 1000); // three frames at 3000 units per second, smoothed
    EXPECT_FALSE(changes.empty());

    float lastY = content->anchoredPosition().y;
    float lastSpeed = scroll->velocity().y;
    for (int i = 0; i < 30; ++i) {
        Frame();
        EXPECT_GT(content->anchoredPosition().y, lastY) << i; // still coasting up
        EXPECT_LT(scroll->velocity().y, lastSpeed) << i;     // ever slower
        lastY = content->anchoredPosition().y;
        lastSpeed = scroll->velocity().y;
    }
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(scroll->velocity(), (Vector2{}));
    EXPECT_LE(content->anchoredPosition().y, 1600.01f); // never left past its bottom edge at rest
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - content->anchoredPosition().y / 1600, 1e-3f);
}

TEST_F(ScrollRectTest, PullingPastTheEdgeResistsAndSpringsBack) {
    DragThrough({300, 280, 180, 80});
    // 200 units of pull past the top edge show as less.
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200);
    Release({200, 80});
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    // Clamped movement never leaves the edges.
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    DragThrough({300, 280, 180, 80});
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
    Release({200, 80});

    // Normalised positions and the wheel.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 1600, 0.01f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 0.01f);
    EventSystem::Process({{PointerSample::kMouseId, {200, 200}, PointerPhase::Hover, {0, 30}}});
    EXPECT_NEAR(content->anchoredPosition().y, 770, 0.01f); // wheel up shows what is above
}

TEST_F(ScrollRectTest, ATouchStopsTheCoasting) {
    DragThrough({100, 150, 200, 250, 300});
    Release({200, 300});
    Frame();
    EXPECT_GT(scroll->velocity().y, 0);
    Press({200, 200});
    EXPECT_EQ(scroll->velocity(), (Vector2{}));
}

TEST_F(ControlsTest, SliderTakesItsValueFromThePointer) {
    Image* track = MakeImage("track", canvas->rectTransform(), {0, 0, 1000, 40});
    Slider* slider = track->gameObject()->AddComponent<Slider>();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    RectTransform* fill = RectTransform::Create("fill", track->rectTransform());
    RectTransform* handleArea = RectTransform::Create("handleArea", track->rectTransform());
    handleArea->SetAnchors({0, 0}, {1, 1});
    handleArea->SetSizeDelta({0, 0});
    Image* handle = MakeImage("handle", handleArea, {0, 0, 20, 40});
    handle->rectTransform()->SetPivot({0.5f, 0.5f});
    handle->rectTransform()->SetAnchoredPosition({0, 0});
    handle->rectTransform()->SetSizeDelta({20, 0}); // the slider stretches it over the track's height
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle->rectTransform());
    std::vector<float> values;
    Subscription c = slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });

    Press({240, 20});   // 2.4 rounds to 2
    Move({260, 20});    // 2.6: past the threshold, dragging
    Move({730, 20});    // 7.3
    Move({1500, 20});   // clamped to the end
    Move({730, 20});
    Release({730, 20});
    EXPECT_EQ(values, (std::vector<float>{2, 3, 7, 10, 7}));
    EXPECT_EQ(fill->anchorMax(), (Vector2{0.7f, 1}));
    ExpectRect(handle->rectTransform()->canvasRect(), {690, 0, 20, 40});

    // Grabbing the handle off-centre does not make it jump.
    values.clear();
    Press({706, 20});
    Move({806, 20});
    Release({806, 20});
    EXPECT_EQ(values, (std::vector<float>{8}));

    slider->SetDirection(Slider::Direction::RightToLeft);
    Press({240, 30});
    Release({240, 30});
    EXPECT_EQ(slider->value(), 8); // 1 - 0.24 of the way
    EXPECT_NEAR(fill->anchorMin().x, 0.2f, 1e-6f);
    EXPECT_EQ(fill->anchorMax(), (Vector2{1, 1}));

    slider->SetInteractable(false);
    Press({900, 20});
    Release({900, 20});
    EXPECT_EQ(slider->value(), 8);
}

} // namespace uitest
