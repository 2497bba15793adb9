// Draws the pictures of the result screens into one atlas (assets/ui/result/result_atlas.png)
// and writes a sprite file for each piece (assets/ui/result/<name>.json): the verdict icons,
// the multiplier gauge with its five slots and the arrow that swings over it, a coin, a
// star, the rewarded-claim (video) mark, a home mark, a title ribbon, a sad face and a retry
// mark. Everything is drawn from distance functions, so edges stay smooth at any size.
//
//   c++ -std=c++20 -O2 -I/usr/include/stb tools/ui/make_result_icons.cpp -o make_result_icons
//   ./make_result_icons assets/ui/result
//
// The gauge's slot borders are the arrow's slot angles (12, 40 and 50 degrees either side of
// straight up, positive to the left), drawn about a centre 480 pixels below the top of the
// piece: the screen that shows it puts the arrow's pivot there.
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
constexpr float kPi = 3.14159265f;

struct Color {
    float r, g, b, a = 1;
};

// The game's palette.
constexpr Color kInk{0.13f, 0.08f, 0.25f};  // outlines
constexpr Color kWhite{1, 1, 1};
constexpr Color kGold{1.0f, 0.784f, 0.239f};
constexpr Color kGoldDark{0.90f, 0.58f, 0.10f};
constexpr Color kMint{0.298f, 0.831f, 0.486f};
constexpr Color kMintDark{0.20f, 0.64f, 0.36f};
constexpr Color kCoral{1.0f, 0.42f, 0.37f};
constexpr Color kCoralDark{0.80f, 0.27f, 0.25f};
constexpr Color kSky{0.31f, 0.71f, 1.0f};
constexpr Color kOrange{1.0f, 0.60f, 0.18f};
constexpr Color kPurple{0.24f, 0.18f, 0.42f};

struct Pixel {
    float r = 1, g = 1, b = 1, a = 0;
};

struct Canvas {
    std::vector<Pixel> px = std::vector<Pixel>(static_cast<size_t>(kAtlas) * kAtlas);
    void Blend(int x, int y, const Color& c, float coverage) {
        const float a = c.a * coverage;
        if (a <= 0 || x < 0 || y < 0 || x >= kAtlas || y >= kAtlas) return;
        Pixel& p = px[static_cast<size_t>(y) * kAtlas + x];
        const float outA = a + p.a * (1 - a);
        if (outA <= 0) return;
        p.r = (c.r * a + p.r * p.a * (1 - a)) / outA;
        p.g = (c.g * a + p.g * p.a * (1 - a)) / outA;
        p.b = (c.b * a + p.b * p.a * (1 - a)) / outA;
        p.a = outA;
    }
};

struct V2 {
    float x, y;
};
V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
V2 operator*(V2 a, float s) {
    return {a.x * s, a.y * s};
}
float Dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
float Len(V2 a) {
    return std::sqrt(Dot(a, a));
}

// Signed distances in pixels, negative inside. Piece coordinates: x right, y down.
using Sdf = std::function<float(V2)>;

Sdf Circle(V2 c, float r) {
    return [=](V2 p) { return Len(p - c) - r; };
}
Sdf Ellipse(V2 c, float rx, float ry) {
    // Good enough for small marks: the circle distance in a squashed space.
    return [=](V2 p) {
        const V2 q{(p.x - c.x) / rx, (p.y - c.y) / ry};
        return (Len(q) - 1) * std::min(rx, ry);
    };
}
Sdf Capsule(V2 a, V2 b, float r) {
    return [=](V2 p) {
        const V2 pa = p - a, ba = b - a;
        const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
        return Len(pa - ba * h) - r;
    };
}
Sdf RoundBox(V2 c, V2 half, float radius) {
    return [=](V2 p) {
        const float qx = std::abs(p.x - c.x) - half.x + radius;
        const float qy = std::abs(p.y - c.y) - half.y + radius;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}
// Any simple polygon (even-odd inside test, exact edge distance).
Sdf Polygon(std::vector<V2> v) {
    return [v](V2 p) {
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
    };
}
Sdf Union(Sdf a, Sdf b) {
    return [=](V2 p) { return std::min(a(p), b(p)); };
}
Sdf Grow(Sdf a, float by) {
    return [=](V2 p) { return a(p) - by; };
}
Sdf Shift(Sdf a, V2 by) {
    return [=](V2 p) { return a(p - by); };
}

std::vector<V2> Star(V2 c, float outer, float inner, int points, float turnDegrees = 0) {
    std::vector<V2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = (turnDegrees - 90 + 180.0f * static_cast<float>(i) / points) * kPi / 180;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

struct Piece {
    std::string name;
    int x, y, w, h;                                // in the atlas, from the top left
    int left = 0, bottom = 0, right = 0, top = 0;  // nine-slice border in pixels
};

// Fills a shape of a piece (coordinates relative to the piece) with a colour; `shade`, when
// given, picks the colour per pixel.
void Fill(Canvas& c, const Piece& p, const Sdf& shape, const Color& color,
          const std::function<Color(V2)>& shade = {}) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const V2 at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float cover = std::clamp(0.5f - shape(at), 0.0f, 1.0f);
            if (cover <= 0) continue;
            c.Blend(p.x + x, p.y + y, shade ? shade(at) : color, cover);
        }
}

