// Draws the pictures of the upgrade page into one atlas (assets/ui/upgrades/upgrade_atlas.png)
// and writes a sprite file for each piece (assets/ui/upgrades/<name>.json): one tile per
// upgrade (a coloured rounded square with a white mark), the highlight ring the lottery
// moves over the grid, and the arrow between the old and the new value on the result card.
// Everything is drawn from distance functions, so edges stay smooth at any size.
//
//   c++ -std=c++20 -O2 -I/usr/include/stb tools/ui/make_upgrade_icons.cpp -o make_upgrade_icons
//   ./make_upgrade_icons assets/ui/upgrades
#include "Raster.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Raster::Canvas;
using Raster::Len;
using Raster::Piece;
using Raster::V2;

constexpr int kAtlas = 1024;
constexpr int kTile = 180;  // an upgrade's piece, square
// Piece space has y down, so this is the angle of a star's top tip.
constexpr float kUp = -90;

using Raster::Color;
using Raster::kGold;
using Raster::kInk;
using Raster::kWhite;

// The rest of the palette these pieces use.
constexpr Color kShadow{0.1f, 0.08f, 0.2f, 0.28f};

using namespace Raster::Shape;
using Raster::Fill;

// The usual mark: a soft drop shadow, an ink outline, then the face.
void Mark(Canvas& c, const Piece& p, const Sdf& shape, const Color& face, float outline) {
    Fill(c, p, Shift(Grow(shape, outline + 1), {0, 5}), kShadow);
    Fill(c, p, Grow(shape, outline), kInk);
    Fill(c, p, shape, face);
}

// A face lighter at the top and darker at the bottom, like the game's buttons.
std::function<Color(V2)> Lit(Color top, Color bottom, float y0, float y1) {
    return [=](V2 at) {
        const float t = std::clamp((at.y - y0) / (y1 - y0), 0.0f, 1.0f);
        return Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                     top.b + (bottom.b - top.b) * t, 1};
    };
}

Color Darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// The coloured rounded square every upgrade sits on, with a gloss along its top.
void Tile(Canvas& c, const Piece& p, Color colour) {
    const float h = static_cast<float>(p.w) / 2;
    const Sdf tile = RoundBox({h, h}, {h - 12, h - 12}, 30);
    Fill(c, p, Shift(Grow(tile, 7), {0, 6}), kShadow);
    Fill(c, p, Grow(tile, 6), kInk);
    Fill(c, p, tile, colour, Lit(colour, Darker(colour, 0.78f), 12, static_cast<float>(p.h) - 12));
    Fill(c, p, RoundBox({h, 34}, {h - 36, 9}, 9), Color{1, 1, 1, 0.3f});
}

// --- the marks, each in a 180-pixel piece centred on (90, 92) ---------------------------------

Sdf Heart() {
    const Sdf lobes = Union(Circle({66, 74}, 28), Circle({114, 74}, 28));
    return Union(lobes, Polygon({{40, 86}, {140, 86}, {90, 140}}));
}
Sdf Bolt() {
    return Polygon({{104, 30}, {54, 100}, {86, 100}, {72, 152}, {128, 76}, {96, 76}, {114, 30}});
}
Sdf Stopwatch() {
    const Sdf face = Circle({90, 100}, 46);
    const Sdf crown = RoundBox({90, 44}, {12, 9}, 4);
    const Sdf hand = Capsule({90, 100}, {110, 78}, 6);
    return Union(Union(Cut(face, Circle({90, 100}, 34)), Union(crown, hand)), Circle({90, 100}, 8));
}
Sdf Magnet() {
    // A U open to the top: an arc band and two legs.
    const Sdf band = [](V2 at) {
        const float r = Len(at - V2{90, 92});
        const float radial = std::abs(r - 36) - 14;
        return at.y < 92 ? std::max(radial, 92 - at.y) : radial;
    };
    const Sdf legs = Union(RoundBox({54, 66}, {14, 28}, 3), RoundBox({126, 66}, {14, 28}, 3));
    return Union(band, legs);
}
// A coin standing behind a stack (the stack is drawn over it, disc by disc).
Sdf Coins() {
    return Circle({112, 78}, 30);
}
Sdf Gem() {
    return Polygon({{58, 58}, {122, 58}, {146, 82}, {90, 146}, {34, 82}});
}
Sdf Shield() {
    return Polygon({{90, 34}, {140, 50}, {136, 96}, {90, 148}, {44, 96}, {40, 50}});
}
Sdf Star() {
    return Polygon(Raster::StarPoints({90, 96}, 58, 26, 5, kUp));
}
Sdf Chevrons() {
    const Sdf up = Polygon({{90, 34}, {144, 88}, {118, 88}, {90, 60}, {62, 88}, {36, 88}});
    return Union(up, Shift(up, {0, 52}));
}
Sdf Drop() {
    const Sdf ball = Circle({90, 110}, 36);
    return Union(ball, Polygon({{90, 30}, {122, 92}, {58, 92}}));
}

