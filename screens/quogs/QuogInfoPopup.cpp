/*
 * Fills a popup with a creature type's card and a scrolling list of its upgrades. Setup drives it
 * all: it reads the player's level, sorts the upgrades into two groups and appends titles and
 * items one after another. The container's height is the shared cursor: CreateInList places an
 * object at it without moving it, and the callers add spacing before and the object's height
 * after. Setup appends without clearing the list, so it suits one call per popup.
 */
#include "screens/quogs/QuogInfoPopup.h"

#include <optional>
#include <vector>

#include "battle/quogui/InfoQuogCard.h"
#include "battle/quogui/QuogFactory.h"
#include "battle/upgrades/Upgrade.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/meta/MetagameInfo.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/Resources.h"

namespace Tarvik {
namespace {

void SetTextOf(engine::GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponent<engine::ui::Text>()) label->SetText(text);
}

// One upgrade with the level of the entry it came from. An entry can carry several ids, so an
// entry of level 3 with two ids becomes two of these, both with level 3.
struct ListedUpgrade {
    UpgradeID id;
    int level;
};

// The first position whose level is beyond `level`; none when every level is reached.
std::optional<size_t> FirstLocked(const std::vector<ListedUpgrade>& list, int level) {
    // The overlay covers everything from this position to the end, so the list has to be in
    // ascending level order. Levels 1, 3, 5 at level 3 give position 2.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].level > level) return i;
    return std::nullopt;
}

} // namespace

void UpgradeGroupTitle::SetTitle(const std::string& title) {
    if (engine::ui::Text* text = m_title.Get()) text->SetText(title);
}

// Each part is optional: a missing object, component or sprite leaves what the template shows and
// the rest is still filled.
void UpgradeInfoItem::Setup(UpgradeID upgradeId) {
    if (engine::GameObject* icon = m_icon.Get())
        if (auto* image = icon->GetComponent<engine::ui::Image>())
            if (const auto sprite = LocalSettings::GetSprite(Upgrade::GetIconKey(upgradeId))) image->SetSprite(*sprite);
    SetTextOf(m_title.Get(), LocalSettings::GetString(Upgrade::GetTitleKey(upgradeId)));
    SetTextOf(m_description.Get(), LocalSettings::GetString(Upgrade::GetDescriptionKey(upgradeId)));
    // The arrow marks an improvement; a new spell is not one.
    if (engine::GameObject* arrow = m_arrow.Get()) arrow->SetActive(!Upgrade::IsUnlockUpgrade(upgradeId));
}

float QuogInfoPopup::listHeight() const {
    const engine::ui::RectTransform* container = m_upgradesContainer.Get();
    return container ? container->sizeDelta().y : 0;
}

void QuogInfoPopup::SetListHeight(float height) {
    if (engine::ui::RectTransform* container = m_upgradesContainer.Get())
        container->SetSizeDelta({container->sizeDelta().x, height});
}

