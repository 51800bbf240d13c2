// The creature information, upgrade and unlock popups: their contents, the information list's
// groups and locked overlay, and their closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../TableCases.h"
#include "QuogSelectionTestSupport.h"
#include "battle/quogui/InfoQuogCard.h"
#include "battle/quogui/QuogIcon.h"
#include "battle/upgrades/Upgrade.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/core/Log.h"
#include "screens/quogs/QuogInfoPopup.h"
#include "screens/quogs/UnlockQuogPopup.h"
#include "screens/quogs/UpgradeQuogPopup.h"
#include "ui/popups/SimplePopup.h"

namespace Tarvik::ScreenTests {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Tests::CaseName;
using Tests::TableTest;

// The canvas is looked up by name on each call, so the tests open the screen first. Null comes
// back both when nothing was instantiated and when the new object carries no Popup, which is why
// several tests assert on the result before calling Setup.
template <class Popup>
Popup* Create(const char* path) {
    engine::GameObject* canvas = engine::World::Get().Find("PopupCanvas");
    engine::GameObject* object = SimplePopup::Instantiate(path, canvas);
    return object ? object->GetComponentInChildren<Popup>(true) : nullptr;
}

// Keeps the hierarchy order, which the overlay checks below rely on. A child without a
// RectTransform would enter the result as a null pointer, and the callers dereference the entries
// unchecked.
std::vector<engine::ui::RectTransform*> Children(engine::ui::RectTransform* parent) {
    std::vector<engine::ui::RectTransform*> out;
    for (engine::Transform* child : parent->transform().children())
        out.push_back(child->gameObject()->GetComponent<engine::ui::RectTransform>());
    return out;
}

// ---- information popup ----

// Origin's spells come at levels 0, 0, 2 and 4; its seven other upgrades at levels 1, 3, 5,
// 6, 7, 8 and 9.
struct InfoCase {
    const char* name;
    // The saved level; an upgrade at exactly this level counts as reached. At level 2 the spells
    // of levels 0, 0 and 2 are reached, leaving 1 locked, while the upgrades of levels 3, 5, 6, 7,
    // 8 and 9 leave 6 locked.
    int level;
    int lockedSpells;   // items under the spells' overlay, 0 for none
    int lockedUpgrades; // items under the upgrades' overlay
};
class InfoListTest : public TableTest<QuogSelectionTest, InfoCase> {};

TEST_P(InfoListTest, GroupsTheUpgradesAndVeilsTheLevelsAhead) {
    const InfoCase& c = GetParam();
    // Setup receives just the type, so the level has to be saved beforehand for the card's power
    // and the overlays to follow it.
    SetLevel(QuogRaceID::Origin, c.level);
    Open();
    auto* popup = Create<QuogInfoPopup>(QuogSelectionScreen::kInfoPopupTemplate);
    ASSERT_NE(popup, nullptr);
    popup->Setup(QuogRaceID::Origin);
    EXPECT_EQ(popup->m_titleText->text(), "Origin");
    auto* card = popup->m_quogcCardContainer->GetComponentInChildren<InfoQuogCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->m_powerText->text(),
              "<sprite=6> " + std::to_string(QuogLoadingInfo::GetQuogBattleSettings(QuogRaceID::Origin, c.level, false).power));

