// Draws the pictures of the event page into one atlas (assets/ui/retention/retention_atlas.png)
// and writes a sprite file for each piece (assets/ui/retention/<name>.json): the wheel with
// eight slices, the pointer above it and its hub, the login calendar, the missions
// clipboard, the claimed check, the glow behind the next login step, the red badge dot, and a coin and a gem
// in colour.
//
//   c++ -std=c++20 -O2 -I/usr/include/stb -Itools/ui tools/retention/make_retention_sprites.cpp -o
//   make_retention_sprites
//   ./make_retention_sprites assets/ui/retention
//
// Slice i of the wheel runs clockwise from i * 45 to (i + 1) * 45 degrees off straight up,
// the slice a wheel turned counter-clockwise by that angle brings under the pointer.
#include "Raster.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Raster;
using namespace Raster::Shape;

// Side of the square atlas. It also goes to WriteSprite as the height, which turns a top-down y
// into a rectangle counted from below: the pointer at y 0 with height 200 is written with y 824.
constexpr int kAtlas = 1024;

// Wheel picks an entry by angle, 45 degrees each, so the order here is the clockwise order from
// straight up.
constexpr Color kSlices[] = {{1.0f, 0.42f, 0.37f},     {0.31f, 0.71f, 1.0f},  {1.0f, 0.784f, 0.239f},
                             {0.298f, 0.831f, 0.486f}, {0.70f, 0.45f, 0.95f}, {1.0f, 0.60f, 0.18f},
                             {0.36f, 0.85f, 0.85f},    {1.0f, 0.55f, 0.78f}};

// Paints back to front: shadow, ink outline, face. Fill visits only the piece's own pixels, so a
// shape needs about outline + 7 pixels free below it or its shadow is cut off. The coin, radius 62
// about y 80 with outline 7, reaches 156 of its 160.
void Icon(Canvas& c, const Piece& p, const Sdf& shape, const Color& face, float outline) {
    Fill(c, p, Shift(Grow(shape, outline + 1), {0, 6}), Color{0.1f, 0.08f, 0.2f, 0.28f});
    Fill(c, p, Grow(shape, outline), kInk);
    Fill(c, p, shape, face);
}

void Wheel(Canvas& c, const Piece& p) {
    const V2 mid{p.w / 2.0f, p.h / 2.0f};
    const float r = p.w / 2.0f - 14;
    Fill(c, p, Circle(mid, r + 12), kInk);
    // The shade callback overrides the white passed here, while the circle still decides the
    // coverage, so the slices share one smooth outer edge.
    Fill(c, p, Circle(mid, r), kWhite, [&](V2 at) {
        // Clockwise from straight up, with y down.
        float a = Degrees(std::atan2(at.x - mid.x, mid.y - at.y));
        // atan2 returns negative angles for the left half. Straight left is -90, which becomes 270
        // and so slice 6.
        if (a < 0) a += 360;
        // The remainder keeps the index within the table should the angle round up to 360.
        return kSlices[static_cast<int>(a / 45) % 8];
    });
    // White spokes cover the slice boundaries. The gold studs sit 22.5 degrees further on, at the
    // middle of each slice, and at r + 6, halfway across the 12 pixel ink rim.
    for (int i = 0; i < 8; ++i) {
        const float a = Radians(static_cast<float>(i) * 45);
        // The cosine is negated because y points down: i = 2 gives 90 degrees and the direction
        // (1, 0), to the right, matching the angles used for the slices.
        const V2 dir{std::sin(a), -std::cos(a)};
        Fill(c, p, Capsule(mid, mid + dir * r, 3), kWhite);
        const float b = Radians(static_cast<float>(i) * 45 + 22.5f);
        Fill(c, p, Circle(mid + V2{std::sin(b), -std::cos(b)} * (r + 6), 5), kGold);
    }
    // Drawn last so that it covers the outer ends of the spokes.
    Fill(c, p, Ring(Circle(mid, r), 3), kWhite);
}

