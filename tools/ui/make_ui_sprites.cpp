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
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kAtlas = 512;

struct Pixel {
    float r = 1, g = 1, b = 1, a = 0;
};

struct Canvas {
    std::vector<Pixel> px = std::vector<Pixel>(kAtlas * kAtlas);
    // "Over" compositing of a straight colour with coverage.
    void Blend(int x, int y, float r, float g, float b, float a) {
        if (a <= 0 || x < 0 || y < 0 || x >= kAtlas || y >= kAtlas) return;
        Pixel& p = px[static_cast<size_t>(y) * kAtlas + x];
        const float outA = a + p.a * (1 - a);
        if (outA <= 0) return;
        p.r = (r * a + p.r * p.a * (1 - a)) / outA;
        p.g = (g * a + p.g * p.a * (1 - a)) / outA;
        p.b = (b * a + p.b * p.a * (1 - a)) / outA;
        p.a = outA;
    }
};

// Signed distance from a point to a rounded rectangle (negative inside).
float RoundedBox(float px, float py, float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    const float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}
float Soft(float d, float blur) {
    return std::clamp(0.5f - d / blur, 0.0f, 1.0f);
}

struct Piece {
    std::string name;
    int x, y, w, h;  // in the atlas, from the top left
    // Nine-slice border in pixels: wide enough that every layer (face, lip, shadow) runs
    // straight between the borders, so the middle stretches without a seam.
    int left, bottom, right, top;
};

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
                c.Blend(x, y, 0.1f, 0.12f, 0.2f, shadowAlpha * Soft(d, shadowBlur));
            }
            if (lip > 0) {
                const float d = RoundedBox(fx, fy, x0, y0 + lip, x1, y1 + lip, radius);
                c.Blend(x, y, 0.7f, 0.7f, 0.74f, Coverage(d));
            }
            const float d = RoundedBox(fx, fy, x0, y0, x1, y1, radius);
            c.Blend(x, y, 1, 1, 1, Coverage(d));
        }
}

void WriteSprite(const std::string& dir, const Piece& p) {
    const std::string path = dir + "/" + p.name + ".json";
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::perror(path.c_str());
        return;
    }
    // Sprite rectangles count from the texture's lower left.
    std::fprintf(
        f,
        "{ \"type\": \"Sprite\", \"texture\": {\"asset\": \"ui/ui_atlas.png\"}, \"rect\": [%d, %d, %d, %d],\n"
        "  \"border\": [%d, %d, %d, %d], \"pixelsPerUnit\": 200 }\n",
        p.x, kAtlas - p.y - p.h, p.w, p.h, p.left, p.bottom, p.right, p.top);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "assets/ui";
    Canvas c;
    const Piece button{"button", 0, 0, 192, 208, 60, 72, 60, 84};
    const Piece panel{"panel", 200, 0, 176, 176, 64, 72, 64, 80};
    const Piece pill{"pill", 384, 0, 112, 64, 32, 31, 32, 31};
    const Piece circle{"circle", 384, 72, 112, 112, 0, 0, 0, 0};
    const Piece rounded{"rounded", 200, 184, 112, 112, 40, 40, 40, 40};
    const Piece flat{"white", 320, 184, 16, 16, 4, 4, 4, 4};

    Shape(c, button, 12, 40, 14, 10, 12, 0.35f);
    Shape(c, panel, 16, 44, 0, 10, 16, 0.3f);
    Shape(c, pill, 0, 32, 0, 0, 1, 0);
    Shape(c, circle, 10, 46, 0, 6, 8, 0.35f);
    Shape(c, rounded, 0, 36, 0, 0, 1, 0);
    for (int y = flat.y; y < flat.y + flat.h; ++y)
        for (int x = flat.x; x < flat.x + flat.w; ++x) c.Blend(x, y, 1, 1, 1, 1);

    std::vector<uint8_t> bytes(static_cast<size_t>(kAtlas) * kAtlas * 4);
    for (size_t i = 0; i < c.px.size(); ++i) {
        const Pixel& p = c.px[i];
        bytes[i * 4 + 0] = static_cast<uint8_t>(std::lround(p.r * 255));
        bytes[i * 4 + 1] = static_cast<uint8_t>(std::lround(p.g * 255));
        bytes[i * 4 + 2] = static_cast<uint8_t>(std::lround(p.b * 255));
        bytes[i * 4 + 3] = static_cast<uint8_t>(std::lround(p.a * 255));
    }
    const std::string png = dir + "/ui_atlas.png";
    if (!stbi_write_png(png.c_str(), kAtlas, kAtlas, 4, bytes.data(), kAtlas * 4)) {
        std::fprintf(stderr, "cannot write %s\n", png.c_str());
        return 1;
    }
    for (const Piece* p : {&button, &panel, &pill, &circle, &rounded, &flat}) WriteSprite(dir, *p);
    std::printf("wrote %s and 6 sprites\n", png.c_str());
    return 0;
}