    engine::ui::RectTransform* list = popup->m_upgradesContainer.Get();
    std::vector<std::string> titles;
    std::vector<UpgradeID> items;
    std::vector<float> overlays;
    float itemHeight = 0;
    float groupHeight = 0;
    // Sorts the children by the component they carry. Whatever is neither a title nor an item is
    // taken for an overlay, so a new kind of child in this list would be measured as one and upset
    // the comparison below.
    for (engine::ui::RectTransform* child : Children(list)) {
        if (auto* group = child->GetComponent<UpgradeGroupTitle>()) {
            titles.push_back(group->m_title->text());
            // Each title overwrites the last height, as each item does below; the height formulas
            // therefore assume that titles share one height and items another.
            groupHeight = child->rect().height;
        } else if (child->GetComponent<UpgradeInfoItem>()) {
            itemHeight = child->rect().height;
            // A placeholder, since the test uses just the number of items and not which upgrade
            // each one shows.
            items.push_back(UpgradeID{});
        } else {
            overlays.push_back(child->rect().height);
        }
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Spells", "Upgrades"}));
    // Four spells and seven other upgrades; the locked ones are listed too, so the count is the
    // same at each level.
    EXPECT_EQ(items.size(), 11u);
    const float s = popup->m_commonSpacing, pad = popup->m_additionalPadding;
    // An overlay over n items spans n item heights, the n - 1 gaps between them and the padding
    // twice. At level 2 the spells' overlay is one item plus 2 * pad with no gap, and the
    // upgrades' overlay is six items, five gaps and 2 * pad. A group with nothing locked gets no
    // overlay, so it adds no entry.
    std::vector<float> expected;
    for (const int n : {c.lockedSpells, c.lockedUpgrades})
        if (n > 0) expected.push_back(itemHeight * static_cast<float>(n) + s * static_cast<float>(n - 1) + 2 * pad);
    // Each overlay is moved first when made, so the last made comes first.
    std::reverse(overlays.begin(), overlays.end());
    EXPECT_EQ(overlays, expected);
    // Overlays go first, behind every item.
    for (size_t i = 0; i < overlays.size(); ++i)
        EXPECT_EQ(Children(list)[i]->GetComponent<UpgradeInfoItem>(), nullptr);
    // The running height: two titles, eleven spaced items, the header spacing and the padding.
    EXPECT_FLOAT_EQ(popup->listHeight(), 2 * groupHeight + 11 * (s + itemHeight) + popup->m_headerSpacing + pad);
}

// Level 4 reaches the last spell while the upgrades of levels 5 to 9 stay locked, so one overlay
// remains. Level 9 reaches the last upgrade and leaves none.
const InfoCase kInfoCases[] = {
    {"first level", 0, 2, 7},
    {"level 2", 2, 1, 6},
    {"level 4: every spell", 4, 0, 5},
    {"every level reached", 9, 0, 0},
};
// The empty first argument leaves the suite's name without a prefix.
INSTANTIATE_TEST_SUITE_P(, InfoListTest, ::testing::ValuesIn(kInfoCases), CaseName{});

TEST_F(QuogSelectionTest, TheOverlaySitsOverTheFirstLockedItem) {
    // At level 2 both groups still have something locked, so two overlays exist and the indexes 0
    // and 1 below both stand for overlays.
    SetLevel(QuogRaceID::Origin, 2);
    Open();
    auto* popup = Create<QuogInfoPopup>(QuogSelectionScreen::kInfoPopupTemplate);
    popup->Setup(QuogRaceID::Origin);
    std::vector<engine::ui::RectTransform*> children = Children(popup->m_upgradesContainer.Get());
    // The upgrades' overlay was made last, so it comes first; the spells' overlay follows. It
    // tops the fourth spell (Impulse, level 4; Jump at level 2 is reached), moved up by the
    // padding.
    ASSERT_EQ(children[0]->GetComponent<UpgradeInfoItem>(), nullptr);
    ASSERT_EQ(children[1]->GetComponent<UpgradeInfoItem>(), nullptr);
    engine::ui::RectTransform* overlay = children[1];
    std::vector<engine::ui::RectTransform*> spells;
    // A spell's item is told from the others by its inactive arrow; titles and overlays drop out
    // because they hold no item. The list order is kept, so index 3 is the spell of the highest
    // level.
    for (engine::ui::RectTransform* child : children)
        if (auto* item = child->GetComponent<UpgradeInfoItem>(); item && !item->m_arrow->activeSelf()) spells.push_back(child);
    ASSERT_EQ(spells.size(), 4u);
    const engine::Vector2 expected = spells[3]->anchoredPosition() + engine::Vector2{0, popup->m_additionalPadding};
    EXPECT_EQ(overlay->anchoredPosition(), expected);
}

// The rewrite goes through the settings before the popup is set up, so Setup finds spell unlocks
// alone. The second group would then be empty, and its title is expected to disappear with it.
TEST_F(QuogSelectionTest, OnlySpellUnlocksLeaveOutTheUpgradesGroup) {
    // Origin's other upgrades rewritten as spell unlocks.
    for (const LevelUpgradeEntry& entry : QuogLoadingInfo::GetLevelUpgrades(QuogRaceID::Origin, false))
        for (size_t i = 0; i < entry.upgradesIds.size(); ++i)
            if (!Upgrade::IsUnlockUpgrade(entry.upgradesIds[i]))
                LocalSettings::Update(QuogLoadingInfo::GetUpgradeKey(QuogRaceID::Origin, entry.level, static_cast<int>(i), false),
                                      std::string("UnlockSpellFog"), LocalSettings::UpdateMode::OnlyUpdate);
    SetLevel(QuogRaceID::Origin, 0);
    Open();
    auto* popup = Create<QuogInfoPopup>(QuogSelectionScreen::kInfoPopupTemplate);
    popup->Setup(QuogRaceID::Origin);
    int groups = 0, items = 0;
    float groupHeight = 0, itemHeight = 0;
    for (engine::ui::RectTransform* child : Children(popup->m_upgradesContainer.Get())) {
        if (child->GetComponent<UpgradeGroupTitle>()) {
            ++groups;
            groupHeight = child->rect().height;
        }
        if (child->GetComponent<UpgradeInfoItem>()) {
            ++items;
            itemHeight = child->rect().height;
        }
    }
    EXPECT_EQ(groups, 1);
    // The seven rewritten entries name the same spell, yet each still gets an item of its own:
    // repeated upgrades are not merged.
    EXPECT_EQ(items, 11);
    // No header spacing and no bottom padding.
    EXPECT_FLOAT_EQ(popup->listHeight(), groupHeight + 11 * (popup->m_commonSpacing + itemHeight));
}

TEST_F(QuogSelectionTest, AListItemShowsItsUpgradeAndAnArrowOnlyForImprovements) {
    Open();
    auto* popup = Create<QuogInfoPopup>(QuogSelectionScreen::kInfoPopupTemplate);
    for (const UpgradeID id : {UpgradeID::UnlockSpellFog, UpgradeID::MultiplierSpellGrow, UpgradeID::FullManaOnStart}) {
        // Items can be made without a Setup, because they depend on the upgrade alone and not on
        // the type or its level.
        UpgradeInfoItem* item = popup->CreateUpgradeItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_title->GetComponent<engine::ui::Text>()->text(), LocalSettings::GetString(Upgrade::GetTitleKey(id)));
        EXPECT_EQ(item->m_description->GetComponent<engine::ui::Text>()->text(),
                  LocalSettings::GetString(Upgrade::GetDescriptionKey(id)));
        EXPECT_EQ(item->m_icon->GetComponent<engine::ui::Image>()->sprite(), LocalSettings::GetSprite(Upgrade::GetIconKey(id))->path);
        EXPECT_EQ(item->m_arrow->activeSelf(), !Upgrade::IsUnlockUpgrade(id));
    }
}

