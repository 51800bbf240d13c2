#pragma once
// The human's spell buttons in a row: every spell of its creature type's cost table (locked
// when not held) and any other spell its configuration holds. Each frame of the match the
// buttons that are not locked turn Ready or NotEnoughMana with the human's mana. A row wider
// than its container (a narrow phone, many spells) is scaled down to fit inside it.
#include <map>
#include <string>
#include <vector>

#include "core/catalogues/SpellID.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Tarvik {

class SpellButton;

class SpellsPanel : public engine::Component {
public:
    static constexpr const char* kSpellCardTemplate = "HUD/SpellButton";
    // Room kept free at each end of the row, in canvas units.
    static constexpr float kRowMargin = 24;

    void SetSpellCardTemplate(std::string path) { m_spellCardTemplate = std::move(path); }
    float spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }

    void Setup();
    // The button's object; null for a spell without one.
    engine::GameObject* GetSpellButton(SpellID spell) const;
    SpellButton* GetButton(SpellID spell) const;
    // Buttons in the order they stand.
    std::vector<SpellButton*> Buttons() const;
    // Whether a button is placing its spell.
    bool HasCastingButton() const;

protected:
    void Update() override;

private:
    // Scales the panel so that the row fits its parent's width; again whenever that changes.
    void FitRow();

    std::string m_spellCardTemplate = kSpellCardTemplate;
    float m_spacing = 26;
    std::map<SpellID, engine::Ref<SpellButton>> m_spellButtons;
    std::vector<SpellID> m_order;
    float m_rowWidth = 0;
    float m_fittedParentWidth = -1;
};

} // namespace Tarvik
