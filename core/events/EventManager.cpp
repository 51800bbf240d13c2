/*
 * Keeps two maps in step: one finds a registration by its identity, the other holds for each event
 * class the chain that Raise walks. Register and DropFromChain build a new chain and swap it in,
 * so a delivery can finish on the one it started with. Tokens share ownership of their listener
 * and count themselves in it. Nothing here locks, so the maps and counts rely on single-threaded
 * use.
 */
#include "core/events/EventManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/util/U.h"


namespace KEventManager {

namespace detail {

// Lambda keys differ only in serial, and hash_code may coincide for different types, so each field
// is mixed in; equality settles the remaining collisions.
size_t ListenerKeyHash::operator()(const ListenerKey& key) const noexcept {
    size_t h = std::hash<const void*>{}(key.object);
    const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(key.methodType.hash_code());
    mix(std::hash<uint64_t>{}(key.serial));
    for (unsigned char b : key.method) mix(b);
    return h;
}

} // namespace detail

// ---- EventManager ----

EventManager& EventManager::Instance() {
    // Deliberately never destroyed: tokens held by statics may be dropped during exit.
    static EventManager* instance = new EventManager();
    return *instance;
}

void EventManager::LogNullListener(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Copied before the free, because the demangler returns a malloc buffer; if it fails, the raw
    // type name is logged.
    const std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    Tarvik::U::LogError("EventManager: refused an empty listener for " + name);
}

engine::Subscription EventManager::Register(std::type_index type, const detail::ListenerKey& key,
                                    std::function<void(const GameEvent&)> call) {
    // The new call is discarded on a match. The key's method type includes the event class, so a
    // match is for the same event.
    if (const auto found = m_delegateLookup.find(key); found != m_delegateLookup.end())
        return Token(found->second); // already registered: one registration, one more owner

    auto listener = std::make_shared<detail::Listener>(type, key, std::move(call));
    m_delegateLookup.emplace(key, listener);

    auto chain = std::make_shared<Chain>();
    if (const auto current = m_delegates.find(type); current != m_delegates.end()) {
        chain->reserve(current->second->size() + 1);
        *chain = *current->second;
    }
    chain->push_back(listener);
    m_delegates[type] = std::move(chain);
    return Token(listener);
}

engine::Subscription EventManager::Token(const std::shared_ptr<detail::Listener>& listener) {
    ++listener->tokens;
    return engine::Subscription(
        [listener] {
            // The same pair added twice gives a count of 2: the first drop leaves 1 and returns,
            // the second reaches 0 and unregisters.
            if (--listener->tokens > 0) return;
            // The listener may be gone: silence it even later in a delivery under way.
            listener->alive = false;
            Instance().Unregister(listener);
        },
        [listener] { return listener->registered; });
}

void EventManager::Remove(const detail::ListenerKey& key) {
    const auto found = m_delegateLookup.find(key);
    if (found == m_delegateLookup.end()) return;
    // This copy keeps the listener alive once the erase has destroyed the map's own pointer.
    const std::shared_ptr<detail::Listener> listener = found->second;
    m_delegateLookup.erase(found);
    DropFromChain(*listener);
    listener->registered = false;
}

void EventManager::Unregister(const std::shared_ptr<detail::Listener>& listener) {
    // A token can outlast Remove, and its key may by then name a newer registration, which must
    // stay.
    if (!listener->registered) return;
    if (const auto found = m_delegateLookup.find(listener->key);
        found != m_delegateLookup.end() && found->second == listener)
        m_delegateLookup.erase(found);
    DropFromChain(*listener);
    listener->registered = false;
}

void EventManager::DropFromChain(const detail::Listener& listener) {
    const auto current = m_delegates.find(listener.eventType);
    if (current == m_delegates.end()) return;
    auto chain = std::make_shared<Chain>();
    chain->reserve(current->second->size());
    for (const auto& entry : *current->second)
        if (entry.get() != &listener) chain->push_back(entry);
    if (chain->empty())
        m_delegates.erase(current);
    else
        current->second = std::move(chain);
}

void EventManager::Raise(const GameEvent& e) {
    const auto found = m_delegates.find(std::type_index(typeid(e)));
    if (found == m_delegates.end()) return;
    // Hold the chain we looked up: handlers may replace the stored one while we walk it.
    const std::shared_ptr<const Chain> chain = found->second;
    // With A, B and C in the chain, if A drops B's last token, B is skipped and C still runs.
    for (const auto& listener : *chain)
        if (listener->alive) listener->call(e);
}

} // namespace KEventManager
