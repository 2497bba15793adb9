// The drivers' command-line options and the frame-time percentiles of --bench-frames.
#include "platform/app/DriverOptions.h"
#include "platform/app/FrameTimes.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Parse edits the list in place: it takes out the options it knows, with their values, and keeps
// the rest in order. The height is not given, so it stays at its default of 960.
TEST(DriverOptions, TakesItsOwnOptionsAndLeavesTheGamesOnes) {
    std::vector<std::string> args{
        "--autoplay", "--width",        "720", "--screenshot", "out/menu.png", "--at", "Menu", "--seed",
        "4",          "--bench-frames", "120", "--headless",   "--frames",     "30"};
    DriverOptions o;
    std::string error;
    ASSERT_TRUE(DriverOptions::Parse(args, o, &error)) << error;
    EXPECT_EQ(args, (std::vector<std::string>{"--autoplay", "--seed", "4"}));
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 960);
    EXPECT_EQ(o.screenshotPath, "out/menu.png");
    EXPECT_EQ(o.screenshotAt, "Menu");
    EXPECT_EQ(o.benchFrames, 120);
    EXPECT_EQ(o.maxFrames, 30);
    EXPECT_TRUE(o.headless);
}

// Besides missing and non-numeric values, this covers a height of 10, another option standing
// where a value belongs, and --at without --screenshot.
TEST(DriverOptions, RefusesMalformedValues) {
    const std::vector<std::vector<std::string>> bad = {
        {"--width"},      {"--width", "wide"},      {"--height", "10"}, {"--bench-frames", "-3"},
        {"--screenshot"}, {"--screenshot", "--at"}, {"--at", "Menu"},   {"--frames", "1.5"},
    };
    // Copied, since Parse takes a list it may change.
    for (auto args : bad) {
        DriverOptions o;
        std::string error;
        EXPECT_FALSE(DriverOptions::Parse(args, o, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// No samples give 0. The values go in from 100 down to 1, so the result must not depend on their
// order; percentile 0 is the smallest.
TEST(FrameTimes, PercentilesAreNearestRank) {
    FrameTimes t;
    EXPECT_EQ(t.Percentile(50), 0.0);
    for (int i = 100; i >= 1; --i) t.Add(i);
    EXPECT_EQ(t.Percentile(50), 50.0);
    EXPECT_EQ(t.Percentile(99), 99.0);
    EXPECT_EQ(t.Percentile(100), 100.0);
    EXPECT_EQ(t.Percentile(0), 1.0);
    FrameTimes one;
    one.Add(7);
    EXPECT_EQ(one.Percentile(99), 7.0);
}

}  // namespace
