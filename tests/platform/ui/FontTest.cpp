/*
 * Checks that the shipped fonts load with known measurements, that their distance fields have the
 * expected shape, and that damaged font data is survived. Most tests load a font straight from
 * bytes and then read glyph boxes, kerning and atlas pixels. The last one goes through the shared
 * default fonts instead, with the asset root pointed at a temporary folder holding one good and
 * one cut file. That root is global state, so its fixture puts it back afterwards.
 */
#include "platform/core/FileSystem.h"
#include "platform/ui/Font.h"
#include "support/EngineFixture.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

using namespace Platform;

namespace {

// A file that cannot be read gives an empty string, which the font refuses, so the caller's load
// assertion fails. The path follows the current asset root.
std::string ShippedFontBytes(const char* name) {
    const auto bytes = FileSystem::ReadFile(AssetCache::FullPath(std::string("fonts/") + name));
    return bytes ? *bytes : std::string();
}

// Every glyph and pair a label could ask for, so a damaged table is actually read.
void DrawEverything(Font& font) {
    for (char32_t c = 0; c < 160; ++c) font.GetGlyph(c);
    // Every printable ASCII character comes first in a pair, but only each seventh comes second:
    // 95 * 14 = 1330 pairs.
    for (char32_t a = 32; a < 127; ++a)
        for (char32_t b = 32; b < 127; b += 7) font.Kerning(a, b);
}

TEST(FontTest, TheShippedFontKeepsItsSizesBaselinesAndAdvances) {
    Font font;
    ASSERT_TRUE(font.LoadFromBytes(ShippedFontBytes("DejaVuSans.ttf")));
    // Ascent to descent is the base size; the rest are the font's own proportions, as the
    // atlas has always had them.
    EXPECT_NEAR(font.Ascent() - font.Descent(), Font::kBaseSize, 1e-3);
    EXPECT_NEAR(font.Ascent(), 38.27f, 0.01f);
    const Font::Glyph& a = font.GetGlyph(U'A');
    EXPECT_NEAR(a.advance, 28.21f, 0.01f);
    EXPECT_TRUE(a.visible);
    // The quad covers the outline plus the distance field's padding on each side.
    EXPECT_NEAR(a.lo.x, -Font::kPadding, 1);
    EXPECT_NEAR(a.lo.y, -Font::kPadding, 1);
    // The baseline is y = 0 with y going up, so a capital's outline spans 0 to about 31, and the g
    // below reaches down to about -9.
    EXPECT_NEAR(a.hi.y, 31 + Font::kPadding, 1);
    EXPECT_NEAR(font.GetGlyph(U'g').lo.y, -9 - Font::kPadding, 1) << "descenders go below the baseline";
    EXPECT_FALSE(font.GetGlyph(U' ').visible);
    EXPECT_NEAR(font.GetGlyph(U' ').advance, 13.11f, 0.01f);
    // Negative kerning draws the pair closer together.
    EXPECT_LT(font.Kerning(U'A', U'V'), -1.0f);

    // The distance field: the glyph's middle row crosses the edge value going in and out.
    const int row = static_cast<int>((a.uvLo.y + a.uvHi.y) / 2);
    int crossings = 0;
    // The loop ends one pixel early because each round also reads the pixel to the right.
    for (int x = static_cast<int>(a.uvLo.x); x + 1 < static_cast<int>(a.uvHi.x); ++x) {
        const int here = font.AtlasPixels()[static_cast<size_t>(row) * font.AtlasWidth() + x];
        const int next = font.AtlasPixels()[static_cast<size_t>(row) * font.AtlasWidth() + x + 1];
        // Adds 1 only when exactly one of the two neighbours is below the edge value, so entering
        // and leaving a stroke each count once.
        crossings += (here < Font::kEdgeValue) != (next < Font::kEdgeValue);
    }
    EXPECT_EQ(crossings, 4) << "the two legs of an A";
}

// Outlines are drawn from the field's slope: outside an upright edge it falls by the same
// step each pixel, for every glyph, whichever way the field was made.
TEST(FontTest, TheDistanceFieldFallsOneStepAPixelOutsideEachGlyphsEdge) {
    Font font;
    ASSERT_TRUE(font.LoadFromBytes(ShippedFontBytes("DejaVuSans-Bold.ttf")));
    for (char32_t c : {U'A', U'o', U'l', U'H', U'W'}) {
        SCOPED_TRACE(static_cast<char>(c));
        const Font::Glyph& g = font.GetGlyph(c);
        ASSERT_TRUE(g.visible);
        const int row = static_cast<int>((g.uvLo.y + g.uvHi.y) / 2);
        auto at = [&](int x) {
            return static_cast<int>(font.AtlasPixels()[static_cast<size_t>(row) * font.AtlasWidth() + x]);
        };
        int edge = static_cast<int>(g.uvLo.x);
        while (edge < static_cast<int>(g.uvHi.x) && at(edge) < Font::kEdgeValue) ++edge;
        // The loop below starts at edge - 3, so this keeps its reads inside the glyph's own box.
        ASSERT_GE(edge - static_cast<int>(g.uvLo.x), 4) << "the padding lies left of the first edge";
        // Two differences are checked, from 3 to 2 and from 2 to 1 pixels left of the edge. The
        // step onto the edge pixel itself is left out.
        for (int x = edge - 3; x < edge - 1; ++x)
            EXPECT_NEAR(at(x + 1) - at(x), Font::kDistancePerPixel, 3) << "at " << x - edge;
    }
}

TEST(FontTest, ADamagedFontIsRefusedOrDrawsWithoutReadingPastItsBytes) {
    const std::string good = ShippedFontBytes("DejaVuSans.ttf");
    // Makes sure the cut to 400,000 bytes really removes something.
    ASSERT_GT(good.size(), 400000u);
    // The fixed seed gives the same damage on every run. The cases share this generator, so
    // changing their order changes their bytes.
    std::mt19937 random(7);
    auto scribbled = [&](size_t from, size_t count) {
        std::string s = good;
        // The places are drawn from `from` up to the end of the file, and one may be hit twice.
        for (size_t i = 0; i < count; ++i)
            s[from + random() % (s.size() - from)] = static_cast<char>(random());
        return s;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut to 12 bytes", good.substr(0, 12)},
        {"cut to 400 bytes", good.substr(0, 400)},
        {"cut to 400,000 bytes", good.substr(0, 400000)},
        {"noise", std::string(5000, '\x5a')},
        {"scribbled table directory", scribbled(0, 64)},
        {"scribbled glyph data", scribbled(good.size() / 3, 4000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Font font;
        std::string error;
        // Either outcome is allowed. A font that loads must get through all the drawing, and a
        // refused one must give a reason and still answer with invisible glyphs and no kerning.
        if (font.LoadFromBytes(c.bytes, &error)) {
            DrawEverything(font);
        } else {
            EXPECT_FALSE(error.empty());
            EXPECT_FALSE(font.IsLoaded());
            EXPECT_FALSE(font.GetGlyph(U'A').visible);
            EXPECT_EQ(font.Kerning(U'A', U'V'), 0);
        }
    }
}

class FontFallbackTest : public TestSupport::EngineFixture {
protected:
    // The shipped fonts are read through the current root, so both copies must be written before
    // SetRoot. Each stream is a temporary that closes at the end of its statement, so the files
    // are complete by then.
    FontFallbackTest() {
        std::filesystem::create_directories(root_ / "fonts");
        std::ofstream(root_ / "fonts/DejaVuSans.ttf", std::ios::binary) << ShippedFontBytes("DejaVuSans.ttf");
        std::ofstream(root_ / "fonts/DejaVuSans-Bold.ttf", std::ios::binary)
            << ShippedFontBytes("DejaVuSans-Bold.ttf").substr(0, 400);
        previousRoot_ = AssetCache::Root();
        AssetCache::SetRoot(root_.string());
    }
    ~FontFallbackTest() override {
        // The root goes back before the folder is deleted, so it never names a missing one.
        AssetCache::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }
    // Member initialisers run before the constructor body, which needs this path. The process id
    // keeps runs at the same time apart.
    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("font-fallback-" + std::to_string(::getpid()));
    std::string previousRoot_;
};

TEST_F(FontFallbackTest, ADamagedBundledFontIsReportedByPathAndTheOtherOneDraws) {
    Font* bold = Font::Default(true);
    ASSERT_NE(bold, nullptr);
    // The damaged bold font is replaced by the regular one: both requests give the same object.
    EXPECT_EQ(bold, Font::Default(false));
    EXPECT_TRUE(bold->GetGlyph(U'A').visible);
    EXPECT_TRUE(ErrorMentions({"fonts/DejaVuSans-Bold.ttf", "not a TrueType font"}));
}

}  // namespace
