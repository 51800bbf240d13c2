// The game's own SVG art: every sprite must load through the SVG rasteriser and cover
// pixels, and the lists that name sprites (the sprite index, the inline icon sheet) must
// match what is on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprites.h"
#include "engine/render/Text.h"

using engine::Color;
using engine::Display;
using engine::Graphics;
using engine::SpriteDraw;
using engine::Sprites;
using engine::Vector2;

namespace {
// The fixture points Resources at this same folder, so the directory walk, the README and the
// loaded sprites come from one tree.
const std::filesystem::path kDataDir = QUOGS_SOURCE_DATA_DIR;

// Resource paths without extension ("Sprites/Quog/Body") of every SVG under data/Sprites.
std::vector<std::string> AllSvgSprites() {
    std::vector<std::string> paths;
    const auto root = kDataDir / "Sprites";
    // recursive_directory_iterator throws on a missing folder; returning an empty list instead
    // lets the tests fail on their own assertion.
    if (!std::filesystem::is_directory(root)) return paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        // Paths are made relative to the data folder, not to Sprites, so "Sprites/" stays in
        // front, as in the README rows and the prefix tests below. generic_string gives forward
        // slashes on Windows too.
        auto rel = std::filesystem::relative(entry.path(), kDataDir);
        rel.replace_extension();
        paths.push_back(rel.generic_string());
    }
    // Directory iteration has no defined order; sorting keeps the contact sheet and the failure
    // output the same between runs.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A file that cannot be opened gives an empty string, not an error, so the caller has to check for
// that.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The size that fits a sprite of natural size `natural` inside a box, keeping its proportions.
Vector2 Fit(Vector2 natural, Vector2 box) {
    // The tighter side decides: 128 by 64 in a 96 by 96 box has ratios 0.75 and 1.5, so it becomes
    // 96 by 48. Both natural sides must be above zero.
    const float k = std::min(box.x / natural.x, box.y / natural.y);
    return {natural.x * k, natural.y * k};
}

// Swaps the process-wide data folder for the source tree during a test and puts the old one back.
// The cache is cleared on both sides of the swap, so no sprite loaded from one folder is reused
// for the other.
class ArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousDataDir = engine::Resources::DataDir();
        engine::Resources::SetDataDir(kDataDir);
        Sprites::ClearCache();
    }
    void TearDown() override {
        // The tests that just read files open no display, so this also runs with none open.
        Display::Close();
        Sprites::ClearCache();
        engine::Resources::SetDataDir(m_previousDataDir);
    }
    static bool OpenHeadless(int width, int height) {
        engine::DisplayOptions o;
        o.headless = true;
        o.width = width;
        o.height = height;
        return Display::Open(o);
    }

private:
    std::filesystem::path m_previousDataDir;
};
} // namespace