// The usual icon: a soft drop shadow, an ink outline, then the face.
void Icon(Canvas& c, const Piece& p, const Sdf& shape, const Color& face, float outline,
          const std::function<Color(V2)>& shade = {}) {
    Fill(c, p, Shift(Grow(shape, outline + 1), {0, 6}), Color{0.1f, 0.08f, 0.2f, 0.28f});
    Fill(c, p, Grow(shape, outline), kInk);
    Fill(c, p, shape, face, shade);
}

// A face lighter at the top and darker at the bottom, like the game's buttons.
std::function<Color(V2)> Lit(Color top, Color bottom, float y0, float y1) {
    return [=](V2 at) {
        const float t = std::clamp((at.y - y0) / (y1 - y0), 0.0f, 1.0f);
        return Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                     top.b + (bottom.b - top.b) * t, 1};
    };
}

// --- the pieces ------------------------------------------------------------------------

constexpr float kGaugeCx = 400, kGaugeCy = 480, kGaugeInner = 320, kGaugeOuter = 470;

void Gauge(Canvas& c, const Piece& p) {
    const V2 centre{kGaugeCx, kGaugeCy};
    // The band between two radii, cut at 50 degrees either side of straight up.
    const auto angleOf = [centre](V2 at) {
        return std::atan2(-(at.x - centre.x), centre.y - at.y) * 180 / kPi;  // left is positive
    };
    const Sdf band = [=](V2 at) {
        const float r = Len(at - centre);
        const float radial = std::abs(r - (kGaugeInner + kGaugeOuter) / 2) - (kGaugeOuter - kGaugeInner) / 2;
        const float angular = (std::abs(angleOf(at)) - 50) * kPi / 180 * r;
        return std::max(radial, angular);
    };
    const auto slotColor = [&](V2 at) {
        const float a = angleOf(at);
        const float m = std::abs(a);
        Color col = m <= 12 ? kOrange : m <= 40 ? kSky : kMint;
        // Lighter towards the outer edge, so the band reads as a rounded rim.
        const float t =
            std::clamp((Len(at - centre) - kGaugeInner) / (kGaugeOuter - kGaugeInner), 0.0f, 1.0f);
        const float k = 0.86f + 0.22f * t;
        return Color{std::min(col.r * k, 1.0f), std::min(col.g * k, 1.0f), std::min(col.b * k, 1.0f), 1};
    };
    Fill(c, p, Shift(Grow(band, 9), {0, 7}), Color{0.1f, 0.08f, 0.2f, 0.3f});
    Fill(c, p, Grow(band, 8), kInk);
    Fill(c, p, band, kWhite, slotColor);
    // White seams on the slot borders.
    for (float border : {-40.0f, -12.0f, 12.0f, 40.0f}) {
        const float a = border * kPi / 180;
        const V2 dir{-std::sin(a), -std::cos(a)};
        const Sdf seam = Capsule(centre + dir * (kGaugeInner + 4), centre + dir * (kGaugeOuter - 4), 3.5f);
        Fill(c, p, seam, Color{1, 1, 1, 0.95f});
    }
}

void Arrow(Canvas& c, const Piece& p) {
    const float cx = static_cast<float>(p.w) / 2;
    const Sdf head = Polygon({{cx, 14}, {cx + 40, 120}, {cx + 14, 112}, {cx - 14, 112}, {cx - 40, 120}});
    const Sdf shaft = Capsule({cx, 110}, {cx, 398}, 17);
    Icon(c, p, Union(head, shaft), kWhite, 7, Lit(kWhite, Color{0.86f, 0.86f, 0.92f}, 0, 400));
}

