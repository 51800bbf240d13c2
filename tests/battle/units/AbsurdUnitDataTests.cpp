// A creature type's unit data with numbers no body can have still builds units the
// physics can step: each absurd field is named in a line and takes its default.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle/BattleTestSupport.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tarvik::BattleTests {
namespace {

namespace fs = std::filesystem;

class AbsurdUnitDataTest : public BattleTest {
protected:
    void TearDown() override {
        BattleTest::TearDown();
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }

    // The game's data with every number of Origin's unit data replaced by `number`.
    void UseOriginNumbers(const std::string& number) {
        static int counter = 0;
        m_dir = fs::temp_directory_path() / ("quogs-absurd-units-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::copy(QUOGS_SOURCE_DATA_DIR, m_dir, fs::copy_options::recursive);
        const fs::path origin = m_dir / "Battle" / "Units" / "Origin.json";
        std::stringstream text;
        text << std::ifstream(origin).rdbuf();
        const std::string replaced = std::regex_replace(text.str(), std::regex(R"(-?[0-9]+(\.[0-9]+)?)"), number);
        std::ofstream(origin, std::ios::trunc) << replaced;
        engine::Resources::SetDataDir(m_dir);
        engine::Resources::ClearCache();
    }

    fs::path m_dir;
};

TEST_F(AbsurdUnitDataTest, OriginWithHugeNumbersPlaysOnWithTheDefaults) {
    for (const char* number : {"1e39", "-1e39", "1e30", "0"}) {
        SCOPED_TRACE(number);
        Reset();
        UseOriginNumbers(number);
        engine::LogCapture log;
        StartQuietMatch();
        Quog* mine = UnitAt(0, {0, 0.5f});
        Quog* theirs = UnitAt(1, {2, 0.5f});
        Frame(30); // Box2D would assert on a zero inertia in the first step
        for (const Quog* unit : {mine, theirs}) {
            ASSERT_NE(unit->GetRigidbody(), nullptr);
            const float mass = unit->GetRigidbody()->mass();
            EXPECT_TRUE(std::isfinite(mass) && mass > 0 && mass <= 1000) << mass;
        }
        for (const char* field : {"'mass'", "'radius'", "'selectionRadius'", "'box'"})
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("Battle/Units/Origin")) &&
                        log.Contains(engine::LogLevel::Error, field))
                << field;
    }
}

} // namespace
} // namespace Tarvik::BattleTests
