// The drawing basics the UI art tools share: a little 2D vector maths, signed distances to
// the common shapes, coverage from a distance, a float canvas that composites straight
// colours, and writing the atlas PNG and each piece's sprite file.
//
// Header-only on purpose: every tool stays one source file that builds with a single
// compiler line. That also makes this the one place the PNG writer's implementation lives,
// so a tool includes it once and never defines the writer itself.
#pragma once

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace Raster {

constexpr float kPi = 3.14159265f;

inline float Radians(float degrees) {
    return degrees * kPi / 180;
}
inline float Degrees(float radians) {
    return radians * 180 / kPi;
}

struct V2 {
    float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline V2 operator*(V2 a, float s) {
    return {a.x * s, a.y * s};
}
inline float Dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Len(V2 a) {
    return std::sqrt(Dot(a, a));
}

// --- signed distances, negative inside, in whatever space the caller draws in -----------

inline float Circle(V2 p, V2 c, float r) {
    return Len(p - c) - r;
}
// A box of half size `half` about `c` with its corners rounded by `radius`.
inline float Box(V2 p, V2 c, V2 half, float radius) {
    const V2 q{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
    return Len({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
// The stroke from a to b with round ends, `r` thick either side.
inline float Segment(V2 p, V2 a, V2 b, float r) {
    const V2 pa = p - a, ba = b - a;
    const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Len(pa - ba * h) - r;
}
// Any simple polygon: even-odd inside test, exact distance to the nearest edge.
inline float Polygon(V2 p, const std::vector<V2>& v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const V2 e = v[j] - v[i], w = p - v[i];
        const V2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
// The corners of a star for Polygon: tips at `outer`, notches at `inner`. The first tip sits
// at `firstDegrees` from +x, so "straight up" is 90 when y points up and -90 when it points
// down.
inline std::vector<V2> StarPoints(V2 c, float outer, float inner, int points, float firstDegrees) {
    std::vector<V2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a = Radians(firstDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points));
        v.push_back(c + V2{std::cos(a), std::sin(a)} * r);
    }
    return v;
}

// How much of a pixel a shape covers, from its distance in pixels at the pixel's centre.
inline float Coverage(float pixels) {
    return std::clamp(0.5f - pixels, 0.0f, 1.0f);
}
// Coverage with the edge spread over `blur` pixels, for shadows.
inline float Soft(float pixels, float blur) {
    return std::clamp(0.5f - pixels / blur, 0.0f, 1.0f);
}

// A straight (not premultiplied) colour, and the palette every piece of the game's UI uses.
struct Color {
    float r, g, b, a = 1;
};
constexpr Color kInk{0.13f, 0.08f, 0.25f};  // outlines
constexpr Color kWhite{1, 1, 1};
constexpr Color kGold{1.0f, 0.784f, 0.239f};

// Shapes as signed distances in pixels, negative inside, built up from the functions
// above: piece coordinates have x right and y down. A tool draws a mark by combining these
// and filling the result with Fill.
namespace Shape {

using Sdf = std::function<float(V2)>;

inline Sdf Circle(V2 c, float r) {
    return [=](V2 p) { return Raster::Circle(p, c, r); };
}
inline Sdf Ellipse(V2 c, float rx, float ry) {
    // Good enough for small marks: the circle distance in a squashed space.
    return [=](V2 p) {
        const V2 q{(p.x - c.x) / rx, (p.y - c.y) / ry};
        return (Len(q) - 1) * std::min(rx, ry);
    };
}
inline Sdf Capsule(V2 a, V2 b, float r) {
    return [=](V2 p) { return Raster::Segment(p, a, b, r); };
}
inline Sdf RoundBox(V2 c, V2 half, float radius) {
    return [=](V2 p) { return Raster::Box(p, c, half, radius); };
}
inline Sdf Polygon(std::vector<V2> v) {
    return [v](V2 p) { return Raster::Polygon(p, v); };
}
inline Sdf Union(Sdf a, Sdf b) {
    return [=](V2 p) { return std::min(a(p), b(p)); };
}
inline Sdf Cut(Sdf a, Sdf b) {
    return [=](V2 p) { return std::max(a(p), -b(p)); };
}
inline Sdf Grow(Sdf a, float by) {
    return [=](V2 p) { return a(p) - by; };
}
inline Sdf Shift(Sdf a, V2 by) {
    return [=](V2 p) { return a(p - by); };
}
// The band of width 2 * half around the outline of `a`.
inline Sdf Ring(Sdf a, float half) {
    return [=](V2 p) { return std::abs(a(p)) - half; };
}

}  // namespace Shape

// An atlas being drawn, in straight (not premultiplied) float colour. Empty pixels are
// transparent white: when the game filters a white sprite, its edges fade out instead of
// picking up a dark fringe from the empty pixels around them.
class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), px_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

    // Lays a straight colour with alpha `a` over the pixel; off the canvas it draws nothing.
    void Blend(int x, int y, float r, float g, float b, float a) {
        if (a <= 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
        Pixel& p = px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
        const float outA = a + p.a * (1 - a);
        if (outA <= 0) return;
        p.r = (r * a + p.r * p.a * (1 - a)) / outA;
        p.g = (g * a + p.g * p.a * (1 - a)) / outA;
        p.b = (b * a + p.b * p.a * (1 - a)) / outA;
        p.a = outA;
    }

    // Writes the canvas as an 8-bit RGBA PNG; says why on stderr and returns false if it can't.
    bool WritePng(const std::string& path) const {
        std::vector<uint8_t> bytes(px_.size() * 4);
        // Blending can land a hair outside 0..1; clamp so it never wraps around in a byte.
        auto byte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        for (size_t i = 0; i < px_.size(); ++i) {
            bytes[i * 4 + 0] = byte(px_[i].r);
            bytes[i * 4 + 1] = byte(px_[i].g);
            bytes[i * 4 + 2] = byte(px_[i].b);
            bytes[i * 4 + 3] = byte(px_[i].a);
        }
        if (!stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
        return true;
    }

private:
    struct Pixel {
        float r = 1, g = 1, b = 1, a = 0;
    };
    int width_, height_;
    std::vector<Pixel> px_;
};

// One sprite cut from an atlas.
struct Piece {
    std::string name;                              // the sprite file's name, without ".json"
    int x, y, w, h;                                // in the atlas, from the top left
    int left = 0, bottom = 0, right = 0, top = 0;  // nine-slice border in pixels; 0 for none
    int pixelsPerUnit = 100;  // atlas pixels per UI unit; 200 for pieces drawn at twice their size
};

// Fills `shape` (in coordinates relative to the piece) with a straight colour; `shade`,
// when given, picks the colour per pixel.
inline void Fill(Canvas& c, const Piece& p, const Shape::Sdf& shape, const Color& color,
                 const std::function<Color(V2)>& shade = {}) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const V2 at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float cover = Coverage(shape(at));
            if (cover <= 0) continue;
            const Color col = shade ? shade(at) : color;
            c.Blend(p.x + x, p.y + y, col.r, col.g, col.b, col.a * cover);
        }
}

// Writes `dir`/<name>.json for a piece of the atlas at asset path `texture`. Says why on
// stderr and returns false if it can't.
inline bool WriteSprite(const std::string& dir, const std::string& texture, int atlasHeight, const Piece& p) {
    const std::string path = dir + "/" + p.name + ".json";
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    // Sprite rectangles count from the texture's lower left.
    const int written =
        std::fprintf(f,
                     "{ \"type\": \"Sprite\", \"texture\": {\"asset\": \"%s\"}, \"rect\": [%d, %d, %d, %d],\n"
                     "  \"border\": [%d, %d, %d, %d], \"pixelsPerUnit\": %d }\n",
                     texture.c_str(), p.x, atlasHeight - p.y - p.h, p.w, p.h, p.left, p.bottom, p.right,
                     p.top, p.pixelsPerUnit);
    if (std::fclose(f) != 0 || written < 0) {
        std::perror(path.c_str());
        return false;
    }
    return true;
}

}  // namespace Raster
