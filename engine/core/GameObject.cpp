/*
 * Keeps scene objects in a tree and turns changes of parent, active flag and enabled flag into
 * component callbacks. Transforms store local values and work out world ones by walking up the
 * parent chain. SetParent and SetActive lead to ApplyActivation, which serves the object's
 * components first and then its children. Attach and ChangeEnabled do the like for one component,
 * and m_onEnableCalled, shared by these paths, keeps OnEnable and OnDisable alternating.
 */
#include "engine/core/GameObject.h"

#include <bit>
#include <cstdint>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeindex>
#include <unordered_map>

#include "engine/core/World.h"

namespace engine {
// ---- Transform ----

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // IsChildOf counts its starting transform too, so this refuses a link that would close a loop
    // and make the upward walks endless.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(this))) return;
    const Vector2 worldPos = position();
    const float worldRot = rotation();
    const Vector2 worldScale = lossyScale();
    const bool wasActive = m_owner->activeInHierarchy();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    m_shapeStamp = ++s_stamp;
    Report();
    if (parent) parent->m_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides out the new parent's scale: a world scale of 2 under a parent scaled by 4
        // becomes 0.5 locally. Where the parent's scale is 0, the world value is stored undivided.
        const Vector2 ps = parent ? parent->lossyScale() : Vector2{1, 1};
        SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y});
    }
    // The owner's m_activeInHierarchy still reflects the old parent here, so the new state is
    // worked out from its own flag and the new parent.
    const bool nowActive = m_owner->m_activeSelf && (!parent || parent->m_owner->activeInHierarchy());
    if (nowActive != wasActive) m_owner->ApplyActivation(nowActive);
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts among the siblings left after the removal: with A, B, C, moving A to 1
    // gives B, A, C. SetAsLastSibling passes 3 here, which is clamped to 2, the end.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

Vector2 Transform::TransformPoint(Vector2 local) const {
    // Compared by bits, so -0 and NaN angles get the very values a fresh turn would.
    if (std::bit_cast<std::uint32_t>(m_localRotation) != std::bit_cast<std::uint32_t>(m_turnOf)) {
        Vector2::CosSin(m_localRotation, m_turnCos, m_turnSin);
        m_turnOf = m_localRotation;
    }
    Vector2 p = m_localPosition + Vector2::Rotate(Vector2::Scale(local, m_localScale), m_turnCos, m_turnSin);
    return m_parent ? m_parent->TransformPoint(p) : p;
}

// Undoes TransformPoint from the root down: shift, turn, then scale. Under an unturned root at
// (10, 0) with scale 2, world (12, 0) becomes (1, 0). An axis with scale 0 cannot be undone and
// gives 0.
Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    const Vector2 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    const Vector2 unrotated = Vector2::Rotate(inParent - m_localPosition, -m_localRotation);
    return {m_localScale.x != 0 ? unrotated.x / m_localScale.x : 0, m_localScale.y != 0 ? unrotated.y / m_localScale.y : 0};
}

Vector2 Transform::TransformDirection(Vector2 localDirection) const { return Vector2::Rotate(localDirection, rotation()); }

Vector2 Transform::position() const { return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition; }

void Transform::SetPosition(Vector2 worldPosition) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(worldPosition) : worldPosition);
}

float Transform::rotation() const { return m_localRotation + (m_parent ? m_parent->rotation() : 0.0f); }

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(worldDegrees - (m_parent ? m_parent->rotation() : 0.0f));
}

Vector2 Transform::lossyScale() const {
    return m_parent ? Vector2::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == other) return true;
    return false;
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return World::Get().CreateObject(std::move(name)); }

// Only the root's m_scene counts, so a child takes the scene of whichever root it hangs under.
int GameObject::sceneHandle() const {
    const Transform* t = &m_transform;
    while (t->parent()) t = t->parent();
    return t->gameObject()->m_scene;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    const bool now = active && (!m_transform.parent() || m_transform.parent()->gameObject()->activeInHierarchy());
    if (now != m_activeInHierarchy) ApplyActivation(now);
}

