#pragma once
// Looking up the live components of an object that implement a UI interface.
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::ui {

// Components of the object that are enabled, not being destroyed and implement I.
template <class I>
std::vector<I*> ActiveComponentsOf(const GameObject* object) {
    std::vector<I*> out;
    if (!object) return out;
    for (const auto& c : object->components())
        if (c->isActiveAndEnabled())
            if (auto* i = dynamic_cast<I*>(c.get())) out.push_back(i);
    return out;
}

template <class I>
I* FirstActiveComponentOf(const GameObject* object) {
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (c->isActiveAndEnabled())
            if (auto* i = dynamic_cast<I*>(c.get())) return i;
    return nullptr;
}

} // namespace engine::ui
