#pragma once
// Table-driven cases. Each row of a table is a test of its own: gtest sets the fixture up and
// tears it down once for it, and names it after the row, so a failure names the case it broke.
//
//   struct DoubleCase { const char* name; int input; int doubled; };
//   class DoubleTest : public TableTest<SomeFixture, DoubleCase> {};
//   TEST_P(DoubleTest, DoublesTheInput) { EXPECT_EQ(Double(GetParam().input), GetParam().doubled); }
//   const DoubleCase kDoubleCases[] = {{"zero", 0, 0}, {"a negative", -2, -4}};
//   INSTANTIATE_TEST_SUITE_P(, DoubleTest, ::testing::ValuesIn(kDoubleCases), CaseName{});
//
// The test then reads DoubleTest.DoublesTheInput/Zero and DoubleTest.DoublesTheInput/ANegative.
// Runs that one test compares with each other (the same seed played twice) use FreshRuns.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace Tarvik::Tests {

template <class Fixture, class Case>
class TableTest : public Fixture, public ::testing::WithParamInterface<Case> {};

// A case's label as a test name: "human, with text" reads HumanWithText, "0.5 s" reads 0_5S
// (gtest takes letters, digits and underscores only).
inline std::string CaseLabel(std::string_view label) {
    std::string name;
    bool wordStart = true;
    char last = '\0';
    for (const char c : label) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            wordStart = true;
            continue;
        }
        // Keep numbers apart: "1.5" must not read 15.
        if (wordStart && std::isdigit(static_cast<unsigned char>(c)) && std::isdigit(static_cast<unsigned char>(last)))
            name += '_';
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
        last = c;
    }
    return name;
}

// Names each instantiated case after its `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseLabel(info.param.name);
    }
};

// Several runs that one test compares, each from the state a fresh test starts in: the first
// run takes the state gtest set up, each later one tears it down and sets it up again, and
// gtest's own TearDown ends the last. Failures carry the run's label while the returned trace
// lives:
//   Outcome Play(int seed) { const auto run = FreshRun("seed " + std::to_string(seed)); ... }
template <class Fixture>
class FreshRuns : public Fixture {
protected:
    [[nodiscard]] ::testing::ScopedTrace FreshRun(const std::string& label) {
        if (m_runs++ > 0) {
            this->TearDown();
            this->SetUp();
        }
        return ::testing::ScopedTrace(__FILE__, __LINE__, label);
    }

private:
    int m_runs = 0;
};

} // namespace Tarvik::Tests
