/*
 * Walks from the object up to its root and refuses at the first active group that is not
 * interactable; a null object is allowed.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiQuery.h"

namespace engine::ui {

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (const CanvasGroup* g : ActiveComponentsOf<CanvasGroup>(t->gameObject()))
            if (!g->interactable()) return false;
    return true;
}

} // namespace engine::ui
