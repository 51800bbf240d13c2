/*
 * Holds one listener's cancel function and runs it once, on reset, reassignment or destruction.
 */
#include "engine/core/Subscription.h"

#include <utility>

namespace engine {

// Without a cancel function the check is dropped too, leaving the token empty.
Subscription::Subscription(Cancel cancel, IsActive active)
    : m_cancel(std::move(cancel)), m_active(m_cancel ? std::move(active) : nullptr) {}

// A moved-from std::function has an unspecified value, so exchange empties the source explicitly;
// otherwise both tokens might cancel.
Subscription::Subscription(Subscription&& other) noexcept
    : m_cancel(std::exchange(other.m_cancel, nullptr)), m_active(std::exchange(other.m_active, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The listener held so far is cancelled before the new one moves in.
        Reset();
        m_cancel = std::exchange(other.m_cancel, nullptr);
        m_active = std::exchange(other.m_active, nullptr);
    }
    return *this;
}

Subscription::~Subscription() { Reset(); }

void Subscription::Reset() {
    // Empty the token first: the cancel may run code that resets or reassigns this token again.
    Cancel cancel = std::exchange(m_cancel, nullptr);
    m_active = nullptr;
    if (cancel) cancel();
}

bool Subscription::Active() const { return m_cancel && (!m_active || m_active()); }

} // namespace engine