void Verdict(Canvas& c, const Piece& p, bool correct) {
    const V2 centre{120, 116};
    const Color face = correct ? kMint : kCoral, low = correct ? kMintDark : kCoralDark;
    Icon(c, p, Circle(centre, 100), face, 9, Lit(face, low, 30, 216));
    Fill(c, p, Ellipse({92, 62}, 42, 20), Color{1, 1, 1, 0.28f});
    Sdf mark = correct ? Union(Capsule({70, 120}, {104, 154}, 15), Capsule({104, 154}, {170, 80}, 15))
                       : Union(Capsule({80, 76}, {160, 156}, 15), Capsule({160, 76}, {80, 156}, 15));
    Fill(c, p, Grow(mark, 6), Color{kInk.r, kInk.g, kInk.b, 0.35f});
    Fill(c, p, mark, kWhite);
}

void Coin(Canvas& c, const Piece& p) {
    const V2 centre{80, 78};
    Icon(c, p, Circle(centre, 66), kGoldDark, 7);
    Fill(c, p, Circle(centre, 52), kGold, Lit(Color{1, 0.86f, 0.4f}, kGold, 26, 130));
    Fill(c, p, Polygon(Star(centre, 32, 14, 5)), kGoldDark);
    Fill(c, p, Ellipse({58, 48}, 18, 9), Color{1, 1, 1, 0.45f});
}

void StarPiece(Canvas& c, const Piece& p) {
    const V2 centre{100, 106};
    const Sdf star = Polygon(Star(centre, 88, 42, 5));
    Icon(c, p, Grow(star, -4), kGold, 8, Lit(Color{1, 0.9f, 0.45f}, kGoldDark, 20, 190));
    Fill(c, p, Ellipse({82, 74}, 16, 9), Color{1, 1, 1, 0.5f});
}

void Video(Canvas& c, const Piece& p) {
    const Sdf body = RoundBox({70, 62}, {56, 42}, 16);
    const Sdf lens = Polygon({{124, 46}, {152, 30}, {152, 94}, {124, 78}});
    Icon(c, p, Union(body, lens), kWhite, 6);
    Fill(c, p, Polygon({{56, 40}, {92, 62}, {56, 84}}), kPurple);
}

void Home(Canvas& c, const Piece& p) {
    const Sdf roof = Polygon({{70, 16}, {126, 68}, {14, 68}});
    const Sdf walls = RoundBox({70, 88}, {40, 34}, 6);
    const Sdf door = RoundBox({70, 104}, {13, 20}, 5);
    Icon(c, p, Union(roof, walls), kWhite, 6);
    Fill(c, p, door, kPurple);
}

void Ribbon(Canvas& c, const Piece& p) {
    // Grey levels so that the image's colour tints it: the face, then the tails and folds darker.
    const Color tail{0.74f, 0.74f, 0.78f}, fold{0.45f, 0.45f, 0.52f};
    const float w = static_cast<float>(p.w);
    // The tails hang a little lower than the face, each folded under its end.
    const Sdf leftTail = Polygon({{10, 56}, {84, 56}, {84, 176}, {10, 176}, {46, 116}});
    const Sdf rightTail = Polygon({{w - 10, 56}, {w - 84, 56}, {w - 84, 176}, {w - 10, 176}, {w - 46, 116}});
    const Sdf leftFold = Polygon({{84, 150}, {112, 150}, {84, 176}});
    const Sdf rightFold = Polygon({{w - 84, 150}, {w - 112, 150}, {w - 84, 176}});
    const Sdf face = RoundBox({w / 2, 86}, {w / 2 - 84, 66}, 18);
    const Sdf back = Union(Union(leftTail, rightTail), Union(leftFold, rightFold));
    Fill(c, p, Shift(Grow(Union(back, face), 7), {0, 7}), Color{0.1f, 0.08f, 0.2f, 0.28f});
    Fill(c, p, Grow(back, 6), kInk);
    Fill(c, p, Union(leftTail, rightTail), tail);
    Fill(c, p, Union(leftFold, rightFold), fold);
    Fill(c, p, Grow(face, 6), kInk);
    Fill(c, p, face, kWhite, Lit(kWhite, Color{0.88f, 0.88f, 0.92f}, 20, 152));
    Fill(c, p, RoundBox({w / 2, 44}, {w / 2 - 120, 8}, 8), Color{1, 1, 1, 0.35f});
}

