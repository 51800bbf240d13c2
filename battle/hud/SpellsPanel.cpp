/*
 * Builds the row of spell buttons and keeps their states and scale current. Setup gathers the
 * spells, makes one button for each from the template, lays them out around the panel's centre and
 * records the row's width. FitRow turns that width into a scale, and Update repeats the fit and
 * passes the human's mana on to the buttons as states. The map serves lookups by spell, while
 * m_order keeps the order of the row.
 */
#include "battle/hud/SpellsPanel.h"

#include <algorithm>
#include <cmath>

#include "battle/hud/SpellButton.h"
#include "battle/match/GameManager.h"
#include "battle/match/PlayerManager.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace Tarvik {

// Can be called again: the old buttons are destroyed and both containers emptied before the human
// is looked up, so without a human the panel ends up empty.
void SpellsPanel::Setup() {
    for (const auto& [id, button] : m_spellButtons)
        if (button) engine::Destroy(button->gameObject());
    m_spellButtons.clear();
    m_order.clear();
    const GameManager* match = GameManager::Instance();
    const PlayerManager* human = match ? match->HumanPlayer() : nullptr;
    if (!human) {
        U::LogWarning("The spells panel has no human side to show");
        return;
    }
    std::vector<SpellID> spells = QuogLoadingInfo::GetAllSpellIDs(human->QuogRaceID());
    if (human->playerConfiguration)
        for (SpellID held : human->playerConfiguration->GetSpellIds())
            if (std::find(spells.begin(), spells.end(), held) == spells.end()) spells.push_back(held);

    std::vector<engine::ui::RectTransform*> rects;
    for (SpellID spell : spells) {
        // A spell listed twice in the table still gets a single button.
        if (m_spellButtons.contains(spell)) continue;
        engine::GameObject* go = engine::Resources::Instantiate(m_spellCardTemplate);
        if (!go) return;
        auto* button = go->GetComponent<SpellButton>();
        auto* rect = go->GetComponent<engine::ui::RectTransform>();
        if (!button || !rect) {
            U::LogError("The template " + m_spellCardTemplate + " makes no spell button");
            engine::Destroy(go);
            return;
        }
        rect->SetParent(GetComponent<engine::ui::RectTransform>());
        const int cost = human->playerConfiguration ? human->playerConfiguration->GetSpellManaCost(spell) : 0;
        button->Setup(spell, cost);
        m_spellButtons[spell] = button;
        m_order.push_back(spell);
        rects.push_back(rect);
    }
    // A centred row.
    const float n = static_cast<float>(rects.size());
    m_rowWidth = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        const float width = rects[i]->rect().width;
        // Offsets are symmetric about zero. Three buttons 100 wide with spacing 26 stand at -126,
        // 0 and 126.
        const float x = (static_cast<float>(i) - (n - 1) / 2) * (width + m_spacing);
        rects[i]->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rects[i]->SetAnchoredPosition({x, 0});
        // Twice the farthest centre plus one width gives the full extent: 2 * 126 + 100 = 352 in
        // that example.
        m_rowWidth = std::max(m_rowWidth, 2 * std::fabs(x) + width);
    }
    // Forgets the last fit, so the new row is measured even if the parent's width is unchanged.
    m_fittedParentWidth = -1;
    FitRow();
}

void SpellsPanel::FitRow() {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    const engine::ui::RectTransform* parent = rect ? rect->parentRect() : nullptr;
    if (!parent) return;
    const float available = parent->rect().width - 2 * kRowMargin;
    if (available == m_fittedParentWidth) return;
    m_fittedParentWidth = available;
    // Only shrinks, never enlarges. A row of 352 in a parent 312 wide has 264 available and gets
    // scale 0.75; with no positive room the scale stays 1.
    const float scale = m_rowWidth > available && available > 0 ? available / m_rowWidth : 1.0f;
    rect->transform().SetLocalScale({scale, scale});
}

engine::GameObject* SpellsPanel::GetSpellButton(SpellID spell) const {
    SpellButton* button = GetButton(spell);
    return button ? button->gameObject() : nullptr;
}

SpellButton* SpellsPanel::GetButton(SpellID spell) const {
    const auto it = m_spellButtons.find(spell);
    return it == m_spellButtons.end() ? nullptr : it->second.Get();
}

// Walks m_order because the map iterates by SpellID rather than by position in the row.
std::vector<SpellButton*> SpellsPanel::Buttons() const {
    std::vector<SpellButton*> buttons;
    for (SpellID spell : m_order)
        if (SpellButton* button = GetButton(spell)) buttons.push_back(button);
    return buttons;
}

bool SpellsPanel::HasCastingButton() const {
    return std::any_of(m_spellButtons.begin(), m_spellButtons.end(),
                       [](const auto& entry) { return entry.second && entry.second->isCasting; });
}

void SpellsPanel::Update() {
    // Runs before the match checks so that the row follows size changes even while no match is
    // under way.
    FitRow();
    const GameManager* match = GameManager::Instance();
    const PlayerManager* human = match ? match->HumanPlayer() : nullptr;
    if (!match || !match->gameHasStarted() || !human) return;
    const float mana = human->manaPoints();
    for (SpellButton* button : Buttons()) {
        if (button->state() == SpellButton::State::Locked) continue;
        // Mana is fractional and compared unrounded: at cost 3, 2.9 is NotEnoughMana and 3.0 is
        // Ready.
        button->SetState(mana >= static_cast<float>(button->castCost) ? SpellButton::State::Ready
                                                                        : SpellButton::State::NotEnoughMana);
    }
}

} // namespace Tarvik
