/*
 * Turns a rarity or a creature type into a UI object by finding the template path, instantiating
 * it and attaching the result to a parent. Cards go through CreateFrom; where the caller wants the
 * card's component, CreateCard wraps it and discards an object that lacks one. Menu models take
 * their own route in CreateUIQuog, because their path comes from the settings and they are also
 * resized and coloured. Each creating method can answer null.
 */
#include "battle/quogui/QuogFactory.h"

#include <algorithm>

#include "battle/quogui/InfoQuogCard.h"
#include "battle/quogui/QuogIcon.h"
#include "battle/quogui/ShortQuogCard.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace Tarvik {
namespace {

// Without a parent the object stays unattached, which CreateQuogShortCard relies on. The
// rectangles are linked when both objects have one; otherwise the plain transforms are.
void AttachTo(engine::GameObject* object, engine::GameObject* parent) {
    if (!parent) return;
    auto* rect = object->GetComponent<engine::ui::RectTransform>();
    auto* parentRect = parent->GetComponent<engine::ui::RectTransform>();
    if (rect && parentRect)
        rect->SetParent(parentRect, false);
    else
        object->transform().SetParent(&parent->transform(), false);
}

// The template's object under `parent`; null (logged) when the path names no template.
engine::GameObject* CreateFrom(const std::string& path, engine::GameObject* parent) {
    if (!engine::Resources::HasTemplate(path)) {
        U::LogError("The card template " + path + " does not exist; the card is left out");
        return nullptr;
    }
    engine::GameObject* object = engine::Resources::Instantiate(path);
    if (object) AttachTo(object, parent);
    return object;
}

// Card is the component type searched for in the new object and its children; `kind` serves only
// to word the log message.
template <class Card>
Card* CreateCard(const std::string& path, engine::GameObject* parent, const char* kind) {
    engine::GameObject* object = CreateFrom(path, parent);
    if (!object) return nullptr;
    if (Card* card = object->GetComponentInChildren<Card>(true)) return card;
    U::LogError("The template " + path + " holds no " + kind + "; the card is left out");
    // The object already hangs under `parent` here, so answering null without destroying it would
    // leave a card on screen that the caller has no pointer to.
    engine::Destroy(object);
    return nullptr;
}

} // namespace

std::string QuogFactory::SelectionCardPath(QuogRarity rarity) {
    return "QuogCards/" + engine::EnumName(rarity) + "QuogCard";
}
std::string QuogFactory::InfoCardPath(QuogRarity rarity) {
    return "QuogInfoCards/" + engine::EnumName(rarity) + "QuogInfoCard";
}
std::string QuogFactory::ShortCardPath(QuogRarity rarity) {
    return "ShortQuogCards/" + engine::EnumName(rarity) + "ShortQuogCard";
}

engine::GameObject* QuogFactory::CreateQuogSelectionCard(QuogRarity rarity, engine::GameObject* parent) {
    return CreateFrom(SelectionCardPath(rarity), parent);
}

InfoQuogCard* QuogFactory::CreateQuogInfoCard(QuogRarity rarity, engine::GameObject* parent) {
    return CreateCard<InfoQuogCard>(InfoCardPath(rarity), parent, "information card");
}

engine::GameObject* QuogFactory::CreateUIQuog(QuogRaceID quogRaceId, engine::GameObject* parent,
                                              std::optional<QuogColorPreset> colorPreset) {
    const auto asset = LocalSettings::GetObjectTemplate(QuogLoadingInfo::GetUITemplateKey(quogRaceId));
    // Covers a type without an asset entry, an entry with an empty path and a path nobody
    // registered; all three give the same log line and null.
    if (!asset || asset->path.empty() || !engine::Resources::HasTemplate(asset->path)) {
        U::LogError("The creature type " + engine::EnumName(quogRaceId) + " has no menu model");
        return nullptr;
    }
    engine::GameObject* model = engine::Resources::Instantiate(asset->path);
    if (!model) return nullptr;
    AttachTo(model, parent);
    // A square model, as large as the container's shorter side.
    auto* rect = model->GetComponent<engine::ui::RectTransform>();
    const auto* parentRect = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
    // A 210 by 176 container gives a side of 176. With both anchors on the centre point the size
    // delta is the full size, so the model is centred at 176 by 176. The container is measured
    // once, here, so it needs its final size before the call; without a rectangle on either side
    // the model keeps the template's size.
    if (rect && parentRect) {
        const engine::Vector2 size = parentRect->rect().size();
        const float side = std::min(size.x, size.y);
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({});
        rect->SetSizeDelta({side, side});
    }
    // Without an icon the model keeps the template's colours.
    if (QuogIcon* icon = model->GetComponent<QuogIcon>())
        icon->SetupColor(colorPreset.value_or(QuogLoadingInfo::GetHumanColorPreset(quogRaceId)));
    return model;
}

ShortQuogCard* QuogFactory::CreateQuogShortCard(const std::string& playerName, QuogRaceID quogRaceId, int currentLevel,
                                                std::optional<QuogColorPreset> colorPreset, bool outlined) {
    // The rarity that picks the template is looked up from the type, so the caller passes only the
    // type. Setup runs before the card is returned, while it still has no parent.
    ShortQuogCard* card =
        CreateCard<ShortQuogCard>(ShortCardPath(QuogLoadingInfo::GetQuogRarity(quogRaceId)), nullptr, "short card");
    if (card) card->Setup(playerName, quogRaceId, currentLevel, colorPreset, outlined);
    return card;
}

} // namespace Tarvik
