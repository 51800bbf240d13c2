#pragma once
// Scene objects: a name, tag, layer, active flag, a transform and components.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

// Position, z rotation in degrees and scale, relative to the parent.
class Transform {
public:
    explicit Transform(GameObject* owner) : m_owner(owner) {}
    ~Transform() {
        if (m_listed) s_reported[m_listSlot] = nullptr;
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return m_owner; }
    Transform* parent() const { return m_parent; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const { return m_children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return m_children; }
    Transform* root();
    // Order among the parent's children, which is also draw and hit order in the UI (later
    // siblings on top). A root has index 0 and is left alone.
    int GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector2 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector2 p) {
        m_localPosition = p;
        m_poseStamp = ++s_stamp;
        Report();
    }
    float localRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees) {
        m_localRotation = degrees;
        m_poseStamp = ++s_stamp;
        Report();
    }
    Vector2 localScale() const { return m_localScale; }
    void SetLocalScale(Vector2 s) {
        m_localScale = s;
        m_shapeStamp = ++s_stamp;
        Report();
    }
    // Draw depth; larger is further back. Not affected by the parent.
    float depth() const { return m_depth; }
    void SetDepth(float z) { m_depth = z; }

    Vector2 position() const;
    void SetPosition(Vector2 worldPosition);
    float rotation() const;
    void SetRotation(float worldDegrees);
    // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
    Vector2 lossyScale() const;

    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;
    Vector2 TransformDirection(Vector2 localDirection) const; // rotation only
    Vector2 up() const { return TransformDirection(Vector2::Up()); }
    Vector2 right() const { return TransformDirection(Vector2::Right()); }
    bool IsChildOf(const Transform* other) const;

    void Translate(Vector2 delta) { SetPosition(position() + delta); }

    // When the local position or rotation, and the scale or parent, last changed: values of
    // one counter shared by every transform, so a cache can tell whether anything it read moved.
    std::uint64_t poseStamp() const { return m_poseStamp; }
    std::uint64_t shapeStamp() const { return m_shapeStamp; }
    static std::uint64_t LatestStamp() { return s_stamp; }

    // The physics world keeps state derived from the transforms it watches (its components'
    // and their ancestors'): a change of one, of its object's layer, or a destruction asked
    // for it, puts it once on a list the world takes before each step, so the step need not
    // look at every transform. Changes made while reports are muted (the world writing its
    // own results back) are not listed.
    void Watch() { m_watched = true; }
    bool watched() const { return m_watched; }
    void Report() {
        if (m_watched && !m_listed && !s_muted) List();
    }
    // The transforms reported since the last call; null where one was destroyed since.
    static void TakeReported(std::vector<Transform*>& out) {
        out.swap(s_reported);
        s_reported.clear();
        for (Transform* t : out)
            if (t) t->m_listed = false;
    }
    static void MuteReports(bool muted) { s_muted = muted; }

private:
    void List() {
        m_listed = true;
        m_listSlot = s_reported.size();
        s_reported.push_back(this);
    }

    friend class GameObject;
    friend class World;
    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector2 m_localPosition{};
    float m_localRotation = 0;
    Vector2 m_localScale{1, 1};
    float m_depth = 0;
    // The cosine and sine of m_localRotation, worked out again when it changes: world queries
    // walk the parent chain and would otherwise pay them at every level of every query.
    mutable float m_turnOf = 0, m_turnCos = 1, m_turnSin = 0;
    std::uint64_t m_poseStamp = 0;
    std::uint64_t m_shapeStamp = 0;
    static inline std::uint64_t s_stamp = 0;
    bool m_watched = false;
    bool m_listed = false;
    std::size_t m_listSlot = 0;
    static inline std::vector<Transform*> s_reported;
    static inline bool s_muted = false;
};

class GameObject final : public Object {
public:
    // Creates an object in the scene being built or the active scene. The world owns it.
    static GameObject* Create(std::string name = "GameObject");

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) {
        if (layer == m_layer) return;
        m_layer = layer;
        m_transform.Report();
    }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return m_destroyRequested; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    int sceneHandle() const;

    // Awake runs inside this call when the object is active in the hierarchy.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (!c->m_destroyRequested)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (!c->m_destroyRequested)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    // This object first, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (includeInactive || activeInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &m_transform; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    ~GameObject() override;

private:
    friend class World;
    friend class Component;
    friend class Transform;
    friend class PhysicsDispatch;
    explicit GameObject(std::string name);

    // The contact callbacks some active component here may implement (a type not yet seen
    // counts as implementing all); cached until a component here changes or a type is learned.
    Component::CallbackBits Receivers() const;
    void ReceiversChanged() { m_receiversStale = true; }

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (includeInactive || activeInHierarchy())
            for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : m_transform.children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    // Propagates a change of activeInHierarchy to this subtree.
    void ApplyActivation(bool nowActive);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyRequested = false;
    int m_scene = 0;
    long m_order = 0;
    size_t m_slot = 0; // index in the world's object list
    Transform m_transform{this};
    std::vector<std::unique_ptr<Component>> m_components;
    mutable std::uint64_t m_receiversVersion = 0;
    mutable bool m_receiversStale = true;
    mutable Component::CallbackBits m_receivers = 0;
};

// Inline: game code asks these of every unit's parts many times a frame.
inline Transform& Component::transform() const { return m_gameObject->transform(); }
inline bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroyRequested && m_gameObject->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

} // namespace engine
