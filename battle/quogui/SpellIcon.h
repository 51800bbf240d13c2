#pragma once
// One spell slot on a creature card: the spell's icon, or a lock while the spell is not
// unlocked. Locked from creation.
#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/SpellID.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Tarvik {

class SpellIcon : public engine::Component {
public:
    // Editor values: the object with the icon image and the lock object.
    engine::Ref<engine::GameObject> m_icon;
    engine::Ref<engine::GameObject> m_lock;

    void Lock();
    void Unlock();
    void SetIconForSpell(SpellID spellId, QuogRaceID quogRaceId);

    bool locked() const { return m_locked; }

protected:
    // The parts may be wired after creation: a slot still locked then shows it at start.
    void Start() override {
        if (m_locked) Lock();
    }

private:
    bool m_locked = true; // from creation
};

} // namespace Tarvik
