/*
 * Checks row by row that ids tied to an enum accept only exact member names, while other ids take
 * any text.
 */
#include <gtest/gtest.h>

#include "core/settings/RemoteSettings.h"
#include "core/settings/SettingsLoader.h"

using Tarvik::RemoteSettings;

TEST(RemoteEnumRulesTest, EnumValuedIdsOnlyTakeMemberNames) {
    // Must run before the table is checked: an id with no rule accepts any text, so the rows
    // expecting false would fail.
    Tarvik::RegisterRemoteEnumRules();
    struct Case {
        const char* id;
        const char* text;
        bool allowed;
    };
    // Case counts, so "Epic" passes where "epic" fails, and "Spikey" fails although it begins with
    // "Spike".
    const Case cases[] = {
        {"energy.refillCurrencyType", "Hard", true},
        {"energy.refillCurrencyType", "Gold", false},
        {"quog.Origin.rarity", "Epic", true},
        {"quog.Origin.rarity", "epic", false},
        {"quog.Virus.manaCost.2.spellId", "Mirror", true},
        {"quog.Virus.nightmare.manaCost.0.spellId", "Fireball", false},
        {"quog.Blob.levels.3.upgrades.0.upgradeId", "NotAnUpgrade", false},
        {"world.LevelOne.enemiesPool.1.quogId", "Ghost", true},
        {"world.LevelOne.trophyRoadMilestones.0.currency", "Diamonds", false},
        {"debug.forcedPlayerRace", "", true},
        {"debug.forcedEnemy2Race", "Spike", true},
        {"debug.forcedEnemy2Race", "Spikey", false},
        {"quog.Origin.title", "Anything goes", true}, // plain texts have no rule
    };
    for (const auto& c : cases) EXPECT_EQ(RemoteSettings::IsAllowedText(c.id, c.text), c.allowed) << c.id << " = " << c.text;
}
