/*
 * Checks the halving step that picture levels are built from, first on single blocks with known
 * results and then repeated until one texel is left. Each call reads one level and fills the
 * buffer and size for the next, so feeding its output back in walks down the whole chain.
 */
#include "platform/render/MipChain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Platform;

namespace {

struct HalvingCase {
    const char* what;
    int width, height;
    std::vector<uint8_t> pixels;  // RGBA, row by row
    int wantWidth, wantHeight;
    std::vector<uint8_t> want;
};

class MipChainTest : public testing::TestWithParam<HalvingCase> {};

TEST_P(MipChainTest, EachTexelIsTheRoundedMeanOfTheBlockItCovers) {
    const HalvingCase& c = GetParam();
    std::vector<uint8_t> out(3, 77);  // room of the wrong size from an earlier level
    int w = 0, h = 0;
    MipChain::Halve(c.pixels.data(), c.width, c.height, out, w, h);
    EXPECT_EQ(w, c.wantWidth) << c.what;
    EXPECT_EQ(h, c.wantHeight) << c.what;
    EXPECT_EQ(out, c.want) << c.what;
}

// In the 2x2 case the channels sum to 5, 101, 510 and 510. A quarter of each is 1.25, 25.25 and
// twice 127.5, so the halves must round up to 128. In the 3x2 case only the first two columns
// count: (8 + 0 + 8 + 0) / 4 = 4.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MipChainTest,
    testing::Values(HalvingCase{"2x2 to one texel, channels apart and rounded to nearest",
                                2,
                                2,
                                {0, 10, 255, 255, 1, 20, 255, 0, 2, 30, 0, 255, 2, 41, 0, 0},
                                1,
                                1,
                                {1, 25, 128, 128}},
                    HalvingCase{"4x1 keeps its one row and halves along it",
                                4,
                                1,
                                {0, 0, 0, 0, 100, 100, 100, 100, 10, 20, 30, 40, 30, 40, 50, 60},
                                2,
                                1,
                                {50, 50, 50, 50, 20, 30, 40, 50}},
                    HalvingCase{"3x2 drops its last column",
                                3,
                                2,
                                {8, 8, 8, 8, 0, 0, 0, 0, 255, 255, 255, 255,
                                 8, 8, 8, 8, 0, 0, 0, 0, 255, 255, 255, 255},
                                1,
                                1,
                                {4, 4, 4, 4}},
                    HalvingCase{"1x1 stays one texel", 1, 1, {9, 8, 7, 6}, 1, 1, {9, 8, 7, 6}}));

TEST(MipChainLevelsTest, HalvingAgainEndsAtOneTexelAfterAsManyLevelsAsGlCounts) {
    // 8 x 2: levels 4x1, 2x1, 1x1.
    std::vector<uint8_t> level(8 * 2 * 4, 200);
    int width = 8, height = 2, steps = 0;
    std::vector<uint8_t> next;
    while (width > 1 || height > 1) {
        // The same variables give the size read and receive the size written. The swap then makes
        // the new level the next source and reuses the old buffer.
        MipChain::Halve(level.data(), width, height, next, width, height);
        level.swap(next);
        ++steps;
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(level, std::vector<uint8_t>(4, 200));  // a flat picture stays flat
}

}  // namespace
