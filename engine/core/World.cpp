/*
 * Runs the object world: it owns the game objects, lists their components and drives starts, fixed
 * steps, updates, routines, destructions and scene loads in a set order. Frame is the path through
 * all of it. Destroy and LoadScene merely mark and queue; the work is done at the end of Frame, so
 * no pass loses entries under its feet. Removed entries turn into null gaps, found through slot
 * indexes stored in the objects and components, and Compact closes them later. Routines are
 * coroutines kept in id order, which StartRoutine adds, ResumeRoutines continues and the Collect
 * methods free.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

// Objects go first, because their OnDisable and OnDestroy callbacks may still use routines and
// scenes. The coroutine frames left over must be destroyed by hand, as clearing the list would not
// free them. Registered scene builders stay, and the id counters carry on, so a routine handle
// from before the reset can't match a newer routine.
void World::Reset() {
    World& w = Get();
    w.DestroyAllNow();
    for (auto& r : w.m_routines)
        if (r.root) r.root.destroy();
    w.m_routines.clear();
    w.m_routinesByOwner.clear();
    w.m_collectLater.clear();
    w.m_scenes.clear();
    w.m_pendingLoads.clear();
    w.m_delayed.clear();
    w.m_activeScene = 0;
    w.m_creationScene = 0;
    w.m_accumulator = 0;
    w.m_physicsStepper = nullptr;
    Time::Reset();
}

// ---- objects ----

GameObject* World::CreateObject(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->m_order = m_nextOrder++;
    // While a scene builder runs, m_creationScene is set and its objects belong to that scene;
    // otherwise they join the active one.
    raw->m_scene = m_creationScene != 0 ? m_creationScene : m_activeScene;
    // The slot is the object's index in m_objects, which lets DestroyNow find the entry without a
    // search. Compact must update it whenever it moves an entry.
    raw->m_slot = m_objects.size();
    m_objects.push_back(std::move(object));
    return raw;
}

// Enters the component in the full list, in the list of each pass it doesn't skip, and among those
// waiting for Start. Each index is noted in the component so that Unlist can clear the entries
// directly.
void World::Register(Component* component) {
    component->m_order = m_nextOrder++;
    component->m_slot = m_components.size();
    m_components.push_back({component, component->m_unhandled});
    for (int pass = 0; pass < 3; ++pass)
        if (!component->Skips(kPassCallbacks[pass])) {
            component->m_passSlots[pass] = m_passes[pass].size();
            m_passes[pass].push_back({component, component->m_unhandled, pass == kUpdatePass && component->m_updateIdle});
        }
    component->m_unstartedSlot = m_unstarted.size();
    m_unstarted.push_back(component);
}

// The update pass reads the copy of the flag in its slot, so both must change together. A
// component that is not in the list yet keeps its own flag, which Register copies.
void Component::SetUpdateIdle(bool idle) {
    m_updateIdle = idle;
    auto& list = World::Get().m_passes[World::kUpdatePass];
    const size_t at = m_passSlots[World::kUpdatePass];
    if (at < list.size() && list[at].component == this) list[at].idle = idle;
}

void World::Destroy(GameObject* object) {
    // A second request for the same object is ignored, so it isn't queued twice.
    if (!object || object->m_destroyRequested || !object->IsAlive()) return;
    // The whole subtree is marked, so its callbacks stop this frame.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->m_destroyRequested = true;
        for (auto& c : o->m_components) c->m_destroyRequested = true;
        o->ReceiversChanged();
        o->transform().Report();
        for (Transform* child : o->transform().children()) stack.push_back(child->gameObject());
    }
    // Only the top of the subtree is queued; DestroyNow goes down to the children itself.
    m_destroyObjects.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->m_destroyRequested || !component->IsAlive()) return;
    component->m_destroyRequested = true;
    component->m_gameObject->ReceiversChanged();
    component->m_gameObject->transform().Report();
    m_destroyComponents.push_back(component);
}

void World::Destroy(GameObject* object, float delaySeconds) {
    if (delaySeconds <= 0) return Destroy(object);
    // The delay runs in scaled time: asked for at time 10 with a delay of 2, the object goes at
    // the end of the first frame whose time reaches 12, and a time scale of 0 holds it back.
    if (object) m_delayed.push_back({Ref<GameObject>(object), Time::time() + delaySeconds});
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The root is marked because scene loads and unloads look at the scene of parentless objects
    // alone, and children follow their root.
    object->transform().root()->gameObject()->m_scene = kPersistentScene;
}

// m_objects keeps creation order, so the oldest match wins. Inactive objects and those waiting for
// destruction are not found.
GameObject* World::Find(const std::string& name) const {
    for (const auto& o : m_objects)
        if (o && !o->m_destroyRequested && o->activeInHierarchy() && o->m_name == name) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (const auto& o : m_objects)
        if (o && !o->m_destroyRequested && o->activeInHierarchy() && o->m_tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : m_objects)
        if (o && !o->m_destroyRequested && o->activeInHierarchy() && o->m_tag == tag) out.push_back(o.get());
    return out;
}

// Skips the gaps but still counts objects whose destruction is requested and not yet carried out.
size_t World::ObjectCount() const {
    size_t n = 0;
    for (const auto& o : m_objects)
        if (o) ++n;
    return n;
}

// ---- the frame ----

namespace {
bool Runnable(const Component* c) {
    return c && !c->IsBeingDestroyed() && c->enabled() && c->gameObject()->activeInHierarchy();
}
} // namespace

template <class F>
void World::ForEachRunnableIn(const std::vector<ComponentSlot>& list, Component::CallbackBits callback, F&& call) {
    // Components added during the pass wait for their Start next frame.
    const size_t count = list.size();
    // Walks by index because a callback may register components and make the list reallocate,
    // which would break iterators. Entries are not shifted meanwhile, as Compact waits for the end
    // of the frame.
    for (size_t i = 0; i < count; ++i) {
        const ComponentSlot& slot = list[i];
        // Decided from the slot alone, so idle or uninterested components cost no access to the
        // component itself.
        if (slot.idle || (slot.unhandled && (*slot.unhandled & callback) != 0)) continue;
        // Copied out of the slot before the call, since the reference may dangle once the list
        // grows.
        Component* c = slot.component;
        if (Runnable(c) && c->m_started) call(c);
    }
}

template <class F>
void World::ForEachRunnable(Component::CallbackBits callback, F&& call) {
    // The three frame callbacks have lists of their own. Other callbacks walk the full list; a
    // value of 0 matches no bit of the unhandled mask, so that test then excludes nobody.
    for (int pass = 0; pass < 3; ++pass)
        if (callback == kPassCallbacks[pass]) return ForEachRunnableIn(m_passes[pass], callback, call);
    ForEachRunnableIn(m_components, callback, call);
}

// Closes the gaps and keeps the scan mark at the same component. With entries {null, A, null, B}
// and the mark at 2, A moves to 0 and B to 1, and the mark becomes 1, still at B. A mark at or
// past the end stays at the end.
void World::CompactUnstarted() {
    size_t kept = 0, scanFrom = 0;
    for (size_t i = 0; i < m_unstarted.size(); ++i) {
        if (i == m_unstartedScanFrom) scanFrom = kept;
        if (Component* c = m_unstarted[i]) {
            c->m_unstartedSlot = kept;
            m_unstarted[kept++] = c;
        }
    }
    m_unstartedScanFrom = m_unstartedScanFrom >= m_unstarted.size() ? kept : scanFrom;
    m_unstarted.resize(kept);
    m_unstartedGaps = 0;
}

// Moves the scan mark back to a component that may have become startable. During RunStarts a flag
// is set instead, because that pass overwrites the mark when it ends.
void World::UnstartedMayStart(const Component* c) {
    if (c->m_unstartedSlot == Component::kNoSlot) return;
    if (m_inRunStarts)
        m_unstartedWokenInPass = true;
    else
        m_unstartedScanFrom = std::min(m_unstartedScanFrom, c->m_unstartedSlot);
}

void World::RunStarts() {
    // Starts may add components that start in the same pass. Disabled and inactive ones wait
    // behind the scan mark until something enables them.
    m_inRunStarts = true;
    m_unstartedWokenInPass = false;
    // The size is read anew each round, so components registered by a Start are reached in this
    // same pass.
    for (size_t i = m_unstartedScanFrom; i < m_unstarted.size(); ++i) {
        Component* c = m_unstarted[i];
        if (!c) continue;
        if (c->m_destroyRequested) {
            m_unstarted[i] = nullptr;
            c->m_unstartedSlot = Component::kNoSlot;
            ++m_unstartedGaps;
        } else if (Runnable(c) && c->m_awoken) {
            // The entry is cleared and m_started set before the call, so a nested look at the list
            // can't start the component twice.
            m_unstarted[i] = nullptr;
            c->m_unstartedSlot = Component::kNoSlot;
            ++m_unstartedGaps;
            c->m_started = true;
            c->Start();
        }
    }
    m_inRunStarts = false;
    // One enabled during the pass may sit behind it: the next pass looks at them all.
    m_unstartedScanFrom = m_unstartedWokenInPass ? 0 : m_unstarted.size();
    // Compacts once a quarter of the entries are gaps: of 40 entries, 9 gaps (36) are left alone
    // and 10 (40) trigger it.
    if (m_unstartedGaps * 4 >= m_unstarted.size() && m_unstartedGaps > 0) CompactUnstarted();
}

void World::Frame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    RunStarts();

    // Time that doesn't fill a whole step is carried over: a frame of 0.05 seconds runs two steps
    // of 0.02 and leaves about 0.01. deltaTime must be read here, outside a step, or it would
    // answer the fixed step.
    m_accumulator += Time::deltaTime();
    int steps = 0;
    while (m_accumulator >= Time::kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        Time::SetInFixedStep(true);
        ForEachRunnable(Component::kFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        if (m_physicsStepper) m_physicsStepper(Time::kFixedDeltaTime);
        // Switched off before RunStarts, so Start callbacks see the frame's delta.
        Time::SetInFixedStep(false);
        m_accumulator -= Time::kFixedDeltaTime;
        ++steps;
        // Components added by this step get their Start before the next step or Update can call
        // them.
        RunStarts();
    }
    // A long frame drops the steps it could not catch up.
    if (steps == kMaxFixedStepsPerFrame) m_accumulator = std::min(m_accumulator, Time::kFixedDeltaTime);

    RunStarts();
    ForEachRunnable(Component::kUpdate, [](Component* c) { c->Update(); });
    // Routines continue between Update and LateUpdate; those waiting for the end of the frame
    // follow after LateUpdate.
    ResumeRoutines(false);
    ForEachRunnable(Component::kLateUpdate, [](Component* c) { c->LateUpdate(); });

    ResumeRoutines(true);
    for (auto& d : m_delayed)
        if (d.object && Time::time() >= d.at) {
            Destroy(d.object.Get());
            // Emptying the reference marks the entry as done; the erase below also drops entries
            // whose object has gone by other means.
            d.object.Reset();
        }
    std::erase_if(m_delayed, [](const DelayedDestroy& d) { return !d.object; });
    ProcessDestroys();
    ApplySceneLoads();
    // A second round takes what the scene builders asked to destroy. Compact comes last, when none
    // of this frame's passes is walking the lists.
    ProcessDestroys();
    Compact();
}

// ---- destruction ----

void World::ProcessDestroys() {
    // Destroy callbacks may ask for more destructions: they happen in this same pass.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        // Held weakly: what went with an object destroyed earlier in this pass (a child, a
        // component) is gone by the time its own turn comes.
        const std::vector<Ref<Component>> components(m_destroyComponents.begin(), m_destroyComponents.end());
        // Cleared before the callbacks run, so new requests collect in an empty list and the outer
        // loop picks them up. Components of an object that is going as well are left to
        // DestroyNow.
        m_destroyComponents.clear();
        for (const Ref<Component>& c : components)
            if (Component* live = c.Get(); live && !live->m_gameObject->m_destroyRequested) DestroyComponentNow(live);
        const std::vector<Ref<GameObject>> objects(m_destroyObjects.begin(), m_destroyObjects.end());
        m_destroyObjects.clear();
        for (const Ref<GameObject>& o : objects)
            if (GameObject* live = o.Get()) DestroyNow(live);
    }
}

// OnDisable comes before OnDestroy, and only if OnEnable was called without a matching OnDisable.
// The flag is cleared first so that it can't be called twice. OnDestroy is kept for components
// that were awoken.
void World::DestroyComponentNow(Component* c) {
    StopRoutinesOf(c);
    if (c->m_onEnableCalled) {
        c->m_onEnableCalled = false;
        c->OnDisable();
    }
    if (c->m_awoken) c->OnDestroy();
    auto& list = c->m_gameObject->m_components;
    // Searched after the callbacks, which may have changed the object's component list and made an
    // earlier iterator invalid.
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    Unlist(c);
    m_needsCompact = true;
    // Kept in a local because c is gone after the erase.
    GameObject* object = c->m_gameObject;
    if (it != list.end()) list.erase(it); // frees c
    object->ReceiversChanged();
}

void World::DestroyNow(GameObject* object) {
    // Children go first so a parent's OnDestroy sees a consistent tree above it.
    const auto children = object->transform().children();
    // Walks a copy of the child list, because each child takes itself out of its parent's list
    // further down.
    for (Transform* child : children)
        if (child->gameObject()->IsAlive()) DestroyNow(child->gameObject());

    object->m_destroyRequested = true;
    object->ReceiversChanged();
    // Every component is disabled before the first OnDestroy below, so no OnDestroy meets a
    // sibling that is still enabled. Indexes are used because a callback may change the list.
    for (size_t i = 0; i < object->m_components.size(); ++i) {
        Component* c = object->m_components[i].get();
        c->m_destroyRequested = true;
        StopRoutinesOf(c);
        if (c->m_onEnableCalled) {
            c->m_onEnableCalled = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < object->m_components.size(); ++i) {
        Component* c = object->m_components[i].get();
        if (c->m_awoken) c->OnDestroy();
    }
    // Detaches the object, or the surviving parent would keep a pointer to a freed transform.
    if (Transform* parent = object->transform().parent()) {
        auto& siblings = parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object->transform()), siblings.end());
        object->transform().m_parent = nullptr;
    }
    for (auto& c : object->m_components) Unlist(c.get());
    m_needsCompact = true;
    ++m_gaps;
    // Frees the object together with its components, so they had to be unlisted first. The empty
    // slot stays until Compact, which keeps the other slot numbers valid.
    if (object->m_slot < m_objects.size() && m_objects[object->m_slot].get() == object) m_objects[object->m_slot].reset();
}

// Clears the component's entries instead of erasing them, so indexes held by others and by a
// running pass stay right. Each entry is compared with c first, as a component may be missing from
// a list.
void World::Unlist(Component* c) {
    ++m_gaps;
    if (c->m_slot < m_components.size() && m_components[c->m_slot].component == c) m_components[c->m_slot].component = nullptr;
    c->m_slot = Component::kNoSlot;
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<ComponentSlot>& list = m_passes[pass];
        const size_t at = c->m_passSlots[pass];
        if (at < list.size() && list[at].component == c) list[at].component = nullptr;
        c->m_passSlots[pass] = Component::kNoSlot;
    }
    if (c->m_unstartedSlot < m_unstarted.size() && m_unstarted[c->m_unstartedSlot] == c) {
        m_unstarted[c->m_unstartedSlot] = nullptr;
        ++m_unstartedGaps;
    }
    c->m_unstartedSlot = Component::kNoSlot;
}

void World::Compact() {
    // The passes skip cleared entries; closing the gaps only once they are a quarter of the
    // lists keeps a removal's share of the work the same in any crowd.
    if (!m_needsCompact || m_gaps * 4 < m_components.size() + m_objects.size()) return;
    // With 30 component entries and 10 object entries, 9 gaps (36) are too few to get here and 10
    // (40) are enough.
    m_needsCompact = false;
    m_gaps = 0;
    size_t kept = 0;
    // Entries move forward in their old order, so callbacks keep running in the order of
    // registration.
    for (const ComponentSlot& slot : m_components)
        if (slot.component) {
            slot.component->m_slot = kept;
            m_components[kept++] = slot;
        }
    m_components.resize(kept);
    for (int pass = 0; pass < 3; ++pass) {
        // Types found since to leave the callback to the base drop out here too.
        std::vector<ComponentSlot>& list = m_passes[pass];
        kept = 0;
        for (const ComponentSlot& slot : list)
            if (slot.component && !slot.component->Skips(kPassCallbacks[pass])) {
                slot.component->m_passSlots[pass] = kept;
                list[kept++] = slot;
            } else if (slot.component) {
                slot.component->m_passSlots[pass] = Component::kNoSlot;
            }
        list.resize(kept);
    }
    CompactUnstarted();
    kept = 0;
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i]) {
            m_objects[i]->m_slot = kept;
            if (i != kept) m_objects[kept] = std::move(m_objects[i]);
            ++kept;
        }
    m_objects.resize(kept);
}

void World::DestroyAllNow() {
    // Pending destructions first, so every object gets its OnDestroy exactly once.
    ProcessDestroys();
    // Roots are enough, since DestroyNow takes their children along.
    for (auto& o : m_objects)
        if (o && !o->transform().parent()) Destroy(o.get());
    ProcessDestroys();
    m_objects.clear();
    m_components.clear();
    for (auto& list : m_passes) list.clear();
    m_unstarted.clear();
    m_unstartedScanFrom = 0;
    m_unstartedGaps = 0;
    m_needsCompact = false;
    m_gaps = 0;
}

// ---- application notifications ----

void World::NotifyPause(bool paused) {
    ForEachRunnable(0, [paused](Component* c) { c->OnApplicationPause(paused); });
}
void World::NotifyFocus(bool focused) {
    ForEachRunnable(0, [focused](Component* c) { c->OnApplicationFocus(focused); });
}
// Like the other notifications, it reaches started, enabled components on active objects and no
// others.
void World::NotifyQuit() {
    ForEachRunnable(0, [](Component* c) { c->OnApplicationQuit(); });
}

// ---- routines ----

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (owner && (owner->m_destroyRequested || !owner->gameObject()->activeInHierarchy())) {
        Log::Error("Routine couldn't be started because the object '" + owner->name() + "' is inactive");
        return {};
    }
    if (owner) owner->m_startedRoutines = true;
    RoutineEntry entry;
    // Ids only grow and entries are appended, which keeps m_routines sorted for the binary search
    // in FindRoutine.
    entry.id = ++m_nextRoutineId;
    entry.owner = Ref<Component>(owner);
    entry.owned = owner != nullptr;
    entry.ownerKey = owner;
    entry.root = routine.Release();
    // A routine without an owner first runs in the next ResumeRoutines(false) pass; an owned one
    // runs at once, up to its first wait.
    entry.notRunYet = owner == nullptr;
    const long id = entry.id;
    m_routines.push_back(entry);
    if (owner) m_routinesByOwner[owner].push_back(id);
    if (entry.notRunYet) return RoutineHandle(id);
    RunRoutine(id, entry.root);
    // Frees the routine straight away if it finished without waiting or was stopped while it ran.
    CollectRoutines({id});
    return RoutineHandle(id);
}

// The pointer holds only until m_routines changes, so look the id up again after running a
// routine.
World::RoutineEntry* World::FindRoutine(long id) {
    const auto it = std::lower_bound(m_routines.begin(), m_routines.end(), id,
                                     [](const RoutineEntry& r, long key) { return r.id < key; });
    return it != m_routines.end() && it->id == id ? &*it : nullptr;
}

const World::RoutineEntry* World::FindRoutine(long id) const { return const_cast<World*>(this)->FindRoutine(id); }

// ownerKey serves purely as a map key and is not dereferenced: the owner may be destroyed already.
void World::ForgetOwner(const RoutineEntry& entry) {
    if (!entry.ownerKey) return;
    const auto it = m_routinesByOwner.find(entry.ownerKey);
    if (it == m_routinesByOwner.end()) return;
    std::erase(it->second, entry.id);
    if (it->second.empty()) m_routinesByOwner.erase(it);
}

void World::StopRoutine(long id) {
    // Marked first and freed afterwards, so a routine may stop itself: while it is on the call
    // stack, its freeing is put off.
    if (RoutineEntry* r = FindRoutine(id)) r->stopped = true;
    CollectRoutines({id});
}

void World::StopRoutinesOf(const Component* owner) {
    // Most components never start one: their destruction skips the search.
    if (owner && !owner->m_startedRoutines) return;
    if (!owner) {
        // Routines whose owner is gone.
        bool any = false;
        for (auto& r : m_routines)
            if (r.owned && !r.owner) r.stopped = any = true;
        if (any) CollectFinishedRoutines();
        return;
    }
    const auto it = m_routinesByOwner.find(owner);
    if (it == m_routinesByOwner.end()) return;
    // The ids are taken out before anything is freed, because ForgetOwner edits this same map.
    std::vector<long> ids = std::move(it->second);
    m_routinesByOwner.erase(it);
    // The weak owner is compared too, as the map key is a bare address.
    for (long id : ids)
        if (RoutineEntry* r = FindRoutine(id); r && r->owner.Get() == owner) r->stopped = true;
    CollectRoutines(std::move(ids));
}

void World::SetRoutinePaused(long id, bool paused) {
    // Pausing doesn't extend a timed wait: if its moment passes meanwhile, the routine continues
    // in the first pass after it is unpaused.
    if (RoutineEntry* r = FindRoutine(id)) r->paused = paused;
}

bool World::IsRoutineRunning(long id) const {
    const RoutineEntry* r = FindRoutine(id);
    return r && !r->stopped && r->root && !r->root.done();
}

bool World::IsRoutineOnStack(long id) const {
    return std::find(m_runningRoutines.begin(), m_runningRoutines.end(), id) != m_runningRoutines.end();
}

// Notes the id while the coroutine runs, so the Collect methods don't destroy a frame that is
// still executing. It is a stack because one routine may start another.
void World::RunRoutine(long id, Routine::Handle handle) {
    m_runningRoutines.push_back(id);
    handle.resume(); // may start, stop or finish other routines
    m_runningRoutines.pop_back();
}

void World::CollectFinishedRoutines() {
    // A routine on the call stack is freed once it yields; entries are erased outside passes.
    for (auto& r : m_routines) {
        if (!r.root || IsRoutineOnStack(r.id)) continue;
        if (r.stopped || r.root.done() || (r.owned && !r.owner)) {
            ForgetOwner(r);
            r.root.destroy();
            r.root = {};
        }
    }
    std::erase_if(m_collectLater, [this](long id) {
        const RoutineEntry* r = FindRoutine(id);
        return !r || !r->root;
    });
    // Entries are erased only outside a pass, since ResumeRoutines walks them by index; until then
    // an empty root marks them as dead.
    if (m_routinePassDepth == 0) std::erase_if(m_routines, [](const RoutineEntry& r) { return !r.root; });
}

void World::CollectRoutines(std::vector<long> ids) {
    // Only routines just run or stopped can be over, besides those that had to wait for the
    // call stack; they go in id order, as a full collection would free them.
    ids.insert(ids.end(), m_collectLater.begin(), m_collectLater.end());
    m_collectLater.clear();
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (long id : ids) {
        RoutineEntry* r = FindRoutine(id);
        if (!r || !r->root || !(r->stopped || r->root.done() || (r->owned && !r->owner))) continue;
        if (IsRoutineOnStack(id)) {
            m_collectLater.push_back(id);
            continue;
        }
        // The root is emptied before the frame is destroyed, because destructors inside it may
        // call back into the world and must find the entry already dead. The entry itself stays
        // for CollectFinishedRoutines to erase.
        ForgetOwner(*r);
        const Routine::Handle root = r->root;
        r->root = {};
        root.destroy();
    }
}

void World::ResumeRoutines(bool endOfFramePass) {
    const long frame = Time::frameCount();
    ++m_routinePassDepth;
    // Routines started during the pass lie beyond count and wait for a later one.
    const size_t count = m_routines.size();
    for (size_t i = 0; i < count && i < m_routines.size(); ++i) {
        RoutineEntry& r = m_routines[i];
        if (!r.root || r.stopped || r.paused || r.root.done()) continue;
        if (r.owned && (!r.owner || r.owner->m_destroyRequested)) {
            r.stopped = true;
            continue;
        }
        if (r.notRunYet) {
            if (endOfFramePass) continue;
            r.notRunYet = false;
            RunRoutine(r.id, r.root);
            continue;
        }
        // Follows nested routines down to the innermost, which is the one that is waiting and has
        // to be resumed.
        Routine::Handle inner = r.root;
        while (inner.promise().child) inner = inner.promise().child;
        const WaitState& w = inner.promise().wait;
        bool ready = false;
        if (endOfFramePass) {
            ready = w.kind == WaitKind::EndOfFrame;
        } else if (w.kind != WaitKind::EndOfFrame && frame > w.frame) {
            // Reached only once the frame number has passed w.frame: with 10 there, frame 11 is
            // the earliest. Seconds follows scaled time and stands still at scale 0, while
            // Realtime follows unscaled frame time. Until without a predicate is ready at once.
            switch (w.kind) {
            case WaitKind::Seconds: ready = Time::time() >= w.until; break;
            case WaitKind::Realtime: ready = Time::unscaledTime() >= w.until; break;
            case WaitKind::Until: ready = !w.predicate || w.predicate(); break;
            default: ready = true; break;
            }
        }
        if (!ready) continue;
        RunRoutine(r.id, inner);
    }
    // Lowered before collecting, so the outermost pass can erase dead entries.
    --m_routinePassDepth;
    CollectFinishedRoutines();
}

// ---- scenes ----

void World::RegisterScene(const std::string& name, std::function<void()> builder) {
    for (auto& [n, b] : m_sceneBuilders)
        if (n == name) {
            // Registering a known name replaces its builder in place, which keeps names unique.
            b = std::move(builder);
            return;
        }
    m_sceneBuilders.emplace_back(name, std::move(builder));
}

void World::UnregisterScene(const std::string& name) {
    std::erase_if(m_sceneBuilders, [&](const auto& p) { return p.first == name; });
}

bool World::IsSceneRegistered(const std::string& name) const {
    return std::any_of(m_sceneBuilders.begin(), m_sceneBuilders.end(), [&](const auto& p) { return p.first == name; });
}

std::vector<std::string> World::RegisteredSceneNames() const {
    std::vector<std::string> out;
    for (const auto& [n, b] : m_sceneBuilders) out.push_back(n);
    return out;
}

void World::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!IsSceneRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not registered");
        return;
    }
    // The state is shared with the AsyncSceneLoad handed to the caller, who can thus hold the load
    // back and see when it is done.
    m_pendingLoads.push_back({name, mode, std::make_shared<AsyncSceneLoad::State>()});
}

AsyncSceneLoad World::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    LoadScene(name, mode);
    // For an unknown name LoadScene has queued nothing, so back() must not be read.
    if (!IsSceneRegistered(name)) return {};
    return AsyncSceneLoad(m_pendingLoads.back().state);
}

void World::UnloadScene(const std::string& name) {
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const SceneEntry& s) { return s.name == name; });
    if (it == m_scenes.end()) return;
    // Copied because erasing the entry invalidates the iterator, and the handle is needed after
    // that.
    const int handle = it->handle;
    for (auto& o : m_objects)
        if (o && !o->transform().parent() && o->m_scene == handle) Destroy(o.get());
    m_scenes.erase(it);
    // The first scene still loaded takes over as active, or 0 when none is left.
    if (m_activeScene == handle) m_activeScene = m_scenes.empty() ? 0 : m_scenes.front().handle;
}

std::string World::ActiveSceneName() const {
    for (const auto& s : m_scenes)
        if (s.handle == m_activeScene) return s.name;
    return {};
}

std::vector<std::string> World::LoadedSceneNames() const {
    std::vector<std::string> out;
    for (const auto& s : m_scenes) out.push_back(s.name);
    return out;
}

int World::CreationScene() const { return m_creationScene != 0 ? m_creationScene : m_activeScene; }

void World::ApplySceneLoads() {
    if (m_pendingLoads.empty()) return;
    // Loads asked for while these run wait for the next frame.
    auto loads = std::move(m_pendingLoads);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new
    // requests arrive.
    m_pendingLoads.clear();
    for (auto& load : loads) {
        if (!load.state->allowSceneActivation) {
            // A load held back by its caller is queued again with the same state and looked at
            // again next frame.
            m_pendingLoads.push_back(load);
            continue;
        }
        // Copied, so the builder may register or unregister scenes while it runs. If the name was
        // unregistered since the request, the scene is loaded empty.
        std::function<void()> builder;
        for (auto& [n, b] : m_sceneBuilders)
            if (n == load.name) builder = b;
        if (load.mode == LoadSceneMode::Single) {
            for (auto& o : m_objects)
                if (o && !o->transform().parent() && o->m_scene != kPersistentScene) Destroy(o.get());
            // Carried out at once, so the old scene's OnDestroy callbacks finish before the new
            // scene is built.
            ProcessDestroys();
            m_scenes.clear();
        }
        const int handle = m_nextSceneHandle++;
        m_scenes.push_back({handle, load.name});
        if (load.mode == LoadSceneMode::Single || m_activeScene == 0) m_activeScene = handle;
        const int previousCreation = m_creationScene;
        m_creationScene = handle;
        if (builder) builder();
        // Restored so that objects created after the builder no longer land in this scene by
        // default.
        m_creationScene = previousCreation;
        load.state->isDone = true;
    }
}

} // namespace engine
