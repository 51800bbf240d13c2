/*
 * Opens modal popups under a parent and closes them by button or by a press outside the panel.
 * Start wires the buttons, while Update polls the pointer for the outside press; both lead through
 * RequestClose to the virtual CloseOrOkClicked and, by default, to Close. The closing flag set
 * there is what the other paths check before acting. Stacking order comes from comparing draw
 * positions in the hierarchy.
 */
#include "ui/popups/SimplePopup.h"

#include <algorithm>
#include <vector>

#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace Tarvik {
namespace {
// Where the primary pointer (the mouse's left button, else the first touch) went down this
// frame, if it did.
bool PrimaryPressThisFrame(engine::Vector2& at) {
    // The mouse is asked first, and `at` is written only when the result is true.
    if (engine::Input::GetMouseButtonDown(0)) {
        at = engine::Input::mousePosition();
        return true;
    }
    if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        at = engine::Input::GetTouch(0).position;
        return true;
    }
    return false;
}

// The draw position of an object: its root canvas's place among the drawn canvases, then
// the sibling indices down from the root (children draw after their parents).
std::vector<int> DrawKey(const engine::GameObject* object) {
    // The key is gathered from the object upwards and reversed at the end. An object at index 0
    // under a parent at index 2, on the second drawn canvas, gets {1, 2, 0}.
    std::vector<int> key;
    const engine::Transform* t = &object->transform();
    for (; t->parent(); t = t->parent()) key.push_back(t->GetSiblingIndex());
    const auto canvases = engine::ui::Canvas::SortedCanvases();
    const auto* canvas = t->gameObject()->GetComponent<engine::ui::Canvas>();
    const auto it = std::find(canvases.begin(), canvases.end(), canvas);
    // A root without a drawn canvas gets -1 and so sorts below everything on a drawn one.
    key.push_back(it == canvases.end() ? -1 : static_cast<int>(it - canvases.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}
} // namespace

engine::GameObject* SimplePopup::Instantiate(std::string_view path, engine::GameObject* parent) {
    // Checked before anything is created, so a failed call leaves no parentless popup behind.
    if (!parent) {
        U::LogError("The popup " + std::string(path) + " has no parent to open under");
        return nullptr;
    }
    engine::GameObject* popup = engine::Resources::Instantiate(path);
    if (!popup) return nullptr;
    auto* rect = engine::ui::RectTransform::Require(popup);
    rect->SetParent(engine::ui::RectTransform::Require(parent));
    // Set after the parenting, because anchors and offsets are relative to the parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    // The last sibling draws over the others, so a new popup covers those already open under the
    // same parent.
    rect->transform().SetAsLastSibling();
    return popup;
}

void SimplePopup::Start() {
    // Update ignores presses in this frame, so the press that opened the popup does not count as
    // one outside it.
    m_startFrame = engine::Time::frameCount();
    if (!m_area) U::LogError("The popup " + gameObject()->name() + " has no area: a press outside it cannot close it");
    if (engine::ui::Button* button = m_closeButton.Get())
        m_closeClick = button->onClick().AddListener([this] { RequestClose(); });
    if (engine::ui::Button* button = m_okButton.Get())
        m_okClick = button->onClick().AddListener([this] { RequestClose(); });
}

void SimplePopup::Update() {
    if (isClosing() || engine::Time::frameCount() == m_startFrame) return;
    engine::Vector2 at;
    if (!PrimaryPressThisFrame(at)) return;
    const engine::ui::RectTransform* panel = m_area.Get();
    if (!panel || !IsTopmostOpenPopup()) return;
    if (!panel->ContainsScreenPoint(at)) RequestClose();
}

void SimplePopup::CloseOrOkClicked() { Close(); }

// Handlers that close the popup should call this rather than CloseOrOkClicked, which has no guard
// of its own and would repeat an override's work.
void SimplePopup::RequestClose() {
    if (isClosing()) return;
    CloseOrOkClicked();
}

void SimplePopup::Close(float delaySeconds) {
    if (isClosing()) return;
    // Set before the destruction because a delayed one leaves the object alive: with a delay of
    // 0.5 seconds, further clicks and presses in that time find the popup closing and do nothing.
    m_closing = true;
    if (delaySeconds > 0)
        engine::Destroy(gameObject(), delaySeconds);
    else
        engine::Destroy(gameObject());
}

// The second test covers an object whose destruction was started by something other than Close.
bool SimplePopup::isClosing() const { return m_closing || gameObject()->IsBeingDestroyed(); }

// After the start this leaves the outside press as the remaining built-in way to close, since that
// is polled in Update and needs no handler.
void SimplePopup::RemoveAllListeners() {
    if (engine::ui::Button* button = m_okButton.Get()) button->onClick().RemoveAllListeners();
    if (engine::ui::Button* button = m_closeButton.Get()) button->onClick().RemoveAllListeners();
}

bool SimplePopup::IsDrawnAbove(const SimplePopup& other) const {
    // Keys compare element by element and a shorter key that begins a longer one is smaller, so
    // {0, 1} lies below {0, 1, 3}: a parent is below its child.
    return DrawKey(other.gameObject()) < DrawKey(gameObject());
}

bool SimplePopup::IsTopmostOpenPopup() const {
    for (SimplePopup* other : All())
        if (other != this && other->isActiveAndEnabled() && !other->isClosing() && other->IsDrawnAbove(*this))
            return false;
    return true;
}

} // namespace Tarvik
