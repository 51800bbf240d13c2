/*
 * Registers two templates that differ only in name, both built by one function, so the two circles
 * cannot drift apart in tag, layer or collider.
 */
#include "battle/spells/FingerCircle.h"

#include "battle/arena/BattleLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/CircleCollider2D.h"

namespace Tarvik {
namespace {
engine::GameObject* BuildCircle(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetTag(FingerCircle::kTag);
    go->SetLayer(BattleLayers::Finger());
    auto* area = go->AddComponent<engine::CircleCollider2D>();
    area->SetRadius(FingerCircle::kBaseRadius);
    // A trigger reports overlaps without a physical response, so the circle can pass over units
    // without pushing them.
    area->SetIsTrigger(true);
    go->AddComponent<FingerCircle>();
    return go;
}
} // namespace

void FingerCircle::RegisterTemplates() {
    engine::Resources::RegisterTemplate("FingerCircle", [] { return BuildCircle("FingerCircle"); });
    engine::Resources::RegisterTemplate("FingerCircleAI", [] { return BuildCircle("FingerCircleAI"); });
}

} // namespace Tarvik