TEST_F(ArtTest, EverySvgSpriteLoadsAndCoversPixels) {
    constexpr int kSide = 96;
    ASSERT_TRUE(OpenHeadless(kSide, kSide));
    const auto sprites = AllSvgSprites();
    ASSERT_FALSE(sprites.empty()) << "no SVG sprites under " << (kDataDir / "Sprites").string();
    for (const std::string& path : sprites) {
        SCOPED_TRACE(path);
        // A fresh capture per sprite ties a logged error to the path in the trace. It has to exist
        // before PixelSize, the first call that loads the file.
        engine::LogCapture log;
        // With the extension, so a PNG of the same name cannot stand in for the SVG.
        const std::string file = path + ".svg";
        const Vector2 natural = Sprites::PixelSize(file);
        if (natural.x <= 0 || natural.y <= 0) {
            ADD_FAILURE() << "the rasteriser could not read it";
            // Fit divides by the natural size, so an unreadable sprite has to be left here; the
            // loop still reports the others.
            continue;
        }
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Sprite"));

        // Drawn over black and over white: a pixel the sprite covers changes one of them.
        const Vector2 size = Fit(natural, {kSide, kSide});
        // Holds the black pass row by row, so the white pass can find the same pixel at y * kSide
        // + x. Black must therefore stay first in the background list.
        std::vector<Color> overBlack;
        overBlack.reserve(kSide * kSide);
        int covered = 0, magenta = 0;
        for (const Color background : {Color{0, 0, 0, 1}, Color{1, 1, 1, 1}}) {
            Graphics::Clear(background);
            SpriteDraw d;
            d.position = {kSide / 2.0f, kSide / 2.0f};
            d.size = size;
            Graphics::DrawSprite(file, d);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    const Color c = Display::ReadPixel(x, y);
                    if (background.r == 0) {
                        overBlack.push_back(c);
                        continue;
                    }
                    const Color b = overBlack[static_cast<size_t>(y * kSide + x)];
                    // The channel sum has to move by more than three 8-bit levels, so rounding
                    // does not count as coverage. A black pupil leaves the black background at 0
                    // but takes white from 3 down to 0, and is counted through onWhite.
                    const bool onBlack = b.r + b.g + b.b > 3.0f / 255;
                    const bool onWhite = c.r + c.g + c.b < 3 - 3.0f / 255;
                    if (onBlack || onWhite) ++covered;
                    // Magenta over both backgrounds means an opaque magenta pixel, not a tint that
                    // lets the background through.
                    if (c.r > 0.99f && c.g < 0.01f && c.b > 0.99f && b.r > 0.99f && b.g < 0.01f && b.b > 0.99f) ++magenta;
                }
        }
        const float drawnArea = size.x * size.y;
        // A square sprite fills 96 * 96 = 9216 pixels, so at least 19 must be covered; thin line
        // art still passes.
        EXPECT_GT(covered, drawnArea * 0.002f) << "draws (almost) nothing";
        // The + 1 keeps this check quiet when nothing is covered (0 < 1), leaving that failure to
        // the line above.
        EXPECT_LT(magenta, covered / 2 + 1) << "drawn as the missing-sprite placeholder";
    }
}

TEST_F(ArtTest, SpriteIndexListsExactlyTheSpritesOnDisk) {
    const std::string readme = ReadFile(kDataDir / "Sprites" / "README.md");
    ASSERT_FALSE(readme.empty());
    std::set<std::string> listed;
    // Each sprite is a table row that starts with its path in backticks.
    std::istringstream lines(readme);
    for (std::string line; std::getline(lines, line);) {
        const std::string lead = "| `Sprites/";
        // rfind with position 0 looks at the start of the line alone, so it works as a starts-with
        // test and passes over prose and table headers.
        if (line.rfind(lead, 0) != 0) continue;
        // The path begins at index 3, after the bar, the space and the opening backtick, so the
        // search from there finds the closing one. For "| `Sprites/Quog/Body` |" that is index 20,
        // and substr(3, 17) is the path.
        const size_t end = line.find('`', 3);
        if (end != std::string::npos) listed.insert(line.substr(3, end - 3));
    }
    const auto sprites = AllSvgSprites();
    const std::set<std::string> onDisk(sprites.begin(), sprites.end());
    ASSERT_FALSE(onDisk.empty());
    // Comparing in both directions names each stray path, where one set comparison would just say
    // that they differ.
    for (const auto& s : onDisk) EXPECT_TRUE(listed.count(s)) << s << " is not described in data/Sprites/README.md";
    for (const auto& s : listed) EXPECT_TRUE(onDisk.count(s)) << s << " is described but has no SVG";
}

TEST_F(ArtTest, InlineIconSheetNamesExistingSpritesForTheIconIndices) {
    const nlohmann::json* icons = engine::Resources::LoadJson("Settings/TextIcons");
    ASSERT_NE(icons, nullptr);
    // Using operator[] on a const json value with a missing key is undefined, so contains must be
    // tested first; the same goes for the entries below.
    ASSERT_TRUE(icons->contains("icons") && (*icons)["icons"].is_array());
    std::set<int> indices;
    for (const auto& entry : (*icons)["icons"]) {
        ASSERT_TRUE(entry.contains("index") && entry["index"].is_number_integer()) << entry.dump();
        ASSERT_TRUE(entry.contains("sprite") && entry["sprite"].is_string()) << entry.dump();
        const int index = entry["index"].get<int>();
        // insert reports false in second when the index is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(indices.insert(index).second) << "index " << index << " appears twice";
        EXPECT_TRUE(std::filesystem::exists(kDataDir / (entry["sprite"].get<std::string>() + ".svg"))) << entry.dump();
    }
    // Extra indices are accepted, and 4 is not demanded.
    for (int required : {0, 1, 2, 3, 5, 6, 7, 8}) EXPECT_TRUE(indices.count(required)) << "no icon for index " << required;
}

