#pragma once
// The information popup of a creature type: its information card and every upgrade of its
// levels in two groups, spells and other upgrades; the upgrades of the levels still ahead sit
// under a locked overlay. The list grows downward in its container, whose height is the
// running offset.
#include <string>

#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/UpgradeID.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/popups/SimplePopup.h"

namespace Tarvik {

class UpgradeGroupTitle : public engine::Component {
public:
    engine::Ref<engine::ui::Text> m_title;
    void SetTitle(const std::string& title);
};

class UpgradeInfoItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_icon; // with an image
    engine::Ref<engine::GameObject> m_title;
    engine::Ref<engine::GameObject> m_description;
    engine::Ref<engine::GameObject> m_arrow;

    void Setup(UpgradeID upgradeId);
};

class QuogInfoPopup : public SimplePopup {
public:
    // Editor values.
    engine::Ref<engine::GameObject> m_quogcCardContainer;
    engine::Ref<engine::ui::Text> m_titleText;
    std::string m_upgradeGroupTemplate;
    std::string m_upgradeItemTemplate;
    std::string m_lockedUpgradesTemplate;
    engine::Ref<engine::ui::RectTransform> m_upgradesContainer;
    float m_commonSpacing = 0;
    float m_headerSpacing = 0;
    float m_additionalPadding = 10;

    void Setup(QuogRaceID quogRaceId);
    void CreateUpgradeGroupTitle(const std::string& title, bool spacing);
    UpgradeInfoItem* CreateUpgradeItem(UpgradeID upgradeId);
    void CreateLockedOverlay(float height, engine::Vector2 position);
    void IncreaseScrollHeight(float delta);

    QuogRaceID quogRaceId() const { return m_quogRaceId; }
    float listHeight() const;

private:
    // The template's object at (0, -height) of the container, pivoted on its top centre.
    engine::ui::RectTransform* CreateInList(const std::string& path);
    void SetListHeight(float height);

    QuogRaceID m_quogRaceId = QuogRaceID::Origin;
};

} // namespace Tarvik
