#pragma once
// The runtime: every scene object, the frame loop, routines, deferred destruction and scenes.
//
// One frame: starts, fixed steps (FixedUpdate, then the physics stepper), starts again,
// Update, routines, LateUpdate, end of frame (end-of-frame routines, destructions, scene
// loads). Callbacks across objects run in creation order.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A background scene load; it completes at the end of a frame once activation is allowed.
class AsyncSceneLoad {
public:
    struct State {
        bool isDone = false;
        bool allowSceneActivation = true;
    };
    AsyncSceneLoad() = default;
    explicit AsyncSceneLoad(std::shared_ptr<State> s) : m_state(std::move(s)) {}
    bool isDone() const { return m_state && m_state->isDone; }
    void SetAllowSceneActivation(bool allow) { if (m_state) m_state->allowSceneActivation = allow; }
    float progress() const { return isDone() ? 1.0f : 0.9f; }

private:
    std::shared_ptr<State> m_state;
};

class World {
public:
    static constexpr int kPersistentScene = -1;
    static constexpr int kMaxFixedStepsPerFrame = 5;

    static World& Get();
    // Destroys every object at once (their OnDisable/OnDestroy run), stops routines, forgets
    // loaded scenes and resets time. Registered scenes stay. For tests and shutdown.
    static void Reset();

    void Frame(float unscaledDelta);
    // Called once per fixed step after every FixedUpdate; the physics layer installs it.
    void SetPhysicsStepper(std::function<void(float)> stepper) { m_physicsStepper = std::move(stepper); }

    GameObject* CreateObject(std::string name);
    // Deferred to the end of the frame; calling it again does nothing.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void Destroy(GameObject* object, float delaySeconds);
    // Keeps the object's root across single scene loads.
    void DontDestroyOnLoad(GameObject* object);

    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : m_objects)
            if (o && !o->IsBeingDestroyed() && (includeInactive || o->activeInHierarchy()))
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : m_objects)
            if (o && !o->IsBeingDestroyed() && (includeInactive || o->activeInHierarchy()))
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    size_t ObjectCount() const;

    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();

    // Routines. A component's routine runs at once up to its first wait; an owner of null ties
    // the routine to no object, and it first runs in the next routine pass (after Update), so
    // whoever starts it can finish setting up first.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(long id);
    void StopRoutinesOf(const Component* owner);
    void SetRoutinePaused(long id, bool paused);
    bool IsRoutineRunning(long id) const;

    // Scenes, registered by name with a builder that creates their objects.
    void RegisterScene(const std::string& name, std::function<void()> builder);
    void UnregisterScene(const std::string& name);
    bool IsSceneRegistered(const std::string& name) const;
    std::vector<std::string> RegisteredSceneNames() const;
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncSceneLoad LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void UnloadScene(const std::string& name);
    std::string ActiveSceneName() const;
    std::vector<std::string> LoadedSceneNames() const;
    int CreationScene() const;

