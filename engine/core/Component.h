#pragma once
// Base of every behaviour on a scene object. Callbacks run in this order over a life:
// Awake (inside AddComponent, or at the object's first activation), OnEnable, Start (before
// the first FixedUpdate/Update), then each frame FixedUpdate* / Update / LateUpdate,
// OnDisable and OnDestroy (end of the frame in which Destroy was called).
//
// The per-frame and contact callbacks are skipped for a type that does not override them:
// their base versions note that the type leaves them unhandled, and the engine stops calling
// them for every component of that type. So an override must never call these base versions.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct Collision2D;
class Collider2D;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return m_gameObject; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) {
        if (m_enabled != enabled) ChangeEnabled(enabled);
    }
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsBeingDestroyed() const { return m_destroyRequested; }

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Overrides of FixedUpdate/Update/LateUpdate and of the six contact callbacks below must
    // not call these base versions (see the top of this file).
    virtual void FixedUpdate() { NotHandled(kFixedUpdate); }
    virtual void Update() { NotHandled(kUpdate); }
    virtual void LateUpdate() { NotHandled(kLateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Contacts, dispatched after the physics step.
    virtual void OnCollisionEnter2D(const Collision2D&) { NotHandled(kCollisionEnter); }
    virtual void OnCollisionStay2D(const Collision2D&) { NotHandled(kCollisionStay); }
    virtual void OnCollisionExit2D(const Collision2D&) { NotHandled(kCollisionExit); }
    virtual void OnTriggerEnter2D(Collider2D*) { NotHandled(kTriggerEnter); }
    virtual void OnTriggerStay2D(Collider2D*) { NotHandled(kTriggerStay); }
    virtual void OnTriggerExit2D(Collider2D*) { NotHandled(kTriggerExit); }

    // While idle, the Update pass passes this component by without a call; its place in the
    // pass is kept. For a component with nothing to do frame after frame (a stopped particle
    // system): it must only go idle where its Update would do nothing.
    void SetUpdateIdle(bool idle);

private:
    friend class GameObject;
    friend class World;
    friend class PhysicsDispatch;

    // One bit per skippable callback.
    using CallbackBits = std::uint16_t;
    static constexpr CallbackBits kFixedUpdate = 1 << 0;
    static constexpr CallbackBits kUpdate = 1 << 1;
    static constexpr CallbackBits kLateUpdate = 1 << 2;
    static constexpr CallbackBits kCollisionEnter = 1 << 3;
    static constexpr CallbackBits kCollisionStay = 1 << 4;
    static constexpr CallbackBits kCollisionExit = 1 << 5;
    static constexpr CallbackBits kTriggerEnter = 1 << 6;
    static constexpr CallbackBits kTriggerStay = 1 << 7;
    static constexpr CallbackBits kTriggerExit = 1 << 8;
    static constexpr CallbackBits kContactCallbacks = kCollisionEnter | kCollisionStay | kCollisionExit |
                                                      kTriggerEnter | kTriggerStay | kTriggerExit;
    // The callbacks this component's dynamic type is known to leave to the base, shared by
    // every component of the type; set once the component is attached.
    static CallbackBits* UnhandledOfType(const Component& component);
    void ChangeEnabled(bool enabled);
    bool Skips(CallbackBits bit) const { return m_unhandled && (*m_unhandled & bit) != 0; }
    void NotHandled(CallbackBits bit) {
        if (!m_unhandled || (*m_unhandled & bit) != 0) return;
        *m_unhandled |= bit;
        ++s_typesLearned;
    }
    // Bumped whenever a type is found to leave a callback to the base: every object's cached
    // receivers go stale. A component added, enabled, disabled, activated or destroyed marks
    // only its own object (GameObject::ReceiversChanged).
    static inline std::uint64_t s_typesLearned = 1;

    CallbackBits* m_unhandled = nullptr;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_onEnableCalled = false; // OnEnable delivered and OnDisable not yet
    bool m_destroyRequested = false;
    bool m_startedRoutines = false; // some routine was started for this owner, so stopping looks
    bool m_updateIdle = false;
    long m_order = 0; // creation order: callbacks run in it
    // Indices in the world's lists, so a destruction clears its entries at once.
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    size_t m_slot = kNoSlot;
    size_t m_unstartedSlot = kNoSlot;
    size_t m_passSlots[3] = {kNoSlot, kNoSlot, kNoSlot}; // FixedUpdate, Update, LateUpdate lists
};

} // namespace engine