TEST_F(QuogSelectionTest, TheInfoButtonOpensThePopupOnlyForAnUnlockedType) {
    SetLevel(QuogRaceID::Virus, 0);
    Open();
    // The type that was left locked is pressed first. The single popup found afterwards belongs to
    // Virus, which shows that the press on Turtle opened nothing; in the other order an open popup
    // could get in the way of the second press.
    for (const QuogRaceID race : {QuogRaceID::Turtle, QuogRaceID::Virus}) {
        Centre(race);
        Press(CardOf(race)->m_infoButton->gameObject());
    }
    const auto popups = engine::World::Get().FindObjectsOfType<QuogInfoPopup>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->quogRaceId(), QuogRaceID::Virus);
    // Closed by its close button, once.
    Press(popups[0]->CloseButton()->gameObject());
    // The popup is searched for after a frame, which gives its removal time to finish.
    Frame();
    EXPECT_TRUE(engine::World::Get().FindObjectsOfType<QuogInfoPopup>().empty());
}

// ---- upgrade popup ----

struct UpgradePopupCase {
    const char* name;
    // False hands Setup an empty optional instead of an entry.
    bool entry;
    // The power the entry brings; 0 stands for no gain and expects no power card.
    int power;
    std::vector<UpgradeID> upgrades;
    bool powerCard;
    bool upgradeCard;
    // A symbolic name that the test maps to the popup's own title fields, so the wording can
    // change without touching the table. An empty string expects an empty title.
    const char* title; // "power", "skill", "both" or ""
    // True unless the entry holds exactly one upgrade: none, two and a missing entry are all
    // expected to log the warning, even when the power card has something to show.
    bool warns;
};
class UpgradePopupTest : public TableTest<QuogSelectionTest, UpgradePopupCase> {};