private:
    friend class GameObject;
    friend class Component;
    struct RoutineEntry {
        long id = 0;
        Ref<Component> owner;
        bool owned = false;
        const Component* ownerKey = nullptr; // the owner's address, for m_routinesByOwner
        Routine::Handle root;
        bool paused = false;
        bool stopped = false;
        bool notRunYet = false; // an ownerless routine waiting for its first pass
    };
    struct SceneEntry {
        int handle;
        std::string name;
    };
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncSceneLoad::State> state;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        float at;
    };

    // A component with what its type leaves unhandled, so a skipped callback costs no visit.
    struct ComponentSlot {
        Component* component;
        const Component::CallbackBits* unhandled;
        bool idle = false; // passed by without a call (Component::SetUpdateIdle)
    };

    void Register(Component* component);
    void RunStarts();
    void CompactUnstarted();
    // A waiting component was enabled or activated: the next pass of starts looks at it.
    void UnstartedMayStart(const Component* component);
    // Calls every started, runnable component, except those whose type leaves `callback` unhandled.
    template <class F>
    void ForEachRunnable(Component::CallbackBits callback, F&& call);
    template <class F>
    static void ForEachRunnableIn(const std::vector<ComponentSlot>& list, Component::CallbackBits callback, F&& call);
    void ResumeRoutines(bool endOfFramePass);
    void CollectFinishedRoutines();
    // Ids only grow, so the list is in id order: a routine is found by a binary search.
    RoutineEntry* FindRoutine(long id);
    const RoutineEntry* FindRoutine(long id) const;
    // Frees the frames of these routines (and of those stopped earlier while running) that are
    // over; the emptied entries go at the next full collection.
    void CollectRoutines(std::vector<long> ids);
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    // Clears the component's entries in the component lists; Compact drops them.
    void Unlist(Component* component);
    void ApplySceneLoads();
    void Compact();
    void DestroyAllNow();

    std::vector<std::unique_ptr<GameObject>> m_objects; // creation order; null once destroyed
    std::vector<ComponentSlot> m_components;            // creation order; null once destroyed
    // One list per frame callback (FixedUpdate, Update, LateUpdate) of the components whose
    // type may implement it, in creation order; null once destroyed.
    static constexpr Component::CallbackBits kPassCallbacks[3] = {Component::kFixedUpdate, Component::kUpdate,
                                                                  Component::kLateUpdate};
    static constexpr int kUpdatePass = 1;
    std::vector<ComponentSlot> m_passes[3];
    std::vector<Component*> m_unstarted;
    // Waiting components before this one could not start at the last pass, and none of them
    // was enabled or activated since.
    size_t m_unstartedScanFrom = 0;
    size_t m_unstartedGaps = 0;
    bool m_inRunStarts = false;
    bool m_unstartedWokenInPass = false;
    std::vector<GameObject*> m_destroyObjects;
    std::vector<Component*> m_destroyComponents;
    std::vector<DelayedDestroy> m_delayed;
    bool m_needsCompact = false;
    size_t m_gaps = 0; // entries cleared since the last compaction, over every list
    long m_nextOrder = 0;
    float m_accumulator = 0;
    std::function<void(float)> m_physicsStepper;

    std::vector<RoutineEntry> m_routines;
    long m_nextRoutineId = 0;
    std::vector<long> m_runningRoutines; // routines on the call stack now
    // Each owner's routines, so stopping them needs no search of every routine.
    std::unordered_map<const Component*, std::vector<long>> m_routinesByOwner;
    std::vector<long> m_collectLater; // stopped or over while on the call stack
    void ForgetOwner(const RoutineEntry& entry);
    int m_routinePassDepth = 0;
    bool IsRoutineOnStack(long id) const;
    void RunRoutine(long id, Routine::Handle handle);

    std::vector<std::pair<std::string, std::function<void()>>> m_sceneBuilders;
    std::vector<SceneEntry> m_scenes;
    std::vector<PendingLoad> m_pendingLoads;
    int m_activeScene = 0;
    int m_creationScene = 0; // scene whose builder runs; 0 when none
    int m_nextSceneHandle = 1;
};

// Shorthands for game code.
inline void Destroy(GameObject* object) { World::Get().Destroy(object); }
inline void Destroy(Component* component) { World::Get().Destroy(component); }
inline void Destroy(GameObject* object, float delaySeconds) { World::Get().Destroy(object, delaySeconds); }
inline void DontDestroyOnLoad(GameObject* object) { World::Get().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) { return World::Get().FindObjectOfType<T>(includeInactive); }
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) { return World::Get().FindObjectsOfType<T>(includeInactive); }

class SceneManager {
public:
    static void Register(const std::string& name, std::function<void()> builder) { World::Get().RegisterScene(name, std::move(builder)); }
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) { World::Get().LoadScene(name, mode); }
    static AsyncSceneLoad LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) { return World::Get().LoadSceneAsync(name, mode); }
    static void UnloadScene(const std::string& name) { World::Get().UnloadScene(name); }
    static std::string ActiveSceneName() { return World::Get().ActiveSceneName(); }
};

} // namespace engine
