// Draws the UI's sprite atlas (assets/ui/ui_atlas.png) and writes a sprite file for each
// piece (assets/ui/<name>.json) with its rectangle and nine-slice border. The pieces are
// white so an image's colour tints them: chunky buttons with a darker lip and a drop
// shadow, panels, pills for bars, circles for handles and dots.
//
//   c++ -std=c++20 -O2 -I/usr/include/stb tools/ui/make_ui_sprites.cpp -o make_ui_sprites
//   ./make_ui_sprites assets/ui
//
// Pieces are drawn at twice the size they show at (pixelsPerUnit 200), so they stay crisp
// on large phone screens.
#include "Raster.h"

#include <string>

namespace {

using Raster::Canvas;
using Raster::Piece;

constexpr int kAtlas = 512;

// A rounded box given by its corners, in atlas pixels.
float RoundedBox(float px, float py, float x0, float y0, float x1, float y1, float radius) {
    return Raster::Box({px, py}, {(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2}, radius);
}

// A rounded shape filling a piece, inset by `inset`, with an optional lip (the same shape
// lower and darker, the button's thickness) and a soft shadow under it.
void Shape(Canvas& c, const Piece& p, float inset, float radius, float lip, float shadowOffset,
           float shadowBlur, float shadowAlpha) {
    const float x0 = static_cast<float>(p.x) + inset, x1 = static_cast<float>(p.x + p.w) - inset;
    const float y0 = static_cast<float>(p.y) + inset * 0.5f;
    const float y1 = static_cast<float>(p.y + p.h) - inset - lip - shadowOffset * 0.5f;
    for (int y = p.y; y < p.y + p.h; ++y)
        for (int x = p.x; x < p.x + p.w; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            if (shadowAlpha > 0) {
                const float d =
                    RoundedBox(fx, fy, x0, y0 + shadowOffset + lip, x1, y1 + shadowOffset + lip, radius);
                c.Blend(x, y, 0.1f, 0.12f, 0.2f, shadowAlpha * Raster::Soft(d, shadowBlur));
            }
            if (lip > 0) {
                const float d = RoundedBox(fx, fy, x0, y0 + lip, x1, y1 + lip, radius);
                c.Blend(x, y, 0.7f, 0.7f, 0.74f, Raster::Coverage(d));
            }
            const float d = RoundedBox(fx, fy, x0, y0, x1, y1, radius);
            c.Blend(x, y, 1, 1, 1, Raster::Coverage(d));
        }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "assets/ui";
    Canvas c(kAtlas, kAtlas);
    // Each nine-slice border is wide enough that every layer (face, lip, shadow) runs straight
    // between the borders, so the middle stretches without a seam.
    const Piece button{"button", 0, 0, 192, 208, 60, 72, 60, 84, 200};
    const Piece panel{"panel", 200, 0, 176, 176, 64, 72, 64, 80, 200};
    const Piece pill{"pill", 384, 0, 112, 64, 32, 31, 32, 31, 200};
    const Piece circle{"circle", 384, 72, 112, 112, 0, 0, 0, 0, 200};
    const Piece rounded{"rounded", 200, 184, 112, 112, 40, 40, 40, 40, 200};
    const Piece flat{"white", 320, 184, 16, 16, 4, 4, 4, 4, 200};

    Shape(c, button, 12, 40, 14, 10, 12, 0.35f);
    Shape(c, panel, 16, 44, 0, 10, 16, 0.3f);
    Shape(c, pill, 0, 32, 0, 0, 1, 0);
    Shape(c, circle, 10, 46, 0, 6, 8, 0.35f);
    Shape(c, rounded, 0, 36, 0, 0, 1, 0);
    for (int y = flat.y; y < flat.y + flat.h; ++y)
        for (int x = flat.x; x < flat.x + flat.w; ++x) c.Blend(x, y, 1, 1, 1, 1);

    const std::string png = dir + "/ui_atlas.png";
    if (!c.WritePng(png)) return 1;
    bool ok = true;
    for (const Piece* p : {&button, &panel, &pill, &circle, &rounded, &flat})
        ok = Raster::WriteSprite(dir, "ui/ui_atlas.png", kAtlas, *p) && ok;
    if (!ok) return 1;
    std::printf("wrote %s and 6 sprites\n", png.c_str());
    return 0;
}
