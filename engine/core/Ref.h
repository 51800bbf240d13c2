#pragma once
// Weak handles to scene objects and components: they read empty once the object is destroyed.
#include <memory>

namespace engine {

namespace detail {
struct Lifetime {
    bool alive = true;
};
} // namespace detail

// Base of everything a Ref can point at.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (m_lifetime) m_lifetime->alive = false;
    }

    // False once destroyed at the end of a frame (Destroy itself only marks it).
    bool IsAlive() const { return !m_lifetime || m_lifetime->alive; }
    // Made when the first handle is: most parts of a unit never get one, and so neither
    // allocate it when made nor free it when removed.
    const std::shared_ptr<detail::Lifetime>& Lifetime() const {
        if (!m_lifetime) m_lifetime = std::make_shared<detail::Lifetime>();
        return m_lifetime;
    }

private:
    mutable std::shared_ptr<detail::Lifetime> m_lifetime;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_ptr(object) {
        if (object) m_life = static_cast<const Object*>(object)->Lifetime();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return m_life && m_life->alive ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    // Same target, whether or not it is still alive.
    friend bool operator==(const Ref& a, const Ref& b) { return a.m_ptr == b.m_ptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<const detail::Lifetime> m_life;
};

} // namespace engine
