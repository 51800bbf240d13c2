/*
 * Fills the spell factory with a creator for each spell class and registers the object templates
 * of the two area effects. RegisterAll does both and belongs before a cast that needs them.
 * CreateEffect is the runtime side: it turns a registered template path into an object placed in
 * the scene.
 */
#include "battle/spells/kinds/SpellKinds.h"

#include <memory>
#include <string>

#include "battle/arena/GameLayers.h"
#include "battle/spells/SpellFactory.h"
#include "battle/spells/kinds/AttractSpell.h"
#include "battle/spells/kinds/ExplosionSpell.h"
#include "battle/spells/kinds/FogSpell.h"
#include "battle/spells/kinds/GrowSpell.h"
#include "battle/spells/kinds/ImpulseSpell.h"
#include "battle/spells/kinds/JumpSpell.h"
#include "battle/spells/kinds/MirrorSpell.h"
#include "battle/spells/kinds/OffspringSpell.h"
#include "battle/spells/kinds/ShrinkSpell.h"
#include "battle/spells/kinds/SlideSpell.h"
#include "battle/spells/kinds/SubdivideSpell.h"
#include "battle/spells/kinds/TowerSpell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PointEffector2D.h"

namespace Tarvik {
namespace {

// The creator captures nothing and builds a new T at each call, so two spells of one kind are
// separate objects.
template <class T>
void RegisterKind(SpellID id) {
    if (!SpellFactory::IsRegistered(id)) SpellFactory::Register(id, [] { return std::make_unique<T>(); });
}

// The area is as large as the spell circle at the same scale.
engine::GameObject* BuildEffectorArea(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(GameLayers::Layer("Trigger"));
    auto* area = go->AddComponent<engine::CircleCollider2D>();
    area->SetRadius(1.0f);
    area->SetIsTrigger(true);
    // A child of a unit joins the unit's body: it must not add to its mass.
    area->SetDensity(0);
    go->AddComponent<engine::PointEffector2D>();
    return go;
}

} // namespace

void SpellKinds::RegisterTemplates() {
    const std::string explosion(kExplosionTemplate);
    const std::string attract(kAttractTemplate);
    // The builders capture their own string copies because they can run after this function has
    // returned and its locals are gone.
    engine::Resources::RegisterTemplate(explosion, [explosion] { return BuildEffectorArea(explosion); });
    engine::Resources::RegisterTemplate(attract, [attract] { return BuildEffectorArea(attract); });
}

void SpellKinds::RegisterAll() {
    RegisterKind<OffspringSpell>(SpellID::Offspring);
    RegisterKind<ImpulseSpell>(SpellID::Impulse);
    RegisterKind<GrowSpell>(SpellID::Grow);
    RegisterKind<ExplosionSpell>(SpellID::Explosion);
    RegisterKind<JumpSpell>(SpellID::Jump);
    RegisterKind<SlideSpell>(SpellID::Slide);
    RegisterKind<SubdivideSpell>(SpellID::Subdivide);
    RegisterKind<TowerSpell>(SpellID::Tower);
    RegisterKind<AttractSpell>(SpellID::Attract);
    RegisterKind<FogSpell>(SpellID::Fog);
    RegisterKind<MirrorSpell>(SpellID::Mirror);
    RegisterKind<ShrinkSpell>(SpellID::Shrink);
    // Unlike the spell creators, the templates are not checked for an earlier registration here:
    // each call registers both again.
    RegisterTemplates();
}

engine::GameObject* SpellKinds::CreateEffect(std::string_view path, engine::Vector2 position) {
    // Callers must be ready for null: it comes back for an unregistered path and also when
    // instantiation yields nothing.
    if (!engine::Resources::HasTemplate(path)) return nullptr;
    engine::GameObject* effect = engine::Resources::Instantiate(path);
    if (!effect) return nullptr;
    // Position and rotation replace whatever the template set; its scale is left as built.
    effect->transform().SetPosition(position);
    effect->transform().SetRotation(0);
    return effect;
}

} // namespace Tarvik