void Sad(Canvas& c, const Piece& p) {
    const V2 centre{110, 108};
    Icon(c, p, Circle(centre, 92), kGold, 8, Lit(Color{1, 0.88f, 0.42f}, kGoldDark, 20, 200));
    Fill(c, p, Ellipse({78, 92}, 13, 19), kInk);
    Fill(c, p, Ellipse({142, 92}, 13, 19), kInk);
    // The frown: a chain of short strokes along an arc.
    Sdf frown = Capsule({70, 160}, {80, 150}, 7);
    V2 last{80, 150};
    for (int i = 1; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        const float a = kPi * (1.25f + 0.5f * t);
        const V2 next{110 + 44 * std::cos(a) * 1.0f, 182 + 44 * std::sin(a)};
        frown = Union(frown, Capsule(last, next, 7));
        last = next;
    }
    Fill(c, p, frown, kInk);
    Fill(c, p, Union(Circle({166, 128}, 11), Polygon({{156, 124}, {176, 124}, {166, 102}})), kSky);
}

void Retry(Canvas& c, const Piece& p) {
    const V2 centre{60, 64};
    constexpr float kRadius = 36;
    // A ring open between twelve and two o'clock; the head at twelve points clockwise.
    const Sdf ring = [=](V2 at) {
        const float r = Len(at - centre);
        const float a = std::atan2(at.y - centre.y, at.x - centre.x) * 180 / kPi;
        const float radial = std::abs(r - kRadius) - 9;
        const float gap = (a > -92 && a < -30) ? 20.0f : -20.0f;
        return std::max(radial, gap);
    };
    const V2 top{centre.x, centre.y - kRadius};
    const Sdf head = Polygon({{top.x + 30, top.y}, {top.x - 2, top.y - 24}, {top.x - 2, top.y + 24}});
    Icon(c, p, Union(ring, head), kWhite, 5);
}

void WriteSprite(const std::string& dir, const Piece& p) {
    const std::string path = dir + "/" + p.name + ".json";
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::perror(path.c_str());
        return;
    }
    // Sprite rectangles count from the texture's lower left.
    std::fprintf(f,
                 "{ \"type\": \"Sprite\", \"texture\": {\"asset\": \"ui/result/result_atlas.png\"}, "
                 "\"rect\": [%d, %d, %d, %d],\n  \"border\": [%d, %d, %d, %d], \"pixelsPerUnit\": 100 }\n",
                 p.x, kAtlas - p.y - p.h, p.w, p.h, p.left, p.bottom, p.right, p.top);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "assets/ui/result";
    Canvas c;
    const Piece gauge{"gauge", 0, 0, 800, 300};
    const Piece arrow{"arrow", 820, 0, 110, 450};
    const Piece correct{"verdict_correct", 0, 320, 240, 240};
    const Piece wrong{"verdict_wrong", 250, 320, 240, 240};
    const Piece coin{"coin", 500, 320, 160, 160};
    const Piece star{"star", 670, 470, 200, 200};
    const Piece video{"video", 500, 490, 170, 124};
    const Piece home{"home", 0, 580, 140, 140};
    const Piece ribbon{"ribbon", 150, 680, 600, 190, 150, 0, 150, 0};
    const Piece sad{"sad", 760, 680, 220, 220};
    const Piece retry{"retry", 0, 740, 120, 120};

    Gauge(c, gauge);
    Arrow(c, arrow);
    Verdict(c, correct, true);
    Verdict(c, wrong, false);
    Coin(c, coin);
    StarPiece(c, star);
    Video(c, video);
    Home(c, home);
    Ribbon(c, ribbon);
    Sad(c, sad);
    Retry(c, retry);

    std::vector<uint8_t> bytes(static_cast<size_t>(kAtlas) * kAtlas * 4);
    for (size_t i = 0; i < c.px.size(); ++i) {
        const Pixel& p = c.px[i];
        bytes[i * 4 + 0] = static_cast<uint8_t>(std::lround(std::clamp(p.r, 0.0f, 1.0f) * 255));
        bytes[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(p.g, 0.0f, 1.0f) * 255));
        bytes[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(p.b, 0.0f, 1.0f) * 255));
        bytes[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255));
    }
    const std::string png = dir + "/result_atlas.png";
    if (!stbi_write_png(png.c_str(), kAtlas, kAtlas, 4, bytes.data(), kAtlas * 4)) {
        std::fprintf(stderr, "cannot write %s\n", png.c_str());
        return 1;
    }
    const Piece* pieces[] = {&gauge, &arrow, &correct, &wrong, &coin, &star,
                             &video, &home,  &ribbon,  &sad,   &retry};
    for (const Piece* p : pieces) WriteSprite(dir, *p);
    std::printf("wrote %s and %zu sprites\n", png.c_str(), std::size(pieces));
    return 0;
}