Component::CallbackBits GameObject::Receivers() const {
    if (m_receiversStale || m_receiversVersion != Component::s_typesLearned) {
        Component::CallbackBits bits = 0;
        for (const auto& c : m_components) {
            // Set bits mark callbacks the type leaves to the base, so inverting gives those it may
            // implement. A type with only kCollisionStay set keeps the other five contact bits.
            const auto implemented = static_cast<Component::CallbackBits>(
                Component::kContactCallbacks & (c->m_unhandled ? ~*c->m_unhandled : ~0u));
            if (implemented && c->isActiveAndEnabled()) bits |= implemented;
        }
        m_receivers = bits;
        m_receiversVersion = Component::s_typesLearned;
        m_receiversStale = false;
    }
    return m_receivers;
}

void GameObject::ApplyActivation(bool nowActive) {
    // Set before the callbacks, so they see the new state and the loop can notice a nested change.
    m_activeInHierarchy = nowActive;
    ReceiversChanged();
    World& world = World::Get();
    // Index loops: callbacks may add components.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_destroyRequested) continue;
        if (nowActive) {
            if (!m_activeInHierarchy) break; // a callback deactivated us again
            if (!c->m_awoken) {
                c->m_awoken = true;
                c->Awake();
            }
            world.UnstartedMayStart(c);
            if (c->m_enabled && !c->m_onEnableCalled && m_activeInHierarchy && !c->m_destroyRequested) {
                // Set before the call, so an OnEnable that disables its own component gets the
                // matching OnDisable from ChangeEnabled.
                c->m_onEnableCalled = true;
                c->OnEnable();
            }
        } else {
            // Deactivation stops the routines of disabled components too; ChangeEnabled stops
            // none.
            world.StopRoutinesOf(c);
            if (c->m_onEnableCalled) {
                c->m_onEnableCalled = false;
                c->OnDisable();
            }
        }
    }
    // A copy, since callbacks may reparent children and change the list during the loop.
    const auto children = m_transform.children();
    for (Transform* child : children) {
        GameObject* go = child->gameObject();
        const bool childActive = nowActive && go->m_activeSelf;
        if (childActive != go->m_activeInHierarchy) go->ApplyActivation(childActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_gameObject = this;
    c->m_unhandled = Component::UnhandledOfType(*c);
    m_components.push_back(std::move(component));
    ReceiversChanged();
    World::Get().Register(c);
    if (m_activeInHierarchy) {
        c->m_awoken = true;
        c->Awake();
        // Awake may have disabled, deactivated or destroyed the component, hence the fresh checks.
        // If it disabled and enabled it again, ChangeEnabled has already called OnEnable, and
        // m_onEnableCalled prevents a second call.
        if (c->m_enabled && !c->m_onEnableCalled && m_activeInHierarchy && !c->m_destroyRequested) {
            c->m_onEnableCalled = true;
            c->OnEnable();
        }
    }
}

// ---- Component ----

Component::CallbackBits* Component::UnhandledOfType(const Component& component) {
    // Only looked up, never iterated; nodes stay put, so the pointers handed out stay valid.
    static std::unordered_map<std::type_index, CallbackBits> byType;
    // typeid gives the dynamic type, so components of one type share an entry. A new entry starts
    // at 0: no callback is yet known to be left to the base.
    return &byType[std::type_index(typeid(component))];
}

const std::string& Component::name() const { return m_gameObject->name(); }

void Component::ChangeEnabled(bool enabled) {
    m_enabled = enabled;
    m_gameObject->ReceiversChanged();
    if (enabled) World::Get().UnstartedMayStart(this);
    // On an inactive object only the flag changes; ApplyActivation reads it and calls OnEnable
    // when the object becomes active.
    if (!m_gameObject->activeInHierarchy() || !m_awoken || m_destroyRequested) return;
    if (enabled && !m_onEnableCalled) {
        m_onEnableCalled = true;
        OnEnable();
    } else if (!enabled && m_onEnableCalled) {
        m_onEnableCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return World::Get().StartRoutine(this, std::move(routine)); }
void Component::StopAllRoutines() { World::Get().StopRoutinesOf(this); }

} // namespace engine