// Renders every sprite, a few tinted units built from the layers and two scenery scenes into
// one PNG to look at: run with --gtest_also_run_disabled_tests --gtest_filter='*ContactSheet*'.
// ART_SHEET_CELL sets the cell size in pixels; ART_SHEET_ONLY keeps the sprites whose path
// contains it and drops the units and scenes; "composites" keeps only those.
TEST_F(ArtTest, DISABLED_ContactSheet) {
    const char* cellSetting = std::getenv("ART_SHEET_CELL");
    const char* only = std::getenv("ART_SHEET_ONLY");
    // atoi gives 0 for text that is no number, so such a setting ends up at the minimum of 64, as
    // does 40.
    const int kCell = cellSetting ? std::max(64, std::atoi(cellSetting)) : 150;
    constexpr int kColumns = 8, kLabel = 16;
    // "composites" also goes through the path filter below, which drops the sprites whose path
    // lacks that word.
    const bool composites = !only || std::string(only) == "composites";
    auto sprites = AllSvgSprites();
    if (only) std::erase_if(sprites, [&](const std::string& p) { return p.find(only) == std::string::npos; });
    // Must agree with the number of rows in samples and the two scenes drawn later, since the
    // sheet height is computed from it before anything is drawn.
    const int units = composites ? 8 + 4 : 0; // sample units, two double-width scenes
    // Rounds up to whole rows, then adds one at the bottom for the phone-size strip. With 50
    // sprites: (50 + 12 + 7) / 8 = 8, plus 1 makes 9 rows.
    const int rows = static_cast<int>((sprites.size() + units + kColumns - 1) / kColumns) + (composites ? 1 : 0);
    ASSERT_TRUE(OpenHeadless(kCell * kColumns, rows * kCell));
    Graphics::Clear({0.36f, 0.42f, 0.52f, 1});
    // Cells are numbered from the top left, but screen y grows upwards, so the row is subtracted
    // from the height. With 150-pixel cells and 9 rows, cell 9 has its bottom-left corner at (150,
    // 1350 - 300) = (150, 1050).
    auto cellOrigin = [&](int i) {
        const int col = i % kColumns, row = i / kColumns;
        return Vector2{static_cast<float>(col * kCell), static_cast<float>(Display::height() - (row + 1) * kCell)};
    };
    auto cellBackground = [&](int i) {
        const Vector2 o = cellOrigin(i);
        // Adding column and row gives a checkerboard, so neighbouring cells differ in shade.
        const bool odd = ((i % kColumns) + (i / kColumns)) % 2 == 1;
        Graphics::FillRect({o.x + 3, o.y + 3, kCell - 6.0f, kCell - 6.0f}, odd ? Color{0.55f, 0.72f, 0.86f, 1} : Color{0.62f, 0.78f, 0.9f, 1});
    };
    auto label = [&](int i, const std::string& text) {
        engine::TextBlock t;
        engine::TextStyle s;
        s.text = text;
        s.fontSize = 11;
        s.color = {0.1f, 0.1f, 0.15f, 1};
        s.richText = false;
        t.SetStyle(s);
        const Vector2 o = cellOrigin(i);
        t.Draw({o.x + kCell / 2.0f, o.y + 10}, {0.5f, 0.5f});
    };
    int i = 0;
    for (const std::string& path : sprites) {
        cellBackground(i);
        const Vector2 o = cellOrigin(i);
        SpriteDraw d;
        // The centre is raised by half the label strip. In a 150-pixel cell it lies 83 up and the
        // box is 122 high, so the sprite stays between 22 and 144, clear of the text.
        d.position = {o.x + kCell / 2.0f, o.y + (kCell + kLabel) / 2.0f};
        d.size = Fit(Sprites::PixelSize(path), {kCell - 16.0f, kCell - kLabel - 12.0f});
        Graphics::DrawSprite(path, d);
        label(i, path.substr(std::string("Sprites/").size()));
        ++i;
    }
    // Whole units from the layers, in sample colours: body, eye, iris, and the pale accents.
    struct Unit {
        std::vector<std::string> behind, front; // accents under and over the body
        const char* expression;
        Color body, iris;
        bool lid, leaves;
    };
    const std::vector<Unit> samples = {
        {{}, {}, "Neutral", {0.95f, 0.54f, 0.72f, 1}, {0.23f, 0.06f, 0.14f, 1}, false, true},
        {{"Spikes"}, {}, "Angry", {0.54f, 0.84f, 0.95f, 1}, {0.05f, 0.17f, 0.22f, 1}, false, true},
        {{}, {"Shell"}, "Happy", {0.6f, 0.95f, 0.54f, 1}, {0.08f, 0.22f, 0.05f, 1}, false, false},
        {{"GhostTail"}, {}, "Scared", {0.7f, 0.6f, 0.95f, 1}, {0.1f, 0.05f, 0.2f, 1}, false, true},
        {{}, {"VirusSpots"}, "Eating", {0.95f, 0.83f, 0.54f, 1}, {0.23f, 0.16f, 0.04f, 1}, false, true},
        {{"HoverFlame", "HoverJets"}, {}, "Neutral", {0.95f, 0.45f, 0.35f, 1}, {0.2f, 0.05f, 0.03f, 1}, true, true},
        {{"BalloonString"}, {}, "Happy", {0.37f, 0.82f, 0.91f, 1}, {0.04f, 0.16f, 0.19f, 1}, false, true},
        {{"SmogPuff"}, {}, "Angry", {0.6f, 0.62f, 0.55f, 1}, {0.1f, 0.1f, 0.08f, 1}, false, true},
    };
    for (const Unit& u : samples) {
        // i is left untouched here, so without composites the sheet ends after the sprites.
        if (!composites) break;
        cellBackground(i);
        const Vector2 o = cellOrigin(i);
        const Vector2 centre{o.x + kCell / 2.0f, o.y + (kCell + kLabel) / 2.0f - 6};
        const float side = kCell * 0.7f;
        // Halfway between the body colour and white: a channel of 0.54 becomes 0.77.
        const Color pale{0.5f + u.body.r * 0.5f, 0.5f + u.body.g * 0.5f, 0.5f + u.body.b * 0.5f, 1};
        // Layers share one centre and one size, so they line up only if their SVGs are drawn on
        // the same canvas. Later calls paint over earlier ones, which makes the call order below
        // the stacking order.
        auto layer = [&](const std::string& path, Color tint) {
            SpriteDraw d;
            d.position = centre;
            d.size = {side, side};
            d.tint = tint;
            Graphics::DrawSprite("Sprites/Quog/" + path, d);
        };
        const Color white{1, 1, 1, 1};
        std::string name = "unit";
        for (const auto& a : u.behind) {
            layer("Accents/" + a, a == "HoverFlame" ? white : pale);
            name += " " + a;
        }
        layer("Body", u.body);
        for (const auto& a : u.front) {
            layer("Accents/" + a, pale);
            name += " " + a;
        }
        layer("Shine", white);
        layer("Eyes", white);
        layer("Iris", u.iris);
        layer("EyeGlint", white);
        // Comes after the eye layers and takes the body colour, so that it covers part of them
        // like skin.
        if (u.lid) layer("Eyelid", u.body);
        layer(std::string("Expressions/") + u.expression, white);
        if (u.leaves) {
            SpriteDraw leaves;
            // On a 128-unit canvas the body top is 24 below the upper edge, 40 above the centre.
            // With side 105 that is 32.8 pixels, less 4 for the stem; the pivot puts the bottom
            // middle of the leaves there.
            leaves.position = {centre.x, centre.y + side * (64 - 24) / 128.0f - 4}; // body top, stem sunk in
            leaves.size = {side * 0.34f, side * 0.34f};
            leaves.pivot = {0.5f, 0.0f};
            leaves.tint = {0.45f, 0.85f, 0.3f, 1};
            Graphics::DrawSprite("Sprites/Quog/Leaves", leaves);
        }
        label(i, name);
        ++i;
    }
    // Scenery put together: backdrop, terrain with its lip, a tree and bush, rising water.
    auto put = [](const std::string& path, Vector2 at, Vector2 size, Color tint = {1, 1, 1, 1}, Vector2 pivot = {0, 0}) {
        SpriteDraw d;
        d.position = at;
        d.size = size;
        d.tint = tint;
        d.pivot = pivot;
        Graphics::DrawSprite("Sprites/Scenery/" + path, d);
    };
    const Color leaf{0.42f, 0.8f, 0.32f, 1};
    for (int scene = 0; scene < (composites ? 2 : 0); ++scene) {
        // This needs no further row: a skip happens with 7 or 5 sprites over a multiple of 8, and
        // the rounding up leaves at least five spare cells then.
        if (i % kColumns == kColumns - 1) ++i; // a double cell does not wrap
        const Vector2 o = cellOrigin(i);
        // The scene is laid out for a 150-pixel cell; k scales those distances to the chosen size.
        const float k = kCell / 150.0f, w = kCell * 2.0f, h = static_cast<float>(kCell);
        put("Sky", o, {w, h});
        put("HillsFar", {o.x, o.y + 40 * k}, {w, w * 192 / 512 * 0.6f});
        put("HillsNear", {o.x, o.y + 28 * k}, {w, w * 160 / 512 * 0.6f});
        // Whole-pixel tiles and ground height keep neighbouring tiles from showing seams.
        const float tile = std::round(48 * k), ground = o.y + std::round(40 * k);
        // Stopping one pixel early avoids an extra tile when the tiles fill the width exactly.
        for (float x = o.x; x < o.x + w - 1; x += tile) {
            put("TerrainFill", {x, ground - tile}, {tile, tile});
            // With a 48-pixel tile the lip starts 13.5 below the ground line and is 18 high, so it
            // stands 4.5 above it.
            put("TerrainEdge", {x, ground - tile * 36 / 128}, {tile, tile * 48 / 128});
        }
        put("TreeTrunk", {o.x + 70 * k, ground - 2 * k}, {80 * k, 100 * k}, {1, 1, 1, 1}, {0.5f, 0});
        // Same place and size as the trunk, so the two halves of the tree fit; only the canopy
        // takes the leaf tint.
        put("TreeCanopy", {o.x + 70 * k, ground - 2 * k}, {80 * k, 100 * k}, leaf, {0.5f, 0});
        put("Bush", {o.x + 170 * k, ground - 2 * k}, {60 * k, 35 * k}, leaf, {0.5f, 0});
        put("GrassTuftA", {o.x + 120 * k, ground - 2 * k}, {20 * k, 15 * k}, {1, 1, 1, 1}, {0.5f, 0});
        put("GrassTuftB", {o.x + 230 * k, ground - 2 * k}, {16 * k, 13 * k}, {1, 1, 1, 1}, {0.5f, 0});
        if (scene == 1) {
            // The water line is 20 * k above the ground, and water is drawn last, so it covers the
            // feet of the plants.
            const float level = o.y + 60 * k;
            for (float x = o.x; x < o.x + w - 1; x += tile) {
                put("WaterBody", {x, level - tile}, {tile, tile});
                put("WaterSurface", {x, level}, {tile, tile * 32 / 128});
            }
        }
        label(i, scene == 0 ? "scene" : "scene with water");
        i += 2;
    }
    // Phone sizes: icons as inline text icons and HUD buttons, a row of small units.
    if (composites) {
        // Listed afresh because sprites may have been filtered down by "composites".
        const auto all = AllSvgSprites();
        const float y0 = 0, rowHeight = static_cast<float>(kCell);
        Graphics::FillRect({0, y0, static_cast<float>(kCell * kColumns), rowHeight}, {0.93f, 0.9f, 0.84f, 1});
        float x = 12;
        for (const auto& p : all) {
            if (p.rfind("Sprites/Icons/", 0) != 0) continue;
            for (const float side : {20.0f, 36.0f}) {
                SpriteDraw d;
                d.size = {side, side};
                // The small copy sits above the large one in the same column. Columns are 42 apart
                // and the large icon is 36 wide, leaving gaps of 6.
                d.position = {x + 18, y0 + (side < 30 ? rowHeight * 0.78f : rowHeight * 0.5f)};
                Graphics::DrawSprite(p, d);
            }
            x += 42;
        }
        x = 12;
        for (const auto& p : all) {
            if (p.rfind("Sprites/Spells/", 0) != 0) continue;
            SpriteDraw d;
            d.size = {44, 44};
            d.position = {x + 24, y0 + rowHeight * 0.18f};
            Graphics::DrawSprite(p, d);
            x += 50;
        }
    }
    // A fixed name in the temporary folder, so each run replaces the sheet before it.
    const auto out = std::filesystem::temp_directory_path() / "art-sheet.png";
    EXPECT_TRUE(Display::SaveScreenshot(out.string()));
}
