/*
 * Turns SDL events and injected ones into the touch, button, wheel and mouse state that game code
 * reads during a frame. Both sources feed one queue, and polling applies it from the front until
 * it is empty, an event has to wait, or a frame break is reached. Whatever remains keeps its order
 * and is tried again at the next poll. The state is one shared object, which polling updates and
 * the getters only read, so answers stay the same between two polls unless a reset comes between.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/render/DebugGui.h"
#include "engine/render/Display.h"
#include "engine/render/internal/RenderBackend.h"

namespace engine {
namespace {

struct Event {
    enum class Kind { TouchBegin, TouchMove, TouchEnd, MouseMove, MouseButton, Wheel, System, FrameBreak };
    Kind kind;
    int id = 0;          // touch id, mouse button or SystemEvent
    Vector2 position;    // or wheel delta
    bool down = false;
};

// `held`, `mouse`, `fingers` and the queue carry over from poll to poll; `pressed`, `released` and
// `wheel` describe one frame and are cleared as each poll starts. `touches` stays in order of
// beginning because new ones are appended.
struct State {
    std::vector<Touch> touches;
    std::deque<Event> queue;
    Vector2 mouse;
    bool held[Input::kMouseButtons] = {};
    bool pressed[Input::kMouseButtons] = {};
    bool released[Input::kMouseButtons] = {};
    Vector2 wheel;
    std::map<SDL_FingerID, int> fingers; // SDL finger -> our touch id
};
State& S() {
    static State s;
    return s;
}

// The pointer goes into the vector, so it is good only until a touch is added or erased.
Touch* Find(int id) {
    for (Touch& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

// Applies one event unless it would change a touch or button twice in this frame: then it
// and everything after it wait for the next poll.
bool Apply(const Event& e) {
    State& s = S();
    switch (e.kind) {
    case Event::Kind::TouchBegin: {
        if (Touch* t = Find(e.id)) {
            if (t->phase != TouchPhase::Ended) return true; // already down: ignore the repeat
            return false;                                   // ended this frame: begin again next frame
        }
        // The start position is stored apart from the current one because later moves overwrite
        // only the latter.
        s.touches.push_back({e.id, e.position, {}, e.position, TouchPhase::Began});
        return true;
    }
    case Event::Kind::TouchMove: {
        Touch* t = Find(e.id);
        if (!t) return true;
        // A move cannot join the frame in which its touch began, or Began would be overwritten
        // before anyone saw it. A touch already in Moved accepts more moves: steps of 3 and 4
        // pixels in one frame add up to a delta of 7.
        if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended) return false;
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Moved;
        return true;
    }
    case Event::Kind::TouchEnd: {
        Touch* t = Find(e.id);
        if (!t) return true;
        // The end needs a frame of its own, so it waits behind Began and also behind Moved. After
        // waiting, the touch is Stationary at the next poll and the end applies.
        if (t->phase != TouchPhase::Stationary) return false;
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = TouchPhase::Ended;
        return true;
    }
    case Event::Kind::MouseMove:
        s.mouse = e.position;
        return true;
    case Event::Kind::MouseButton: {
        if (e.id < 0 || e.id >= Input::kMouseButtons) return true;
        const auto b = static_cast<size_t>(e.id);
        // One edge per button per frame: for a press and release queued together, the release
        // waits, so the press is seen in one frame and the release in the next.
        if (s.pressed[b] || s.released[b]) return false;
        // A repeated press, or a release with no press before it, raises no edge. This also
        // absorbs the release that follows a press kept by a debug window.
        if (s.held[b] == e.down) return true;
        s.held[b] = e.down;
        (e.down ? s.pressed : s.released)[b] = true;
        s.mouse = e.position;
        return true;
    }
    case Event::Kind::Wheel:
        s.wheel += e.position;
        return true;
    case Event::Kind::System:
        // System events run their callbacks from inside the poll, in queue order with pointer
        // events, so one queued behind a waiting touch is delivered in a later frame.
        switch (static_cast<SystemEvent>(e.id)) {
        case SystemEvent::Quit: Application::Quit(); break;
        case SystemEvent::FocusLost: World::Get().NotifyFocus(false); break;
        case SystemEvent::FocusGained: World::Get().NotifyFocus(true); break;
        case SystemEvent::Minimised: World::Get().NotifyPause(true); break;
        case SystemEvent::Restored: World::Get().NotifyPause(false); break;
        }
        return true;
    case Event::Kind::FrameBreak:
        return true; // Poll stops after it
    }
    return true;
}

// The mouse event goes in before its touch twin, so the button state is already updated when the
// touch changes. Moves are doubled even with no button down; the touch move then finds no touch 0
// and is dropped.
void Queue(Event e) {
    State& s = S();
    // The left button is also touch 0.
    if (e.kind == Event::Kind::MouseButton && e.id == 0) {
        s.queue.push_back(e);
        s.queue.push_back({e.down ? Event::Kind::TouchBegin : Event::Kind::TouchEnd, Input::kMouseTouchId, e.position});
        return;
    }
    if (e.kind == Event::Kind::MouseMove) {
        s.queue.push_back(e);
        s.queue.push_back({Event::Kind::TouchMove, Input::kMouseTouchId, e.position});
        return;
    }
    s.queue.push_back(e);
}

// SDL mouse coordinates are window points from the top-left.
Vector2 FromWindowPoint(int x, int y) {
    const float k = Display::pixelsPerPoint();
    // Scales points to pixels and flips y. With 2 pixels per point and a height of 1080, window
    // point (10, 100) becomes (20, 880).
    return {static_cast<float>(x) * k, static_cast<float>(Display::height()) - static_cast<float>(y) * k};
}

int FingerId(SDL_FingerID finger, bool create) {
    auto& map = S().fingers;
    if (auto it = map.find(finger); it != map.end()) return it->second;
    if (!create) return -1;
    // Counting starts at 1 because 0 is the mouse's touch. With ids 1 and 3 in use, a new finger
    // gets 2.
    int id = 1;
    while (std::any_of(map.begin(), map.end(), [id](const auto& p) { return p.second == id; })) ++id;
    map[finger] = id;
    return id;
}

void Translate(const SDL_Event& ev) {
    const float w = static_cast<float>(Display::width()), h = static_cast<float>(Display::height());
    switch (ev.type) {
    case SDL_QUIT:
        Input::InjectSystemEvent(SystemEvent::Quit);
        break;
    case SDL_WINDOWEVENT:
        switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: Input::InjectSystemEvent(SystemEvent::FocusGained); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Input::InjectSystemEvent(SystemEvent::FocusLost); break;
        case SDL_WINDOWEVENT_MINIMIZED: Input::InjectSystemEvent(SystemEvent::Minimised); break;
        case SDL_WINDOWEVENT_RESTORED: Input::InjectSystemEvent(SystemEvent::Restored); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: Display::RefreshSize(); break;
        default: break;
        }
        break;
    case SDL_MOUSEMOTION:
        // SDL also synthesises mouse events from touches; they are skipped here and for buttons,
        // or one finger would act as two touches.
        if (ev.motion.which != SDL_TOUCH_MOUSEID) Queue({Event::Kind::MouseMove, 0, FromWindowPoint(ev.motion.x, ev.motion.y)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;
        const int button = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1
                         : ev.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (button < 0) break;
        // A press on a debug window belongs to it, but a release always goes through.
        const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
        // The debug windows are asked in window points, so the raw SDL coordinates are passed, not
        // the converted ones.
        if (down && render_internal::DebugGuiWantsPointerAt(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y))) break;
        Queue({Event::Kind::MouseButton, button, FromWindowPoint(ev.button.x, ev.button.y), down});
        break;
    }
    case SDL_MOUSEWHEEL: {
        // SDL counts notches; a notch of 1 would move a zoom or a scroll view by next to nothing.
        const float k = (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f) * Input::kWheelNotch;
        if (!DebugGui::WantsPointer()) Queue({Event::Kind::Wheel, 0, Vector2{ev.wheel.preciseX, ev.wheel.preciseY} * k});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL finger coordinates are fractions of the window with y down: y = 0.25 at a height of
        // 1000 gives 750.
        const Vector2 p{ev.tfinger.x * w, (1 - ev.tfinger.y) * h};
        // A touch that begins on a debug window is its own for good: its moves and its end
        // find no touch of ours.
        const float k = Display::pixelsPerPoint();
        if (ev.type == SDL_FINGERDOWN && render_internal::DebugGuiWantsPointerAt(ev.tfinger.x * w / k, ev.tfinger.y * h / k)) break;
        const int id = FingerId(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
        if (id < 0) break;
        // The id is freed at once, though its end may still be queued. A new finger reusing it is
        // queued later, and its begin waits until the ended touch is gone.
        if (ev.type == SDL_FINGERUP) S().fingers.erase(ev.tfinger.fingerId);
        const auto kind = ev.type == SDL_FINGERDOWN ? Event::Kind::TouchBegin
                        : ev.type == SDL_FINGERUP   ? Event::Kind::TouchEnd
                                                    : Event::Kind::TouchMove;
        Queue({kind, id, p});
        break;
    }
    default:
        break;
    }
}
} // namespace

void Input::Poll() {
    State& s = S();
    // Ended touches must go before the phases are reset, or they would turn Stationary and stay.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::fill(std::begin(s.pressed), std::end(s.pressed), false);
    std::fill(std::begin(s.released), std::end(s.released), false);
    s.wheel = {};

    // Without SDL's event system, injected events still apply below.
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            render_internal::DebugGuiProcessEvent(ev);
            Translate(ev);
        }
    }
    // An event leaves the queue only after it has applied; one that must wait stays at the front
    // and holds back all behind it.
    while (!s.queue.empty() && Apply(s.queue.front())) {
        const bool frameBreak = s.queue.front().kind == Event::Kind::FrameBreak;
        s.queue.pop_front();
        if (frameBreak) break;
    }
}

void Input::Reset() {
    State& s = S();
    s = State{};
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// An index outside the list throws std::out_of_range; a negative one becomes huge in the cast and
// throws too. The reference is good until the next poll or reset.
const Touch& Input::GetTouch(int index) { return S().touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::touches() { return S().touches; }
Vector2 Input::mousePosition() { return S().mouse; }

bool Input::GetMouseButton(int b) { return b >= 0 && b < kMouseButtons && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kMouseButtons && S().pressed[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && S().released[b]; }
Vector2 Input::mouseScrollDelta() { return S().wheel; }

void Input::InjectTouchBegin(int id, Vector2 p) { Queue({Event::Kind::TouchBegin, id, p}); }
void Input::InjectTouchMove(int id, Vector2 p) { Queue({Event::Kind::TouchMove, id, p}); }
void Input::InjectTouchEnd(int id, Vector2 p) { Queue({Event::Kind::TouchEnd, id, p}); }

// With 4 steps: poll 1 begins, polls 2 to 5 move once each, poll 6 ends.
void Input::InjectDrag(int id, Vector2 from, Vector2 to, int steps) {
    steps = std::max(1, steps);
    InjectTouchBegin(id, from);
    // Moves of one frame merge, so each step ends its frame.
    for (int i = 1; i <= steps; ++i) {
        InjectTouchMove(id, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        S().queue.push_back({Event::Kind::FrameBreak, 0, {}, false});
    }
    InjectTouchEnd(id, to);
}

void Input::InjectMouseMove(Vector2 p) { Queue({Event::Kind::MouseMove, 0, p}); }
void Input::InjectMouseButton(int button, bool down, Vector2 p) { Queue({Event::Kind::MouseButton, button, p, down}); }
void Input::InjectWheel(Vector2 delta) { Queue({Event::Kind::Wheel, 0, delta}); }
void Input::InjectSystemEvent(SystemEvent event) { Queue({Event::Kind::System, static_cast<int>(event), {}}); }

} // namespace engine