void Check(Canvas& c, const Piece& p) {
    const float s = static_cast<float>(p.w);
    Icon(c, p, Circle({s / 2, s / 2}, s / 2 - 14), Color{0.298f, 0.831f, 0.486f}, 6);
    // Both strokes share the point (0.44, 0.68), so their round ends form the corner of the tick
    // without a gap.
    const Sdf tick = Union(Capsule({s * 0.28f, s * 0.52f}, {s * 0.44f, s * 0.68f}, 9),
                           Capsule({s * 0.44f, s * 0.68f}, {s * 0.74f, s * 0.36f}, 9));
    Fill(c, p, tick, kWhite);
}

void Calendar(Canvas& c, const Piece& p) {
    const float s = static_cast<float>(p.w);
    Icon(c, p, RoundBox({s / 2, s * 0.55f}, {s * 0.36f, s * 0.33f}, 18), kWhite, 6);
    // Has the page's width and its top edge (0.55 - 0.33 = 0.33 - 0.11 = 0.22), so it reads as a
    // header on the page.
    Fill(c, p, RoundBox({s / 2, s * 0.33f}, {s * 0.36f, s * 0.11f}, 10), Color{1.0f, 0.42f, 0.37f});
    for (float x : {s * 0.34f, s * 0.66f}) Fill(c, p, Capsule({x, s * 0.14f}, {x, s * 0.3f}, 7), kInk);
    // Six day cells, with columns at 0.32, 0.50 and 0.68 of the width; the last one is gold.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            Fill(c, p,
                 RoundBox({s * (0.32f + 0.18f * col), s * (0.56f + 0.16f * row)}, {s * 0.06f, s * 0.05f}, 4),
                 row == 1 && col == 2 ? kGold : Color{0.75f, 0.72f, 0.85f});
}

void Clipboard(Canvas& c, const Piece& p) {
    const float s = static_cast<float>(p.w);
    Icon(c, p, RoundBox({s / 2, s * 0.54f}, {s * 0.32f, s * 0.38f}, 16), Color{0.31f, 0.71f, 1.0f}, 6);
    Fill(c, p, RoundBox({s / 2, s * 0.56f}, {s * 0.25f, s * 0.31f}, 8), kWhite);
    Fill(c, p, RoundBox({s / 2, s * 0.18f}, {s * 0.14f, s * 0.07f}, 8), kInk);
    // Three rows, at 84, 112 and 140 pixels in a 200 pixel piece, each with a green mark and a
    // grey line.
    for (int i = 0; i < 3; ++i) {
        const float y = s * (0.42f + 0.14f * i);
        Fill(c, p, Capsule({s * 0.33f, y}, {s * 0.37f, y + 4}, 6), Color{0.298f, 0.831f, 0.486f});
        Fill(c, p, Capsule({s * 0.46f, y}, {s * 0.66f, y}, 5), Color{0.75f, 0.72f, 0.85f});
    }
}

// Sizes here are fixed pixels that suit a 160 pixel piece; another piece size moves the centre but
// does not scale the coin.
void Coin(Canvas& c, const Piece& p) {
    const V2 mid{p.w / 2.0f, p.h / 2.0f};
    Icon(c, p, Circle(mid, 62), kGold, 7);
    Fill(c, p, Ring(Circle(mid, 46), 4), Color{0.90f, 0.58f, 0.10f});
    Fill(c, p, Polygon(StarPoints(mid, 30, 13, 5, -90)), Color{0.90f, 0.58f, 0.10f});
}

