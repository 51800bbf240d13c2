#pragma once
// The rectangle of a UI object, placed against its parent's rectangle by anchors, a pivot,
// an anchored position and a size delta. It rides on the engine Transform: parenting,
// rotation and scale are the Transform's, and the local position is kept in step with the
// anchored values. An outside change of the local position (SetPosition, Translate, a
// reparent through the Transform) is kept and folded back into anchoredPosition.
//
// Spaces: local (the object's own, pivot at the origin); world = canvas space (canvas
// units, origin at the lower-left corner of the screen, y up); screen (pixels, y up) is
// canvas space times the canvas's scale factor.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // A new object with a RectTransform under parent (none: a root).
    static RectTransform* Create(std::string name, RectTransform* parent = nullptr);
    // The object's RectTransform, adding one when it has none.
    static RectTransform* Require(GameObject* object);

    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // The anchored position stays, so the rectangle moves around its new pivot.
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Distance of the lower-left / upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, whatever the anchors are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // In local space: the lower-left corner is -size * pivot.
    Rect rect() const;
    // Bounds of the world corners in canvas space.
    Rect canvasRect() const;
    // canvasRect in screen pixels.
    Rect screenRect() const;
    // Lower-left, upper-left, upper-right, lower-right, in world (canvas) space.
    std::array<Vector2, 4> GetWorldCorners() const;
    std::array<Vector2, 4> GetScreenCorners() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The screen point in this rectangle's local space.
    Vector2 ScreenPointToLocal(Vector2 screenPoint) const;
    Vector2 WorldToScreen(Vector2 world) const;

    // The parent's RectTransform, if the parent has one.
    RectTransform* parentRect() const;
    // The canvas at the root of this object's hierarchy, if any.
    Canvas* canvas() const;
    float canvasScale() const; // 1 without a canvas
    // Reparents; by default the anchored values stay (the rectangle follows the new parent).
    void SetParent(RectTransform* parent, bool worldPositionStays = false);

    // Writes the derived local position of this subtree into the Transforms. The setters
    // do it; the canvas update does it for the whole tree each frame.
    void SyncTransforms();

protected:
    void Awake() override;

private:
    friend class Canvas;
    void AdoptTransformChange() const;
    void Changed(bool sizeChanged);
    Vector2 DerivedLocalPosition() const;
    // The same against a known parent rectangle (null: no parent RectTransform), so a pass
    // over a tree works each rectangle out once instead of once per descendant.
    Rect RectIn(const Rect* parent) const;
    Vector2 DerivedLocalPositionIn(const Rect* parent) const;
    void SyncTree(const Rect* parent);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    mutable Vector2 m_anchoredPosition{};
    Vector2 m_sizeDelta{100, 100};
    // The local position and parent last written, to notice outside changes.
    mutable Vector2 m_syncedLocal{};
    mutable const Transform* m_syncedParent = nullptr;
};

} // namespace engine::ui