TEST_P(UpgradePopupTest, ShowsWhatTheLevelBrought) {
    const UpgradePopupCase& c = GetParam();
    Open();
    auto* popup = Create<UpgradeQuogPopup>(QuogSelectionScreen::kUpgradePopupTemplate);
    ASSERT_NE(popup, nullptr);
    // Both positions are read before Setup, because Setup moves a card that is shown alone to x =
    // 0.
    const float powerX = popup->m_powerUnlockCard->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
    const float skillX = popup->m_spellUnlockCard->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
    std::optional<LevelUpgradeEntry> entry;
    if (c.entry) {
        entry.emplace();
        entry->level = 3;
        entry->upgradesIds = c.upgrades;
        entry->battleSettings = QuogBattleSettings{1, 1, c.power};
    }
    // Has to exist before Setup runs, since that is the call expected to log the warning.
    LogCapture log;
    popup->Setup(entry, QuogRaceID::Origin);
    EXPECT_EQ(popup->m_powerUnlockCard->activeSelf(), c.powerCard);
    EXPECT_EQ(popup->m_spellUnlockCard->activeSelf(), c.upgradeCard);
    // Wrapping the title in std::string makes == compare characters; between two const char* it
    // would compare addresses.
    const std::string title = std::string(c.title) == "power" ? popup->m_onlyPowerTitle
                              : std::string(c.title) == "skill" ? popup->m_onlySkillTitle
                              : std::string(c.title) == "both"  ? popup->m_powerSkillTitle
                                                                : "";
    EXPECT_EQ(popup->m_popupTitle->text(), title);
    EXPECT_EQ(log.Contains(LogLevel::Warning, UpgradeQuogPopup::kOneUpgradeWarning), c.warns);
    if (c.powerCard) {
        EXPECT_EQ(popup->m_newPowerAmount->text(), "+" + std::to_string(c.power));
        EXPECT_EQ(popup->m_newPowerDescription->text(), popup->m_powerUpradeDescription);
    }
    // This condition also guards front(), which is undefined on an empty vector: the rows that
    // expect the upgrade card hold at least one upgrade.
    if (c.upgradeCard) {
        EXPECT_EQ(popup->m_title->text(), LocalSettings::GetString(Upgrade::GetTitleKey(c.upgrades.front())));
        EXPECT_EQ(popup->m_arrow->activeSelf(), !Upgrade::IsUnlockUpgrade(c.upgrades.front()));
    }
    // A card shown alone is centred, keeping its height; two keep their places.
    const float y = popup->m_powerUnlockCard->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y;
    EXPECT_FLOAT_EQ(popup->m_powerUnlockCard->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x,
                    std::string(c.title) == "power" ? 0 : powerX);
    // The hidden card stays where it was. In the "power only" row the power card goes to 0 while
    // the inactive spell card is still expected at skillX.
    EXPECT_FLOAT_EQ(popup->m_spellUnlockCard->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x,
                    std::string(c.title) == "skill" ? 0 : skillX);
    EXPECT_FLOAT_EQ(popup->m_spellUnlockCard->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y, y);
}