void Gem(Canvas& c, const Piece& p) {
    const float s = static_cast<float>(p.w);
    const std::vector<V2> outline{{s * 0.2f, s * 0.38f},
                                  {s * 0.34f, s * 0.2f},
                                  {s * 0.66f, s * 0.2f},
                                  {s * 0.8f, s * 0.38f},
                                  {s * 0.5f, s * 0.84f}};
    Icon(c, p, Polygon(outline), Color{0.44f, 0.89f, 1.0f}, 7);
    // Reuses three corners of the outline, so the darker lower part meets the edges of the face
    // exactly.
    Fill(c, p, Polygon({{s * 0.2f, s * 0.38f}, {s * 0.8f, s * 0.38f}, {s * 0.5f, s * 0.84f}}),
         Color{0.25f, 0.70f, 0.95f});
    Fill(c, p, Polygon({{s * 0.36f, s * 0.38f}, {s * 0.64f, s * 0.38f}, {s * 0.5f, s * 0.8f}}),
         Color{0.55f, 0.93f, 1.0f});
    Fill(c, p, Polygon({{s * 0.36f, s * 0.23f}, {s * 0.5f, s * 0.23f}, {s * 0.42f, s * 0.36f}}),
         Color{1, 1, 1, 0.8f});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    Canvas canvas(kAtlas, kAtlas);
    // The rectangles are laid out by hand. A new or larger piece must stay clear of its neighbours
    // and inside the atlas, since Blend drops pixels beyond the canvas without a message.
    const Piece wheel{"wheel", 0, 0, 640, 640, 0, 0, 0, 0, 100};
    const Piece pointer{"wheel_pointer", 640, 0, 160, 200, 0, 0, 0, 0, 100};
    const Piece hub{"wheel_hub", 800, 0, 200, 200, 0, 0, 0, 0, 100};
    const Piece check{"check", 640, 220, 160, 160, 0, 0, 0, 0, 100};
    const Piece calendar{"calendar", 800, 220, 200, 200, 0, 0, 0, 0, 100};
    const Piece clipboard{"missions", 640, 440, 200, 200, 0, 0, 0, 0, 100};
    const Piece glow{"glow", 0, 660, 300, 300, 0, 0, 0, 0, 100};
    const Piece badge{"badge", 860, 460, 120, 120, 0, 0, 0, 0, 100};
    const Piece coin{"coin", 320, 660, 160, 160, 0, 0, 0, 0, 100};
    const Piece gem{"gem", 500, 660, 160, 160, 0, 0, 0, 0, 100};

    Wheel(canvas, wheel);
    const Sdf arrow = Polygon({{30, 30}, {130, 30}, {80, 170}});
    Icon(canvas, pointer, arrow, Color{1.0f, 0.42f, 0.37f}, 7);
    Icon(canvas, hub, Circle({100, 100}, 70), kGold, 8);
    Fill(canvas, hub, Circle({100, 100}, 36), kWhite);
    Check(canvas, check);
    Calendar(canvas, calendar);
    Clipboard(canvas, clipboard);
    // The shade replaces the colour given here. Its alpha stays at 1 up to 0.375 of the radius,
    // then falls in a straight line to 0 at the rim: 0.8 at half the radius.
    Fill(canvas, glow, Circle({150, 150}, 148), Color{1.0f, 0.9f, 0.4f}, [](V2 at) {
        const float d = Len(at - V2{150, 150}) / 148;
        return Color{1.0f, 0.86f, 0.3f, std::clamp(1.6f - d * 1.6f, 0.0f, 1.0f)};
    });
    // Centred 4 pixels above the middle to leave room for the shadow, which ends near y 109 of
    // 120.
    Icon(canvas, badge, Circle({60, 56}, 40), Color{1.0f, 0.3f, 0.3f}, 6);
    Fill(canvas, badge, Capsule({60, 36}, {60, 60}, 7), kWhite);
    Fill(canvas, badge, Circle({60, 76}, 7), kWhite);

    Coin(canvas, coin);
    Gem(canvas, gem);

    if (!canvas.WritePng(dir + "/retention_atlas.png")) return 1;
    // Pointers spare copying each piece into the list. The first failed write ends the run,
    // leaving the files already written in place.
    for (const Piece* p : {&wheel, &pointer, &hub, &check, &calendar, &clipboard, &glow, &badge, &coin, &gem})
        if (!WriteSprite(dir, "ui/retention/retention_atlas.png", kAtlas, *p)) return 1;
    return 0;
}
