// The menus' one face: a font the display has, measured and drawn as the bold face without
// a complaint.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Text.h"
#include "ui/UIStyle.h"

namespace Tarvik {
namespace {

TEST(UIStyleFontTest, EveryLookUsesAFaceTheDisplayHasAndMeasuresItBold) {
    // Stops the test when the font file is missing, as the widths below would then say nothing
    // about the bold face.
    ASSERT_TRUE(std::filesystem::exists(UIStyle::kFont)) << UIStyle::kFont;
    engine::World::Reset();
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::ui::Text>();
    for (auto id : {UISettings::FontMaterialId::Default, UISettings::FontMaterialId::PopupTitle,
                    UISettings::FontMaterialId::PlainBrown}) {
        UIStyle::ApplyLook(label, id);
        EXPECT_EQ(label->font(), UIStyle::kFont);
    }

    // Opened before the measuring, so that a warning about a missing face is caught.
    engine::LogCapture log;
    engine::ui::TextStyle style;
    style.fontSize = 40;
    style.font = UIStyle::kFont;
    auto& metrics = engine::UiRenderMetrics::Shared();
    // Both measurements use the same words at size 40, and only the face differs. Had the bold
    // face fallen back to the regular one, the widths would be equal and the strict comparison
    // below would fail.
    const float styled = metrics.MeasureText("Time left 23h 59m", style, 0).x;
    style.font = engine::Text::kRegularFont;
    const float regular = metrics.MeasureText("Time left 23h 59m", style, 0).x;
    EXPECT_GT(styled, regular) << "the bold face is the wider one";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "is not available"));
    engine::World::Reset();
}

} // namespace
} // namespace Tarvik
