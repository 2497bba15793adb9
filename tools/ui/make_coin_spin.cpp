// Draws the frames of the spinning coin that the currency counters show into one strip
// (assets/ui/coin_spin/coin_spin.png), a sprite file for each frame
// (assets/ui/coin_spin/coin_spin_<n>.json) and the clip that plays them
// (assets/ui/coin_spin/CoinSpin.json). Run by hand from the repository root:
//
//   c++ -std=c++20 -O2 -I/usr/include/stb tools/ui/make_coin_spin.cpp -o make_coin_spin
//   ./make_coin_spin assets/ui/coin_spin
//
// The coin turns half a turn about its upright axis over the frames: the face narrows to its
// rim and widens again, and the rim shows as a darker band on the side turned away. Its face
// is the result screen's coin (gold, an ink outline, a star), so the two read as one coin.
#include "Raster.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using namespace Raster;
using namespace Raster::Shape;

constexpr int kFrames = 8;
constexpr int kCell = 128;
constexpr int kFps = 12;
constexpr float kRadius = 50;    // the face, in pixels
constexpr float kThickness = 9;  // the rim seen edge-on
constexpr float kOutline = 6;
constexpr Color kGoldDark{0.90f, 0.58f, 0.10f};
constexpr Color kRim{0.80f, 0.47f, 0.06f};

// The face squashed to `width` of its round size (0..1), so a turned coin stays an ellipse.
Sdf Face(V2 centre, float radius, float width) {
    return Ellipse(centre, std::max(radius * width, 1.5f), radius);
}

void DrawFrame(Canvas& canvas, const Piece& p, int frame) {
    const float angle = Radians(180.0f * static_cast<float>(frame) / kFrames);
    const float width = std::abs(std::cos(angle));
    const float side = std::sin(angle) * kThickness;  // how far the rim shows beside the face
    const V2 centre{kCell * 0.5f, kCell * 0.5f - 2};
    const V2 rimCentre{centre.x + side, centre.y};

    const Sdf face = Face(centre, kRadius, width);
    const Sdf rim =
        Union(Face(rimCentre, kRadius, width),
              RoundBox({(centre.x + rimCentre.x) * 0.5f, centre.y}, {std::abs(side) * 0.5f, kRadius}, 0));
    const Sdf coin = Union(face, rim);
    Fill(canvas, p, Shift(Grow(coin, kOutline + 1), {0, 5}), Color{0.1f, 0.08f, 0.2f, 0.28f});
    Fill(canvas, p, Grow(coin, kOutline), kInk);
    Fill(canvas, p, rim, kRim);
    Fill(canvas, p, face, kGold, [&](V2 at) {
        // Lighter towards the top, like the game's other gold.
        const float t = std::clamp((at.y - (centre.y - kRadius)) / (2 * kRadius), 0.0f, 1.0f);
        return Color{1.0f, 0.86f - 0.08f * t, 0.40f - 0.16f * t};
    });
    if (width > 0.2f) {
        Fill(canvas, p, Ring(Face(centre, kRadius * 0.78f, width), 2.5f), kGoldDark);
        // The star, squashed with the face.
        std::vector<V2> star = StarPoints({0, 0}, kRadius * 0.5f, kRadius * 0.22f, 5, -90);
        for (V2& v : star) v = {centre.x + v.x * width, centre.y + v.y};
        Fill(canvas, p, Polygon(star), kGoldDark);
    }
    // The shine moves across the face as it turns.
    const float glint = centre.x - kRadius * 0.4f * width * (std::cos(angle) >= 0 ? 1.0f : -1.0f);
    Fill(canvas, p, Ellipse({glint, centre.y - kRadius * 0.55f}, std::max(12.0f * width, 2.0f), 6),
         Color{1, 1, 1, 0.5f});
}

bool WriteClip(const std::string& dir) {
    const std::string path = dir + "/CoinSpin.json";
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    std::fprintf(f, "{\n  \"type\": \"SpriteAnimationObject\",\n  \"SpriteAnimations\": [\n    {\n");
    std::fprintf(
        f, "      \"Name\": \"Spin\",\n      \"FPS\": %d,\n      \"SpriteAnimationType\": \"Looping\",\n",
        kFps);
    std::fprintf(f, "      \"Frames\": [\n");
    for (int i = 0; i < kFrames; ++i)
        std::fprintf(f, "        {\"asset\": \"ui/coin_spin/coin_spin_%d\"}%s\n", i,
                     i + 1 < kFrames ? "," : "");
    std::fprintf(f, "      ]\n    }\n  ]\n}\n");
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "assets/ui/coin_spin";
    Canvas strip(kCell * kFrames, kCell);
    bool ok = true;
    for (int i = 0; i < kFrames; ++i) {
        const Piece cell{"coin_spin_" + std::to_string(i), i * kCell, 0, kCell, kCell};
        DrawFrame(strip, cell, i);
        ok = WriteSprite(dir, "ui/coin_spin/coin_spin.png", kCell, cell) && ok;
    }
    ok = strip.WritePng(dir + "/coin_spin.png") && WriteClip(dir) && ok;
    if (!ok) return 1;
    std::printf("wrote %s/coin_spin.png, %d sprites and the clip\n", dir.c_str(), kFrames);
    return 0;
}
