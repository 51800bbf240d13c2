/*
 * Checks the markup parser by comparing the runs it returns with runs built by hand. The small
 * builders start from a default TextRun and set only the fields that a tag would change. Whole
 * runs are compared, so a field that the parser sets without cause also fails the test. The later
 * tests cover unparsed text, resolving and rewriting sizes, and colour codes.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"

using engine::Color;
using engine::RichText;
using engine::TextRun;
using Kind = engine::TextRun::Kind;

namespace {
TextRun T(std::string text) {
    TextRun r;
    r.text = std::move(text);
    return r;
}
// Takes the run by value and returns it changed, so the builders nest and work on icon runs as
// well as text.
TextRun Colored(TextRun r, Color c) {
    r.color = c;
    return r;
}
TextRun Sized(TextRun r, float size, bool percent) {
    r.size = size;
    r.sizeIsPercent = percent;
    return r;
}
TextRun Bold(TextRun r) {
    r.bold = true;
    return r;
}
TextRun Icon(int index) {
    TextRun r;
    r.kind = Kind::Sprite;
    r.spriteIndex = index;
    return r;
}
TextRun Break() {
    TextRun r;
    r.kind = Kind::LineBreak;
    return r;
}
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
// 0x80 is 128, so alpha is 128 / 255, about 0.502 and not exactly one half.
const Color kHalfBlue{0, 0, 1, 0x80 / 255.0f};
} // namespace

TEST(RichTextTest, ParsesTagsIntoStyledRuns) {
    struct Case {
        const char* input;
        std::vector<TextRun> expected;
    };
    // A tag left open styles everything up to the end. Runs split at each tag even if the style
    // stays the same: the inner <B> only deepens the nesting, so "ld" and "still" are both bold
    // but remain two runs. A carriage return with its newline gives one break, not two.
    const std::vector<Case> cases = {
        {"plain text", {T("plain text")}},
        {"", {}},
        {"a<color=#FF0000>red</color>b", {T("a"), Colored(T("red"), kRed), T("b")}},
        {"<color=#0000FF80>x", {Colored(T("x"), kHalfBlue)}},
        // Nesting restores the outer colour on close.
        {"<color=#ff0000>r<color=#00ff00>g</color>r</color>", {Colored(T("r"), kRed), Colored(T("g"), kGreen), Colored(T("r"), kRed)}},
        {"<size=40>big</size>n", {Sized(T("big"), 40, false), T("n")}},
        {"<size=50%>half<size=200%>dbl</size>h</size>", {Sized(T("half"), 50, true), Sized(T("dbl"), 200, true), Sized(T("h"), 50, true)}},
        {"<size=12.5>f", {Sized(T("f"), 12.5f, false)}},
        {"<b>bo<B>ld</b>still</b>no", {Bold(T("bo")), Bold(T("ld")), Bold(T("still")), T("no")}},
        {"+<sprite=0>150", {T("+"), Icon(0), T("150")}},
        {"<sprite=12>", {Icon(12)}},
        {"one\ntwo<br>three", {T("one"), Break(), T("two"), Break(), T("three")}},
        {"a\r\nb", {T("a"), Break(), T("b")}},
        {"<color=#ff0000><sprite=3>x", {Colored(Icon(3), kRed), Colored(T("x"), kRed)}},
        // No-break spaces stay in the text.
        {"10\u00A0000", {T("10\u00A0000")}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.input), c.expected) << c.input;
}

TEST(RichTextTest, BadTagsShowLiterally) {
    // Each input must come back whole as one unstyled run, including closing tags with nothing
    // open and values out of range.
    const std::vector<const char*> literal = {
        "<foo>", "<color=red>", "<color=#12345>", "<color=#GGGGGG>", "<size=0>", "<size=-3>", "<size=abc>", "<size=%>",
        "<sprite=-1>", "<sprite=x>", "<sprite=>", "</b>", "</color>", "</size>", "a < b", "<b", "2 <3 >1",
    };
    for (const char* text : literal) EXPECT_EQ(RichText::Parse(text), std::vector<TextRun>{T(text)}) << text;
    // A bad tag inside good ones keeps the surrounding style.
    EXPECT_EQ(RichText::Parse("<b>x<y>z</b>"), (std::vector<TextRun>{Bold(T("x<y>z"))}));
    // The first bracket opens no tag, but the one right after it must still be read as the start
    // of <b>.
    EXPECT_EQ(RichText::Parse("<<b>x"), (std::vector<TextRun>{T("<"), Bold(T("x"))}));
}

TEST(RichTextTest, PlainTextKeepsTagsButBreaksLines) {
    EXPECT_EQ(RichText::Plain("<b>x</b>\ny"), (std::vector<TextRun>{T("<b>x</b>"), Break(), T("y")}));
}

TEST(RichTextTest, ResolvesSizesAgainstTheLabel) {
    // 50 percent of a label at 30 is 15, an absolute 50 ignores the label, and a run without a
    // size takes the label's 30.
    EXPECT_FLOAT_EQ(Sized(T("x"), 50, true).ResolveSize(30), 15);
    EXPECT_FLOAT_EQ(Sized(T("x"), 50, false).ResolveSize(30), 50);
    EXPECT_FLOAT_EQ(T("x").ResolveSize(30), 30);
}

TEST(RichTextTest, AbsoluteSizesBecomeSharesOfTheLabel) {
    // The share is size / label * 100, so 75 in a label of 50 becomes 150%. A label of 0 gives
    // nothing to divide by, and the text comes back unchanged.
    const struct {
        const char* text;
        float label;
        const char* out;
    } cases[] = {
        {"a<size=75>b</size>c", 50, "a<size=150%>b</size>c"},
        {"<SIZE=20>x", 40, "<size=50%>x"},
        {"<size=30%>x <size=10>y", 20, "<size=30%>x <size=50%>y"}, // shares stay as written
        {"<size=abc>x<size=0>y<size=-4>z", 20, "<size=abc>x<size=0>y<size=-4>z"}, // not sizes: shown as written
        {"<<size=10>x", 20, "<<size=50%>x"},
        {"x <size=10", 20, "x <size=10"},
        {"<size=10>x", 0, "<size=10>x"},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::AbsoluteSizesAsPercent(c.text, c.label), c.out) << c.text;
}

TEST(RichTextTest, ParsesColourCodes) {
    EXPECT_EQ(RichText::ParseColor("#00FF00"), kGreen);
    EXPECT_EQ(RichText::ParseColor("#0000ff80"), kHalfBlue);
    // The # is required, and five or seven digits are refused, as is a digit outside the
    // hexadecimal range.
    for (const char* bad : {"00FF00", "#00FF0", "#00FF00F", "#00FZ00", ""}) EXPECT_FALSE(RichText::ParseColor(bad)) << bad;
}
