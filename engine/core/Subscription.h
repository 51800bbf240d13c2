#pragma once
// Move-only ownership of one listener registration, the one token every event source hands out.
//
//   m_onClick = button->onClick().AddListener([this] { Close(); });   // keep the token
//   m_onClick.Reset();                                                // or just drop it
//
// The source builds the token from two functions: `cancel` takes the listener off the source,
// and `active` tells whether the source still has it. The token calls `cancel` exactly once,
// when it is reset, assigned over or destroyed; after that the source must never call the
// listener again. Both functions must be safe to call once the source is gone (capture a
// weak_ptr or a shared record, not the source itself), so a token may outlive its source.
#include <functional>

namespace engine {

class Subscription {
public:
    using Cancel = std::function<void()>;
    using IsActive = std::function<bool()>;

    Subscription() = default;
    // Without `active`, the token reads active until it is reset.
    explicit Subscription(Cancel cancel, IsActive active = nullptr);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    // Takes the listener off now; an empty token stays empty.
    void Reset();
    // True while the token holds a registration its source still has.
    bool Active() const;

private:
    Cancel m_cancel;
    IsActive m_active;
};

} // namespace engine
