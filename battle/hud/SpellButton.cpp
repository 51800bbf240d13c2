/*
 * Turns one press on a spell button into a cast. Setup decides between Locked and NotEnoughMana,
 * and SetState then moves an unlocked button to and from Ready. An accepted press sets isCasting,
 * leaving the button creates the finger circle, dragging moves it, and the end of the drag or the
 * pointer's release hands it to ReleaseCircle, which casts or cancels. The handlers share
 * isCasting and m_pointerObject, and both must be cleared before another press can place a spell.
 */
#include "battle/hud/SpellButton.h"

#include <algorithm>
#include <string>

#include "battle/hud/GUIManager.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchMetagame.h"
#include "battle/match/PlayerManager.h"
#include "battle/spells/SpellSettings.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarvik {
namespace {
constexpr engine::Color kDisabledTint{0.45f, 0.45f, 0.5f, 1};
constexpr engine::Color kNoTint{1, 1, 1, 1};
} // namespace

void SpellButton::SetParts(engine::ui::Button* events, engine::ui::Image* abilityIcon, engine::ui::Text* manaText,
                           engine::GameObject* yellowBorderOncost) {
    m_events = events;
    m_abilityIcon = abilityIcon;
    m_manaText = manaText;
    m_yellowBorderOncost = yellowBorderOncost;
    // Brings the new parts in line with the current state, which is Locked until Setup runs.
    ApplyState();
}

PlayerManager* SpellButton::Human() {
    const GameManager* match = GameManager::Instance();
    return match ? match->HumanPlayer() : nullptr;
}

void SpellButton::Setup(SpellID spellId, int manaCost) {
    castCost = manaCost;
    m_spellId = spellId;
    const PlayerManager* human = Human();
    if (engine::ui::Image* icon = m_abilityIcon.Get())
        icon->SetSprite(SpellSettings::GetIconPath(spellId, human ? human->QuogRaceID() : QuogRaceID::Origin));
    bool unlocked = human && human->HasSpell(spellId);
    // The override can only narrow the choice: a held spell missing from its list is locked, and a
    // listed spell that is not held stays locked.
    if (const auto override = MatchMetagame::Get().MatchSettingsOverride()) {
        const auto& allowed = override->spellsIdsAvailable;
        unlocked = unlocked && std::find(allowed.begin(), allowed.end(), spellId) != allowed.end();
    }
    // Written directly because SetState refuses to leave Locked, which would make a repeated Setup
    // unable to unlock the button.
    m_state = unlocked ? State::NotEnoughMana : State::Locked;
    if (engine::ui::Text* text = m_manaText.Get()) text->SetText(std::to_string(castCost));
    ApplyState();
}

void SpellButton::SetState(State state) {
    if (m_state == State::Locked || m_state == state) return;
    m_state = state;
    ApplyState();
}

void SpellButton::ApplyState() {
    const bool ready = m_state == State::Ready;
    if (engine::ui::Button* events = m_events.Get()) events->SetInteractable(ready);
    if (engine::ui::Image* icon = m_abilityIcon.Get()) icon->SetTransitionTint(ready ? kNoTint : kDisabledTint);
    // The border also shows while mana is short; only a locked button hides it.
    if (engine::GameObject* border = m_yellowBorderOncost.Get()) border->SetActive(m_state != State::Locked);
}

void SpellButton::OnPointerDown(const engine::ui::PointerEventData&) {
    // The relay only listens while the spell can be paid for.
    if (m_state != State::Ready) return;
    // A tutorial step may hold some spells back.
    if (!MatchMetagame::Get().MayCastSpell(m_spellId)) return;
    PlayerManager* human = Human();
    // The state dates from the last SetState call and mana may have changed since, so the cost is
    // checked again.
    if (!human || human->manaPoints() < static_cast<float>(castCost)) return;
    human->beingCastedSpell = m_spellId;
    isCasting = true;
}

// Leaving the button turns an accepted press into a placement. A circle that already exists blocks
// a second one when the pointer crosses the button and leaves again.
void SpellButton::OnPointerExit(const engine::ui::PointerEventData& eventData) {
    // pointerPress is held only while the finger that pressed the button is still down.
    if (!isCasting || m_pointerObject || !eventData.pointerPress) return;
    PlayerManager* human = Human();
    if (!human) return;
    engine::GameObject* circle = human->CreateSpellCircle(m_spellId, GetScreenMousePos(eventData.position));
    if (!circle) return;
    auto* look = circle->AddComponent<engine::SpriteRenderer>();
    look->SetSprite(kFingerCircleSprite);
    look->SetSize({2 * 1.0f, 2 * 1.0f}); // the trigger's unit radius, before the cast-radius scale
    const engine::Color body = human->GetQuogColorPreset().bodyColor;
    // Halfway between the body colour and white: a channel of 0.2 becomes 0.6.
    look->SetColor({0.5f + 0.5f * body.r, 0.5f + 0.5f * body.g, 0.5f + 0.5f * body.b, 0.9f});
    look->SetSortingOrder(900);
    m_pointerObject = circle;
}

void SpellButton::OnDrag(const engine::ui::PointerEventData& eventData) {
    if (!isCasting) return;
    if (engine::GameObject* circle = m_pointerObject.Get())
        circle->transform().SetPosition(GetScreenMousePos(eventData.position));
}

void SpellButton::OnEndDrag(const engine::ui::PointerEventData& eventData) { ReleaseCircle(eventData.position); }

// With a circle out, whichever of this and OnEndDrag comes first releases it, and the other finds
// nothing left to do. A press that never left the button ends here without casting.
void SpellButton::OnPointerUp(const engine::ui::PointerEventData& eventData) {
    U::Log(std::to_string(engine::Time::frameCount()) + " pointer up");
    if (m_pointerObject) {
        ReleaseCircle(eventData.position);
        return;
    }
    isCasting = false;
}

void SpellButton::ReleaseCircle(engine::Vector2 screenPoint) {
    engine::GameObject* circle = m_pointerObject.Get();
    if (!isCasting || !circle) return;
    PlayerManager* human = Human();
    if (human) {
        // The HUD test uses the raw screen point, while the cast takes its place and radius from
        // the circle, so the circle must still exist here.
        if (GUIManager::IsOverHUD(screenPoint))
            human->ClearSelected();
        else
            human->CastSpell(m_spellId, circle->transform().position(), circle->transform().localScale().x);
    }
    isCasting = false;
    DropCircle();
}

void SpellButton::DropCircle() {
    if (engine::GameObject* circle = m_pointerObject.Get()) engine::Destroy(circle);
    m_pointerObject.Reset();
}

// A button destroyed during a drag takes its circle along, as no later pointer event would remove
// it.
void SpellButton::OnDestroy() { DropCircle(); }

engine::Vector2 SpellButton::GetScreenMousePos(engine::Vector2 screenPoint) {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
}

} // namespace Tarvik