// The magnet's poles, coloured over its white legs.
void MagnetPoles(Canvas& c, const Piece& p) {
    Fill(c, p, Union(RoundBox({54, 48}, {14, 10}, 3), RoundBox({126, 48}, {14, 10}, 3)),
         Color{1.0f, 0.42f, 0.37f});
}

// The standing coin's rim, and three coins stacked in front of it, each with its own outline
// so the discs read apart.
void CoinStack(Canvas& c, const Piece& p) {
    Fill(c, p, Ring(Circle({112, 78}, 19), 3), Color{0.90f, 0.58f, 0.10f});
    for (const float y : {138.0f, 116.0f, 94.0f}) Mark(c, p, RoundBox({72, y}, {40, 11}, 11), kGold, 6);
}

struct Upgrade {
    const char* name;
    Color colour;
    Sdf (*mark)();
    Color markColour = kWhite;
    void (*details)(Canvas&, const Piece&) = nullptr;  // drawn over the mark
};

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "assets/ui/upgrades";
    Canvas c(kAtlas, kAtlas);
    const Upgrade upgrades[] = {
        {"upgrade_health", {1.0f, 0.42f, 0.37f}, Heart},
        {"upgrade_damage", {1.0f, 0.60f, 0.18f}, Bolt, kGold},
        {"upgrade_speed", {0.31f, 0.71f, 1.0f}, Stopwatch},
        {"upgrade_magnet", {0.55f, 0.36f, 0.86f}, Magnet, kWhite, MagnetPoles},
        {"upgrade_gold", {0.298f, 0.831f, 0.486f}, Coins, kGold, CoinStack},
        {"upgrade_gem", {0.76f, 0.68f, 0.98f}, Gem, {0.45f, 0.82f, 1.0f}},
        {"upgrade_guard", {0.20f, 0.64f, 0.62f}, Shield},
        {"upgrade_style", {1.0f, 0.45f, 0.72f}, Star, kGold},
        {"upgrade_boost", {0.95f, 0.30f, 0.30f}, Chevrons},
        {"upgrade_splash", {0.36f, 0.55f, 1.0f}, Drop, {0.55f, 0.95f, 1.0f}},
    };
    std::vector<Piece> pieces;
    for (size_t i = 0; i < std::size(upgrades); ++i) {
        const int col = static_cast<int>(i % 5), row = static_cast<int>(i / 5);
        const Piece p{upgrades[i].name, col * (kTile + 16), row * (kTile + 16), kTile, kTile};
        Tile(c, p, upgrades[i].colour);
        Mark(c, p, upgrades[i].mark(), upgrades[i].markColour, 6);
        if (upgrades[i].details) upgrades[i].details(c, p);
        pieces.push_back(p);
    }

    // The highlight: a thick gold ring with a light inner edge, a little larger than a tile.
    const Piece focus{"upgrade_focus", 0, 400, 220, 220};
    {
        const Sdf frame = RoundBox({110, 110}, {96, 96}, 40);
        Fill(c, focus, Ring(frame, 10), kInk);
        Fill(c, focus, Ring(frame, 6), kGold);
        Fill(c, focus, Ring(Grow(frame, -4), 1.5f), Color{1, 1, 0.85f, 0.9f});
    }
    pieces.push_back(focus);

    // The arrow from the old value to the new one, pointing right.
    const Piece arrow{"upgrade_arrow", 240, 400, 140, 100};
    Mark(c, arrow, Polygon({{16, 36}, {76, 36}, {76, 14}, {124, 50}, {76, 86}, {76, 64}, {16, 64}}),
         Color{0.298f, 0.831f, 0.486f}, 6);
    pieces.push_back(arrow);

    const std::string png = dir + "/upgrade_atlas.png";
    if (!c.WritePng(png)) return 1;
    bool ok = true;
    for (const Piece& p : pieces)
        ok = Raster::WriteSprite(dir, "ui/upgrades/upgrade_atlas.png", kAtlas, p) && ok;
    if (!ok) return 1;
    std::printf("wrote %s and %zu sprites\n", png.c_str(), pieces.size());
    return 0;
}
