// Draws the menu and settings icons into one atlas (assets/ui/icons/icons.png) and writes a
// sprite file for each (assets/ui/icons/<name>.json). Run by hand from the repository root:
//
//   c++ -std=c++20 -O2 -I/usr/include/stb tools/ui/make_icons.cpp -o make_icons
//   ./make_icons assets/ui/icons
//
// Icons are white and light greys with a soft shadow, so an image's colour tints them (a
// gold coin is the coin tinted gold, a gem the gem tinted cyan). Only the two toggle
// backgrounds carry colours of their own: a button shows on or off by its sprite alone.
// Every shape is a signed distance field, so edges come out smooth at any size; icons are
// drawn at 160 pixels, a little over the size they show at on a large phone.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kAtlas = 1024;
constexpr int kCell = 160;
constexpr float kPi = 3.14159265f;

struct V {
    float x = 0, y = 0;
};
V operator+(V a, V b) {
    return {a.x + b.x, a.y + b.y};
}
V operator-(V a, V b) {
    return {a.x - b.x, a.y - b.y};
}
V operator*(V a, float s) {
    return {a.x * s, a.y * s};
}
float Dot(V a, V b) {
    return a.x * b.x + a.y * b.y;
}
float Len(V a) {
    return std::sqrt(Dot(a, a));
}
V Rotate(V p, float degrees) {
    const float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// --- distances in icon space: -1..1 across the icon, y up; negative inside ---------------

float Circle(V p, V c, float r) {
    return Len(p - c) - r;
}
float Box(V p, V c, V half, float radius) {
    const V q{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
    return Len({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Segment(V p, V a, V b, float r) {
    const V pa = p - a, ba = b - a;
    const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Len(pa - ba * h) - r;
}
float Polyline(V p, const std::vector<V>& pts, float r) {
    float d = 1e9f;
    for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, Segment(p, pts[i], pts[i + 1], r));
    return d;
}
float Ring(V p, V c, float r, float w) {
    return std::abs(Len(p - c) - r) - w;
}
// A ring between two angles (degrees, counter-clockwise from +x) with round ends.
float Arc(V p, V c, float r, float w, float from, float to) {
    const V q = p - c;
    float a = std::atan2(q.y, q.x) * 180 / kPi;
    while (a < from) a += 360;
    if (a <= to) return std::abs(Len(q) - r) - w;
    const V e0 = c + V{std::cos(from * kPi / 180), std::sin(from * kPi / 180)} * r;
    const V e1 = c + V{std::cos(to * kPi / 180), std::sin(to * kPi / 180)} * r;
    return std::min(Len(p - e0), Len(p - e1)) - w;
}
float Polygon(V p, const std::vector<V>& v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const V e = v[j] - v[i], w = p - v[i];
        const V b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
std::vector<V> StarPoints(V c, float outer, float inner, int points, float turn = 90) {
    std::vector<V> v;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a = (turn + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kPi / 180;
        v.push_back(c + V{std::cos(a), std::sin(a)} * r);
    }
    return v;
}
float Union(float a, float b) {
    return std::min(a, b);
}
float Cut(float a, float b) {
    return std::max(a, -b);
}

// One coloured part of an icon; later layers cover earlier ones.
struct Layer {
    std::function<float(V)> shape;
    float r = 1, g = 1, b = 1;
};
Layer Grey(std::function<float(V)> shape, float grey) {
    return {std::move(shape), grey, grey, grey};
}

struct Pixel {
    float r = 1, g = 1, b = 1, a = 0;
};

struct Atlas {
    std::vector<Pixel> px = std::vector<Pixel>(static_cast<size_t>(kAtlas) * kAtlas);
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

float Coverage(float pixels) {
    return std::clamp(0.5f - pixels, 0.0f, 1.0f);
}
float Soft(float pixels, float blur) {
    return std::clamp(0.5f - pixels / blur, 0.0f, 1.0f);
}

struct Piece {
    std::string name;
    int x, y, w, h;                // in the atlas, from the top left
    int left, bottom, right, top;  // nine-slice border; 0 for icons
    int pixelsPerUnit = 100;
};

// Draws an icon's layers into its cell: first a soft shadow of the whole shape, a little
// lower, then each layer.
void DrawIcon(Atlas& atlas, const Piece& cell, const std::vector<Layer>& layers) {
    const float half = static_cast<float>(cell.w) / 2;
    const float scale = half * 0.9f;  // icon space -1..1 leaves a margin for the shadow
    auto whole = [&](V p) {
        float d = 1e9f;
        for (const Layer& l : layers) d = std::min(d, l.shape(p));
        return d;
    };
    for (int y = cell.y; y < cell.y + cell.h; ++y)
        for (int x = cell.x; x < cell.x + cell.w; ++x) {
            const V p{(static_cast<float>(x - cell.x) + 0.5f - half) / scale,
                      (half - (static_cast<float>(y - cell.y) + 0.5f)) / scale};
            const float shadow = whole(p + V{0, 0.07f}) * scale;
            atlas.Blend(x, y, 0.12f, 0.08f, 0.22f, 0.4f * Soft(shadow, 10));
            for (const Layer& l : layers) atlas.Blend(x, y, l.r, l.g, l.b, Coverage(l.shape(p) * scale));
        }
}

// A chunky button face with a darker lip under it and a soft shadow, in its own colours.
void DrawButton(Atlas& atlas, const Piece& p, float r, float g, float b) {
    constexpr float inset = 12, radius = 40, lip = 14, shadowOffset = 10, blur = 12;
    const float x0 = static_cast<float>(p.x) + inset, x1 = static_cast<float>(p.x + p.w) - inset;
    const float y0 = static_cast<float>(p.y) + inset * 0.5f;
    const float y1 = static_cast<float>(p.y + p.h) - inset - lip - shadowOffset * 0.5f;
    auto box = [&](float fx, float fy, float top, float bottom) {
        return Box({fx, fy}, {(x0 + x1) / 2, (top + bottom) / 2}, {(x1 - x0) / 2, (bottom - top) / 2},
                   radius);
    };
    for (int y = p.y; y < p.y + p.h; ++y)
        for (int x = p.x; x < p.x + p.w; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            atlas.Blend(x, y, 0.1f, 0.08f, 0.2f,
                        0.35f * Soft(box(fx, fy, y0 + shadowOffset + lip, y1 + shadowOffset + lip), blur));
            atlas.Blend(x, y, r * 0.68f, g * 0.68f, b * 0.72f, Coverage(box(fx, fy, y0 + lip, y1 + lip)));
            atlas.Blend(x, y, r, g, b, Coverage(box(fx, fy, y0, y1)));
            // A lighter band along the top edge catches the light.
            const float band = box(fx, fy, y0 + 8, y0 + 30);
            atlas.Blend(x, y, 1, 1, 1, 0.22f * Coverage(band));
        }
}

// --- the icons ------------------------------------------------------------------------

std::vector<Layer> Gear() {
    auto shape = [](V p) {
        float d = Circle(p, {0, 0}, 0.56f);
        for (int k = 0; k < 8; ++k)
            d = Union(d, Box(Rotate(p, -45.0f * k), {0, 0.66f}, {0.14f, 0.2f}, 0.05f));
        return Cut(d, Circle(p, {0, 0}, 0.22f));
    };
    return {Grey(shape, 1)};
}

float Speaker(V p, float shift) {
    const V q = p - V{shift, 0};
    return Union(Box(q, {-0.42f, 0}, {0.16f, 0.2f}, 0.05f),
                 Polygon(q, {{-0.36f, 0.2f}, {0.04f, 0.52f}, {0.04f, -0.52f}, {-0.36f, -0.2f}}) - 0.02f);
}

std::vector<Layer> SoundOn() {
    return {Grey([](V p) { return Speaker(p, -0.12f); }, 1),
            Grey(
                [](V p) {
                    return Arc(p, {0.0f, 0}, 0.36f, 0.07f, -50, 50);
                },
                1),
            Grey(
                [](V p) {
                    return Arc(p, {0.0f, 0}, 0.62f, 0.07f, -50, 50);
                },
                1)};
}

std::vector<Layer> SoundOff() {
    return {Grey([](V p) { return Speaker(p, -0.2f); }, 1),
            Grey(
                [](V p) {
                    return Segment(p, {0.3f, 0.22f}, {0.72f, -0.2f}, 0.08f);
                },
                1),
            Grey(
                [](V p) {
                    return Segment(p, {0.3f, -0.2f}, {0.72f, 0.22f}, 0.08f);
                },
                1)};
}

float Phone(V p) {
    return Box(p, {0, 0}, {0.27f, 0.5f}, 0.1f);
}
float PhoneScreen(V p) {
    return Box(p, {0, 0.03f}, {0.18f, 0.34f}, 0.04f);
}

std::vector<Layer> VibrationOn() {
    auto waves = [](V p) {
        float d = 1e9f;
        for (float s : {-1.0f, 1.0f}) {
            d = Union(d, Segment(p, {0.45f * s, -0.24f}, {0.45f * s, 0.24f}, 0.06f));
            d = Union(d, Segment(p, {0.63f * s, -0.13f}, {0.63f * s, 0.13f}, 0.06f));
        }
        return d;
    };
    return {Grey(Phone, 1), Grey(PhoneScreen, 0.78f), Grey(waves, 1)};
}

std::vector<Layer> VibrationOff() {
    const V a{-0.58f, 0.58f}, b{0.58f, -0.58f};
    auto phone = [a, b](V p) { return Cut(Phone(p), Segment(p, a, b, 0.16f)); };
    auto screen = [a, b](V p) { return Cut(PhoneScreen(p), Segment(p, a, b, 0.16f)); };
    return {Grey(phone, 1), Grey(screen, 0.78f), Grey([a, b](V p) { return Segment(p, a, b, 0.08f); }, 1)};
}

std::vector<Layer> Close() {
    return {Grey(
        [](V p) {
            return Union(Segment(p, {-0.42f, 0.42f}, {0.42f, -0.42f}, 0.14f),
                         Segment(p, {-0.42f, -0.42f}, {0.42f, 0.42f}, 0.14f));
        },
        1)};
}

std::vector<Layer> Back() {
    return {Grey(
                [](V p) {
                    return Polyline(p, {{-0.02f, 0.42f}, {-0.44f, 0}, {-0.02f, -0.42f}}, 0.12f);
                },
                1),
            Grey(
                [](V p) {
                    return Segment(p, {-0.4f, 0}, {0.46f, 0}, 0.12f);
                },
                1)};
}

std::vector<Layer> Shop() {
    auto body = [](V p) {
        return Polygon(p, {{-0.5f, 0.18f}, {0.5f, 0.18f}, {0.58f, -0.62f}, {-0.58f, -0.62f}}) - 0.06f;
    };
    return {Grey(
                [](V p) {
                    return Arc(p, {0, 0.24f}, 0.26f, 0.07f, 0, 180);
                },
                1),
            Grey(body, 1),
            Grey([body](V p) { return std::max(body(p), std::abs(p.y - 0.12f) - 0.07f); }, 0.82f),
            Grey(
                [](V p) {
                    return Polygon(p, StarPoints({0, -0.25f}, 0.22f, 0.1f, 5));
                },
                0.82f)};
}

std::vector<Layer> Inventory() {
    return {Grey(
                [](V p) {
                    return Box(p, {0, -0.16f}, {0.54f, 0.42f}, 0.06f);
                },
                0.9f),
            Grey(
                [](V p) {
                    return Box(p, {0, 0.3f}, {0.64f, 0.15f}, 0.06f);
                },
                1),
            Grey(
                [](V p) {
                    return Box(p, {0, -0.14f}, {0.2f, 0.12f}, 0.04f);
                },
                0.7f)};
}

std::vector<Layer> Home() {
    auto house = [](V p) {
        const float roof = Polygon(p, {{-0.64f, 0.02f}, {0, 0.64f}, {0.64f, 0.02f}}) - 0.06f;
        const float body = Box(p, {0, -0.3f}, {0.46f, 0.38f}, 0.06f);
        const float chimney = Box(p, {0.38f, 0.42f}, {0.08f, 0.18f}, 0.03f);
        return Union(Union(roof, body), chimney);
    };
    return {Grey(house, 1), Grey([](V p) { return Box(p, {0, -0.44f}, {0.13f, 0.24f}, 0.06f); }, 0.72f)};
}

std::vector<Layer> Upgrade() {
    auto arrow = [](V p) {
        return Union(Polygon(p, {{-0.56f, 0.02f}, {0, 0.64f}, {0.56f, 0.02f}}) - 0.05f,
                     Box(p, {0, -0.3f}, {0.21f, 0.38f}, 0.05f));
    };
    return {Grey(arrow, 1), Grey([arrow](V p) { return std::max(arrow(p), p.x); }, 0.88f)};
}

std::vector<Layer> Event() {
    auto star = [](V p) { return Polygon(p, StarPoints({0, -0.04f}, 0.74f, 0.33f, 5)) - 0.04f; };
    return {Grey(star, 1), Grey(
                               [](V p) {
                                   return Polygon(p, StarPoints({0, -0.04f}, 0.34f, 0.15f, 5));
                               },
                               0.84f)};
}

std::vector<Layer> Gem() {
    const std::vector<V> outline{{-0.72f, 0.2f}, {-0.38f, 0.56f}, {0.38f, 0.56f}, {0.72f, 0.2f}, {0, -0.7f}};
    return {Grey([outline](V p) { return Polygon(p, outline) - 0.07f; }, 0.32f),
            Grey(
                [](V p) {
                    return Polygon(p, {{-0.72f, 0.2f}, {-0.38f, 0.56f}, {0.38f, 0.56f}, {0.72f, 0.2f}});
                },
                1),
            Grey(
                [](V p) {
                    return Polygon(p, {{-0.22f, 0.2f}, {-0.12f, 0.56f}, {0.12f, 0.56f}, {0.22f, 0.2f}});
                },
                0.9f),
            Grey(
                [](V p) {
                    return Polygon(p, {{-0.72f, 0.2f}, {-0.22f, 0.2f}, {0, -0.7f}});
                },
                0.78f),
            Grey(
                [](V p) {
                    return Polygon(p, {{-0.22f, 0.2f}, {0.22f, 0.2f}, {0, -0.7f}});
                },
                0.93f),
            Grey(
                [](V p) {
                    return Polygon(p, {{0.22f, 0.2f}, {0.72f, 0.2f}, {0, -0.7f}});
                },
                0.62f),
            Grey(
                [](V p) {
                    return Polygon(p, StarPoints({-0.36f, 0.36f}, 0.14f, 0.04f, 4));
                },
                1)};
}

std::vector<Layer> Coin() {
    return {Grey(
                [](V p) {
                    return Circle(p, {0, 0}, 0.74f);
                },
                0.5f),
            Grey(
                [](V p) {
                    return Circle(p, {0, 0.03f}, 0.66f);
                },
                0.82f),
            Grey(
                [](V p) {
                    return Circle(p, {0, 0.03f}, 0.5f);
                },
                1),
            Grey(
                [](V p) {
                    return Polygon(p, StarPoints({0, 0.01f}, 0.3f, 0.13f, 5));
                },
                0.78f),
            Grey(
                [](V p) {
                    return Arc(p, {0, 0.03f}, 0.58f, 0.035f, 110, 160);
                },
                1)};
}

std::vector<Layer> Hand() {
    auto hand = [](V p) {
        const V q = Rotate(p, 18);
        float d = Segment(q, {-0.12f, -0.05f}, {-0.12f, 0.56f}, 0.13f);
        d = Union(d, Box(q, {0.06f, -0.34f}, {0.33f, 0.3f}, 0.16f));
        d = Union(d, Segment(q, {0.1f, -0.02f}, {0.1f, -0.12f}, 0.12f));
        d = Union(d, Segment(q, {0.3f, -0.06f}, {0.3f, -0.14f}, 0.11f));
        d = Union(d, Segment(q, {-0.36f, -0.14f}, {-0.14f, -0.36f}, 0.12f));
        return d;
    };
    return {Grey([hand](V p) { return hand(p) - 0.06f; }, 0.22f), Grey(hand, 1)};
}

std::vector<Layer> Globe() {
    auto lines = [](V p) {
        const float inside = Circle(p, {0, 0}, 0.6f);
        const float a = 0.28f, b = 0.62f;
        const float meridian = std::abs((Len({p.x / a, p.y / b}) - 1) * a) - 0.055f;
        float d = Union(meridian, Segment(p, {0, -0.62f}, {0, 0.62f}, 0.055f));
        d = Union(d, Segment(p, {-0.62f, 0}, {0.62f, 0}, 0.055f));
        d = Union(d, Segment(p, {-0.6f, 0.32f}, {0.6f, 0.32f}, 0.05f));
        d = Union(d, Segment(p, {-0.6f, -0.32f}, {0.6f, -0.32f}, 0.05f));
        return std::max(d, inside);
    };
    return {Grey([](V p) { return Ring(p, {0, 0}, 0.64f, 0.075f); }, 1), Grey(lines, 1)};
}

std::vector<Layer> ArrowDown() {
    return {Grey([](V p) { return Polyline(p, {{-0.4f, 0.18f}, {0, -0.22f}, {0.4f, 0.18f}}, 0.13f); }, 1)};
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
        "{ \"type\": \"Sprite\", \"texture\": {\"asset\": \"ui/icons/icons.png\"}, \"rect\": [%d, %d, %d, "
        "%d],\n  \"border\": [%d, %d, %d, %d], \"pixelsPerUnit\": %d }\n",
        p.x, kAtlas - p.y - p.h, p.w, p.h, p.left, p.bottom, p.right, p.top, p.pixelsPerUnit);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "assets/ui/icons";
    Atlas atlas;
    struct Icon {
        const char* name;
        std::vector<Layer> layers;
    };
    const std::vector<Icon> icons{
        {"gear", Gear()},
        {"sound_on", SoundOn()},
        {"sound_off", SoundOff()},
        {"vibration_on", VibrationOn()},
        {"vibration_off", VibrationOff()},
        {"close", Close()},
        {"back", Back()},
        {"shop", Shop()},
        {"inventory", Inventory()},
        {"home", Home()},
        {"upgrade", Upgrade()},
        {"event", Event()},
        {"gem", Gem()},
        {"coin", Coin()},
        {"hand", Hand()},
        {"globe", Globe()},
        {"arrow_down", ArrowDown()},
    };
    std::vector<Piece> pieces;
    constexpr int perRow = kAtlas / kCell;
    for (size_t i = 0; i < icons.size(); ++i) {
        const int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
        Piece cell{icons[i].name, col * kCell, row * kCell, kCell, kCell, 0, 0, 0, 0};
        DrawIcon(atlas, cell, icons[i].layers);
        pieces.push_back(cell);
    }
    // The toggle backgrounds: nine-sliced like the plain button, at twice their shown size.
    const int buttonsY = (static_cast<int>(icons.size() + perRow - 1) / perRow) * kCell;
    const Piece on{"toggle_on", 0, buttonsY, 192, 208, 60, 72, 60, 84, 200};
    const Piece off{"toggle_off", 200, buttonsY, 192, 208, 60, 72, 60, 84, 200};
    DrawButton(atlas, on, 0.3f, 0.83f, 0.49f);
    DrawButton(atlas, off, 0.58f, 0.55f, 0.68f);
    pieces.push_back(on);
    pieces.push_back(off);

    std::vector<uint8_t> bytes(static_cast<size_t>(kAtlas) * kAtlas * 4);
    for (size_t i = 0; i < atlas.px.size(); ++i) {
        const Pixel& p = atlas.px[i];
        bytes[i * 4 + 0] = static_cast<uint8_t>(std::lround(p.r * 255));
        bytes[i * 4 + 1] = static_cast<uint8_t>(std::lround(p.g * 255));
        bytes[i * 4 + 2] = static_cast<uint8_t>(std::lround(p.b * 255));
        bytes[i * 4 + 3] = static_cast<uint8_t>(std::lround(p.a * 255));
    }
    const std::string png = dir + "/icons.png";
    if (!stbi_write_png(png.c_str(), kAtlas, kAtlas, 4, bytes.data(), kAtlas * 4)) {
        std::fprintf(stderr, "cannot write %s\n", png.c_str());
        return 1;
    }
    for (const Piece& p : pieces) WriteSprite(dir, p);
    std::printf("wrote %s and %zu sprites\n", png.c_str(), pieces.size());
    return 0;
}
