/*
 * Gives the UI tests a fixture, recording fakes and input helpers. UiTest clears the engine's
 * global state around each test, and its static helpers build canvases, rectangles and images in a
 * lower-left layout whose offsets simply add up. Drawing results come back through
 * RecordingPainter as a list of PaintCall records, read as a sequence with Order or singly with
 * Find. Input goes the other way: Press, Move and Release pass single pointer events to
 * EventSystem, and RecordingHandler components log what arrives.
 */
#pragma once
// Shared set-up for the UI tests: a clean world and screen, a painter that records its
// calls, a handler that records the events it receives, and pointer shorthands.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiMetrics.h"
#include "engine/ui/UiRenderer.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

// One record type serves all kinds of call, with the fields a call does not use left empty or
// zero. RecordingPainter fills it by position from brace lists, so the order of these members must
// match them.
struct PaintCall {
    enum Kind { Fill, Image, Text, PushClip, PopClip } kind;
    std::string what; // sprite path or text
    Rect rect;
    Color color;
    ImageFill fill;
    float rotation = 0;
    TextStyle style;
};

class RecordingPainter : public Painter {
public:
    std::vector<PaintCall> calls;

    void FillRect(const Rect& r, const Color& c) override { calls.push_back({PaintCall::Fill, "", r, c, {}, 0, {}}); }
    // The trailing Vector2 is not recorded, so a test cannot check it through this painter.
    void DrawImage(const std::string& sprite, const Rect& r, const Color& c, const ImageFill& fill, float rotation,
                   Vector2) override {
        calls.push_back({PaintCall::Image, sprite, r, c, fill, rotation, {}});
    }
    void DrawText(const std::string& text, const Rect& r, const TextStyle& style) override {
        // The text's colour is stored in color as well as in style, so colour checks read the same
        // for images and labels.
        calls.push_back({PaintCall::Text, text, r, style.color, {}, 0, style});
    }
    void PushClip(const Rect& r) override { calls.push_back({PaintCall::PushClip, "", r, {}, {}, 0, {}}); }
    void PopClip() override { calls.push_back({PaintCall::PopClip, "", {}, {}, {}, 0, {}}); }

    // The sprite paths (or "fill" / text) in drawing order.
    std::vector<std::string> Order() const {
        // Clips appear as push and pop, which lets a test see which drawings fall between them.
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c.kind == PaintCall::Fill) out.push_back("fill");
            else if (c.kind == PaintCall::Image || c.kind == PaintCall::Text) out.push_back(c.what);
            else if (c.kind == PaintCall::PushClip) out.push_back("push");
            else out.push_back("pop");
        }
        return out;
    }
    // Gives the first match or null. Fills and clips are recorded without a name and labels under
    // their full text. The pointer leads into calls, so it is invalid after a clear or a further
    // recorded call; look it up again after each Draw.
    const PaintCall* Find(const std::string& what) const {
        for (const auto& c : calls)
            if (c.what == what) return &c;
        return nullptr;
    }
};

// Appends "<object>:<event>" for every pointer event it receives.
class RecordingHandler : public Component,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IPointerClickHandler,
                         public IPointerEnterHandler,
                         public IPointerExitHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IDropHandler,
                         public IScrollHandler {
public:
    // The log belongs to the caller and must outlive the component. Handlers on several objects
    // can share one log, which then shows the order of events across them.
    explicit RecordingHandler(std::vector<std::string>* log) : m_log(log) {}
    // Copies of the event data for this handler alone, in the same order as its lines in the
    // shared log.
    std::vector<PointerEventData> received;

    void OnPointerDown(const PointerEventData& d) override { Add("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Add("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Add("click", d); }
    void OnPointerEnter(const PointerEventData& d) override { Add("enter", d); }
    void OnPointerExit(const PointerEventData& d) override { Add("exit", d); }
    void OnBeginDrag(const PointerEventData& d) override { Add("beginDrag", d); }
    void OnDrag(const PointerEventData& d) override { Add("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Add("endDrag", d); }
    void OnDrop(const PointerEventData& d) override { Add("drop", d); }
    void OnScroll(const PointerEventData& d) override { Add("scroll", d); }

private:
    void Add(const char* what, const PointerEventData& d) {
        m_log->push_back(name() + ":" + what);
        received.push_back(d);
    }
    std::vector<std::string>* m_log;
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    // World, screen, event, layout and metrics state is global. It is cleared before a test so
    // that leftovers from elsewhere do not matter, and after it so that none are passed on.
    static void ResetAll() {
        World::Reset();
        Screen::Reset();
        EventSystem::Reset();
        LayoutRebuilder::Reset();
        UiMetrics::Install(nullptr);
    }

    static Canvas* MakeCanvas(int sortOrder = 0, std::string name = "Canvas") {
        Canvas* c = GameObject::Create(std::move(name))->AddComponent<Canvas>();
        c->SetSortOrder(sortOrder);
        return c;
    }
    // A point-anchored rect at the parent's lower-left corner, pivot at its own lower-left.
    static RectTransform* MakeRect(const std::string& name, RectTransform* parent, Rect r) {
        RectTransform* rt = RectTransform::Create(name, parent);
        // With both anchors on one point the size delta is the size itself, and with the pivot at
        // zero the anchored position is the lower-left corner measured from the parent's. A rect
        // at {200, 200} under a parent at {100, 100} thus starts at {300, 300}.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(r.min());
        rt->SetSizeDelta(r.size());
        return rt;
    }
    static Image* MakeImage(const std::string& name, RectTransform* parent, Rect r, std::string sprite = "") {
        Image* img = MakeRect(name, parent, r)->gameObject()->AddComponent<Image>();
        // Without a sprite the node's name stands in as the sprite path, and that is what Order
        // and Find then report.
        img->SetSprite(sprite.empty() ? name : sprite);
        return img;
    }

    // Each call is a complete Process step with one pointer, so pointers with different ids act
    // one after the other, not within the same step.
    static void Send(int id, Vector2 pos, PointerPhase phase) { EventSystem::Process({{id, pos, phase, {}}}); }
    static void Press(Vector2 pos, int id = 0) { Send(id, pos, PointerPhase::Began); }
    static void Move(Vector2 pos, int id = 0) { Send(id, pos, PointerPhase::Moved); }
    static void Release(Vector2 pos, int id = 0) { Send(id, pos, PointerPhase::Ended); }
};

// The four checks do not stop at the first mismatch, so a failure shows every side that is off.
// The tolerance absorbs float error from scaling.
inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

} // namespace uitest