void QuogInfoPopup::Setup(QuogRaceID quogRaceId) {
    m_quogRaceId = quogRaceId;
    if (engine::ui::Text* title = m_titleText.Get())
        title->SetText(LocalSettings::GetString(QuogLoadingInfo::GetTitleKey(quogRaceId)));
    const int level = MetagameInfo::Instance()->PlayerProgress().GetQuogLevel(quogRaceId);
    if (InfoQuogCard* card =
            QuogFactory::CreateQuogInfoCard(QuogLoadingInfo::GetQuogRarity(quogRaceId), m_quogcCardContainer.Get()))
        card->Setup(quogRaceId, level);

    std::vector<ListedUpgrade> spells;
    std::vector<ListedUpgrade> upgrades;
    for (const LevelUpgradeEntry& entry : QuogLoadingInfo::GetLevelUpgrades(quogRaceId, false))
        for (UpgradeID id : entry.upgradesIds)
            (Upgrade::IsUnlockUpgrade(id) ? spells : upgrades).push_back({id, entry.level});

    const auto list = [&](const std::vector<ListedUpgrade>& items) {
        // Each group finds its own border, so one may have an overlay while the other, fully
        // reached, has none.
        const std::optional<size_t> locked = FirstLocked(items, level);
        const float n = static_cast<float>(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            UpgradeInfoItem* item = CreateUpgradeItem(items[i].id);
            if (!item || !locked || i != *locked) continue;
            auto* rect = item->GetComponent<engine::ui::RectTransform>();
            const float f = static_cast<float>(i);
            const float h = rect->rect().height;
            // Covers the items from i to the last, with the gaps between them, and takes item i's
            // height for all. With 5 items, i = 2, height 100 and spacing 10 it is 100 * 3 + 10 *
            // 2 = 320.
            CreateLockedOverlay(h * (n - f) + m_commonSpacing * (n - f - 1), rect->anchoredPosition());
        }
    };
    CreateUpgradeGroupTitle("Spells", false);
    list(spells);
    if (!upgrades.empty()) {
        CreateUpgradeGroupTitle("Upgrades", true);
        list(upgrades);
        // The overlay reaches this much below the last item; without the extra height it would
        // stick out of the container.
        IncreaseScrollHeight(m_additionalPadding);
    }
}

engine::ui::RectTransform* QuogInfoPopup::CreateInList(const std::string& path) {
    engine::ui::RectTransform* container = m_upgradesContainer.Get();
    if (!container) {
        U::LogError("The information popup has no list container");
        return nullptr;
    }
    if (!engine::Resources::HasTemplate(path)) {
        U::LogError("The list template " + path + " does not exist");
        return nullptr;
    }
    engine::GameObject* object = engine::Resources::Instantiate(path);
    if (!object) return nullptr;
    auto* rect = engine::ui::RectTransform::Require(object);
    rect->SetParent(container, false);
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    // Y points up, so the offset is negated: a list already 240 high puts the next object's top
    // edge at -240.
    rect->SetAnchoredPosition({0, -listHeight()});
    return rect;
}

void QuogInfoPopup::CreateUpgradeGroupTitle(const std::string& title, bool spacing) {
    if (spacing) IncreaseScrollHeight(m_headerSpacing);
    engine::ui::RectTransform* rect = CreateInList(m_upgradeGroupTemplate);
    if (!rect) return;
    if (auto* group = rect->GetComponent<UpgradeGroupTitle>()) group->SetTitle(title);
    IncreaseScrollHeight(rect->rect().height);
}

UpgradeInfoItem* QuogInfoPopup::CreateUpgradeItem(UpgradeID upgradeId) {
    IncreaseScrollHeight(m_commonSpacing);
    engine::ui::RectTransform* rect = CreateInList(m_upgradeItemTemplate);
    if (!rect) return nullptr;
    auto* item = rect->GetComponent<UpgradeInfoItem>();
    if (item) item->Setup(upgradeId);
    // Added even when the object has no item component, since it occupies its place in the list
    // all the same.
    IncreaseScrollHeight(rect->rect().height);
    return item;
}

void QuogInfoPopup::CreateLockedOverlay(float height, engine::Vector2 position) {
    const float keep = listHeight();
    engine::ui::RectTransform* rect = CreateInList(m_lockedUpgradesTemplate);
    if (!rect) return;
    // Grows by the padding at both ends, and the shift up by one padding below centres it on the
    // items: 320 with a padding of 10 becomes 340, starting 10 above the first locked item.
    rect->SetSizeDelta({rect->sizeDelta().x, height + 2 * m_additionalPadding});
    rect->SetAnchoredPosition(position + engine::Vector2{0, m_additionalPadding});
    // Drawn behind the items.
    rect->transform().SetAsFirstSibling();
    // The overlay takes no room of its own, so the items that follow continue from the same
    // offset.
    SetListHeight(keep);
}

void QuogInfoPopup::IncreaseScrollHeight(float delta) { SetListHeight(listHeight() + delta); }

} // namespace Tarvik
