#pragma once
// The process-wide event bus: synchronous publish/subscribe on the main thread.
//
//   // Subscribe: the listener keeps the token; destroying it unsubscribes.
//   m_timerFired = EventManager::Instance().AddListener<TimerFired>(this, &EnergyManager::OnTimerFired);
//   m_anyLambda  = EventManager::Instance().AddListener<QuogEaten>([this](const QuogEaten&) { ... });
//
//   // Publish: delivered at once to the listeners of exactly that class, in registration order.
//   GameEvents::EnergyChanged e; e.oldValue = 3; e.newValue = 4;
//   EventManager::Instance().Raise(e);
//
//   // Unsubscribe explicitly (or just drop the token):
//   EventManager::Instance().RemoveListener<TimerFired>(this, &EnergyManager::OnTimerFired);
//   m_anyLambda.Reset();
//
// Rules of delivery:
// - Dispatch is on the exact run-time class of the event; listeners of a base or derived
//   class do not hear it.
// - A listener is identified by (object, member function), so adding the same pair twice
//   registers it once; the second call returns another token for the same registration, and
//   the listener stays until the last of its tokens is gone or RemoveListener is called.
//   Every lambda registration is a listener of its own.
// - Each class's chain is an immutable value that registration replaces. A raise works on
//   the chain it looked up: a listener added during a delivery first hears the next raise,
//   and one removed with RemoveListener during a delivery is still called in that delivery
//   when it comes later in the chain.
// - Dropping a token (destruction or Reset) means the listener may be gone: it is not called
//   again, not even later in a delivery already under way.
// - A raise from inside a handler is delivered completely before the outer one goes on.
// - An exception thrown by a handler ends that delivery and reaches the raiser.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/events/GameEvent.h"
#include "engine/core/Subscription.h"

namespace KEventManager {

namespace detail {

// Who a registration belongs to: an object and a member function, or a serial for a lambda.
struct ListenerKey {
    const void* object = nullptr;
    std::type_index methodType = typeid(void);
    // Member-function pointers can be two words wide; their bytes identify the function.
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    uint64_t serial = 0;

    bool operator==(const ListenerKey&) const = default;
};

struct ListenerKeyHash {
    size_t operator()(const ListenerKey& key) const noexcept;
};

struct Listener {
    Listener(std::type_index type, ListenerKey k, std::function<void(const GameEvent&)> c)
        : eventType(type), key(k), call(std::move(c)) {}

    std::type_index eventType;
    ListenerKey key;
    std::function<void(const GameEvent&)> call;
    bool alive = true;      // false once the last token is gone: never call again
    bool registered = true; // false once it has left the bus
    int tokens = 0;
};

} // namespace detail

class EventManager {
public:
    template <class T>
    using EventDelegate = std::function<void(const T&)>;

    // The one bus, made on first use and never destroyed, so tokens may outlive everything.
    static EventManager& Instance();

    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // Registers owner->method for events of exactly class T. A null owner or method
    // logs an error and gives an empty token.
    template <class T, class Owner, class Class>
    [[nodiscard]] engine::Subscription AddListener(Owner* owner, void (Class::*method)(const T&));

    // Registers a function as a listener of its own; only its token removes it.
    template <class T>
    [[nodiscard]] engine::Subscription AddListener(EventDelegate<T> handler);

    // Unregisters owner->method; silent when it is not registered. Its tokens become inactive.
    template <class T, class Owner, class Class>
    void RemoveListener(Owner* owner, void (Class::*method)(const T&));

    // Delivers e to the listeners of e's exact run-time class; silent when there are none.
    void Raise(const GameEvent& e);

private:
    using Chain = std::vector<std::shared_ptr<detail::Listener>>;

    EventManager() = default;

    template <class T, class Owner, class Class>
    static detail::ListenerKey MemberKey(Owner* owner, void (Class::*method)(const T&));

    static void LogNullListener(std::type_index type);
    engine::Subscription Register(std::type_index type, const detail::ListenerKey& key,
                          std::function<void(const GameEvent&)> call);
    // One more owner of the registration: the last token to go unregisters it.
    static engine::Subscription Token(const std::shared_ptr<detail::Listener>& listener);
    void Remove(const detail::ListenerKey& key);
    void Unregister(const std::shared_ptr<detail::Listener>& listener);
    void DropFromChain(const detail::Listener& listener);

    // Exact event class -> the chain of its listeners, in registration order.
    std::unordered_map<std::type_index, std::shared_ptr<const Chain>> m_delegates;
    // Listener identity -> its registration.
    std::unordered_map<detail::ListenerKey, std::shared_ptr<detail::Listener>, detail::ListenerKeyHash>
        m_delegateLookup;
    uint64_t m_nextSerial = 1;
};

// ---- templates ----

template <class T, class Owner, class Class>
detail::ListenerKey EventManager::MemberKey(Owner* owner, void (Class::*method)(const T&)) {
    using Method = void (Class::*)(const T&);
    detail::ListenerKey key;
    key.object = static_cast<const void*>(static_cast<Class*>(owner));
    key.methodType = typeid(Method);
    static_assert(sizeof(Method) <= sizeof(key.method), "member-function pointer wider than expected");
    std::memcpy(key.method.data(), &method, sizeof(Method));
    return key;
}

template <class T, class Owner, class Class>
engine::Subscription EventManager::AddListener(Owner* owner, void (Class::*method)(const T&)) {
    static_assert(std::is_base_of_v<GameEvent, T>, "events derive from GameEvent");
    static_assert(std::is_base_of_v<Class, Owner>, "the method must belong to the owner's class");
    if (owner == nullptr || method == nullptr) {
        LogNullListener(typeid(T));
        return {};
    }
    Class* object = owner;
    return Register(typeid(T), MemberKey(owner, method), [object, method](const GameEvent& e) {
        (object->*method)(static_cast<const T&>(e));
    });
}

template <class T>
engine::Subscription EventManager::AddListener(EventDelegate<T> handler) {
    static_assert(std::is_base_of_v<GameEvent, T>, "events derive from GameEvent");
    if (!handler) {
        LogNullListener(typeid(T));
        return {};
    }
    detail::ListenerKey key;
    key.serial = m_nextSerial++;
    return Register(typeid(T), key, [fn = std::move(handler)](const GameEvent& e) {
        fn(static_cast<const T&>(e));
    });
}

template <class T, class Owner, class Class>
void EventManager::RemoveListener(Owner* owner, void (Class::*method)(const T&)) {
    static_assert(std::is_base_of_v<GameEvent, T>, "events derive from GameEvent");
    static_assert(std::is_base_of_v<Class, Owner>, "the method must belong to the owner's class");
    if (owner == nullptr || method == nullptr) return;
    Remove(MemberKey(owner, method));
}

} // namespace KEventManager