// An entry that brings neither power nor upgrades is expected to look just like a missing entry:
// no card, an empty title and the warning.
const UpgradePopupCase kUpgradePopupCases[] = {
    {"power only", true, 20, {}, true, false, "power", true},
    {"a spell only", true, 0, {UpgradeID::UnlockSpellFog}, false, true, "skill", false},
    {"an improvement only", true, 0, {UpgradeID::MultiplierSpellGrow}, false, true, "skill", false},
    {"both", true, 20, {UpgradeID::DecreaseSpellCostGrow}, true, true, "both", false},
    {"two upgrades show the first", true, 20, {UpgradeID::UnlockSpellFog, UpgradeID::FullManaOnStart}, true, true, "both", true},
    {"nothing", true, 0, {}, false, false, "", true},
    {"no entry", false, 0, {}, false, false, "", true},
};
INSTANTIATE_TEST_SUITE_P(, UpgradePopupTest, ::testing::ValuesIn(kUpgradePopupCases), CaseName{});

TEST_F(QuogSelectionTest, TheUpgradePopupClosesByItsOkButton) {
    Open();
    auto* popup = Create<UpgradeQuogPopup>(QuogSelectionScreen::kUpgradePopupTemplate);
    // An empty popup is enough here, as the ok button has to work whatever Setup showed.
    popup->Setup(std::nullopt, QuogRaceID::Origin);
    Frame();
    Press(popup->OkButton()->gameObject());
    Frame();
    EXPECT_EQ(engine::World::Get().FindObjectOfType<UpgradeQuogPopup>(), nullptr);
}

// ---- unlock popup ----

TEST_F(QuogSelectionTest, TheUnlockPopupAnnouncesItsClosingOnceBeforeItGoes) {
    Open();
    auto* popup = Create<UnlockQuogPopup>(UnlockQuogPopup::kTemplate);
    ASSERT_NE(popup, nullptr);
    popup->Init(QuogRaceID::Ghost);
    EXPECT_EQ(popup->m_quogName->text(), "Ghost");
    EXPECT_EQ(popup->m_quogDescription->text(), LocalSettings::GetString(QuogLoadingInfo::GetDescriptionKey(QuogRaceID::Ghost)));
    EXPECT_NE(popup->m_quogIconContainer->GetComponentInChildren<QuogIcon>(), nullptr);
    Frame();
    // Tracks the popup across its destruction: it tests false once the popup is gone, where the
    // raw pointer would dangle after the frame.
    engine::Ref<UnlockQuogPopup> ref(popup);
    int announced = 0;
    bool aliveWhenAnnounced = false;
    // Held in a variable until the test ends, so the listener is in place for both attempts to
    // close.
    engine::Subscription listener = KEventManager::EventManager::Instance().AddListener<GameEvents::QuogUnlockPopupClosed>(
        [&](const GameEvents::QuogUnlockPopupClosed&) {
            ++announced;
            // Has to be worked out inside the handler. It proves that the event comes before the
            // popup is marked for destruction, so listeners can still use the popup.
            aliveWhenAnnounced = ref && !ref->gameObject()->IsBeingDestroyed();
        });
    // The ok press and a second close path in the same gesture.
    Press(popup->OkButton()->gameObject());
    // The popup may outlive the press until the frame ends, so a second close can still reach it.
    // The count of 1 below requires that call to announce nothing; the check covers a popup that
    // is already gone.
    if (ref) ref->CloseOrOkClicked();
    Frame();
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(aliveWhenAnnounced);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace Tarvik::ScreenTests
