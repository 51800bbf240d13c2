#pragma once
// Base of persistent single-instance scene components. The first Instance() makes an object
// named after the full type name, adds T (its Awake runs inside that call, so Awake must not
// read Instance()) and keeps it across scene loads. Once that object is destroyed the next
// call makes a new one.
#include <mutex>

#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace Tarvik {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (!m_instance) {
            engine::GameObject* go = engine::GameObject::Create(engine::FullTypeName<T>());
            T* component = go->AddComponent<T>();
            m_instance = engine::Ref<T>(component);
            engine::DontDestroyOnLoad(go);
        }
        return m_instance.Get();
    }
    // Without creating one.
    static T* Existing() { return m_instance.Get(); }

private:
    // NOLINTBEGIN(readability-identifier-naming): established names
    static inline engine::Ref<T> m_instance;
    static inline std::recursive_mutex m_lock;
    // NOLINTEND(readability-identifier-naming)
};

} // namespace Tarvik
