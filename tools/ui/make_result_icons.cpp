// Draws the pictures of the result screens into one atlas (assets/ui/result/result_atlas.png)
// and writes a sprite file for each piece (assets/ui/result/<name>.json): the verdict icons,
// the multiplier gauge with its five slots and the arrow that swings over it, a coin, a
// star lit and unlit, the rewarded-claim (video) mark, a home mark, a title ribbon, a sad
// face and a retry mark. Everything is drawn from distance functions, so edges stay smooth at any size.
//
//   c++ -std=c++20 -O2 -I/usr/include/stb tools/ui/make_result_icons.cpp -o make_result_icons
//   ./make_result_icons assets/ui/result
//
// The gauge's slot borders are the arrow's slot angles (12, 40 and 50 degrees either side of
// straight up, positive to the left), drawn about a centre 480 pixels below the top of the
// piece: the screen that shows it puts the arrow's pivot there.
#include "Raster.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Raster::Canvas;
using Raster::Degrees;
using Raster::Len;
using Raster::Piece;
using Raster::Radians;
using Raster::V2;

constexpr int kAtlas = 1024;
// Piece space has y down, so this is the angle of a star's top tip.
constexpr float kUp = -90;

using Raster::Color;
using Raster::kGold;
using Raster::kInk;
using Raster::kWhite;

// The rest of the palette these pieces use.
constexpr Color kGoldDark{0.90f, 0.58f, 0.10f};
constexpr Color kMint{0.298f, 0.831f, 0.486f};
constexpr Color kMintDark{0.20f, 0.64f, 0.36f};
constexpr Color kCoral{1.0f, 0.42f, 0.37f};
constexpr Color kCoralDark{0.80f, 0.27f, 0.25f};
constexpr Color kSky{0.31f, 0.71f, 1.0f};
constexpr Color kOrange{1.0f, 0.60f, 0.18f};
constexpr Color kPurple{0.24f, 0.18f, 0.42f};

using namespace Raster::Shape;
using Raster::Fill;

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
        return Degrees(std::atan2(-(at.x - centre.x), centre.y - at.y));  // left is positive
    };
    const Sdf band = [=](V2 at) {
        const float r = Len(at - centre);
        const float radial = std::abs(r - (kGaugeInner + kGaugeOuter) / 2) - (kGaugeOuter - kGaugeInner) / 2;
        const float angular = Radians(std::abs(angleOf(at)) - 50) * r;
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
        const float a = Radians(border);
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
    Fill(c, p, Polygon(Raster::StarPoints(centre, 32, 14, 5, kUp)), kGoldDark);
    Fill(c, p, Ellipse({58, 48}, 18, 9), Color{1, 1, 1, 0.45f});
}

void StarPiece(Canvas& c, const Piece& p) {
    const V2 centre{100, 106};
    const Sdf star = Polygon(Raster::StarPoints(centre, 88, 42, 5, kUp));
    Icon(c, p, Grow(star, -4), kGold, 8, Lit(Color{1, 0.9f, 0.45f}, kGoldDark, 20, 190));
    Fill(c, p, Ellipse({82, 74}, 16, 9), Color{1, 1, 1, 0.5f});
}

// The same star unlit, at a smaller size: a rating's stars past the chosen one.
void StarOffPiece(Canvas& c, const Piece& p) {
    const V2 centre{70, 74};
    const Sdf star = Polygon(Raster::StarPoints(centre, 62, 29, 5, kUp));
    Icon(c, p, Grow(star, -3), Color{0.80f, 0.78f, 0.88f}, 6,
         Lit(Color{0.90f, 0.88f, 0.96f}, Color{0.64f, 0.61f, 0.75f}, 14, 134));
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
        const float a = Raster::kPi * (1.25f + 0.5f * t);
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
        const float a = Degrees(std::atan2(at.y - centre.y, at.x - centre.x));
        const float radial = std::abs(r - kRadius) - 9;
        const float gap = (a > -92 && a < -30) ? 20.0f : -20.0f;
        return std::max(radial, gap);
    };
    const V2 top{centre.x, centre.y - kRadius};
    const Sdf head = Polygon({{top.x + 30, top.y}, {top.x - 2, top.y - 24}, {top.x - 2, top.y + 24}});
    Icon(c, p, Union(ring, head), kWhite, 5);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "assets/ui/result";
    Canvas c(kAtlas, kAtlas);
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
    const Piece starOff{"star_off", 880, 470, 140, 140};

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
    StarOffPiece(c, starOff);

    const std::string png = dir + "/result_atlas.png";
    if (!c.WritePng(png)) return 1;
    const Piece* pieces[] = {&gauge, &arrow, &correct, &wrong, &coin,  &star,
                             &video, &home,  &ribbon,  &sad,   &retry, &starOff};
    bool ok = true;
    for (const Piece* p : pieces)
        ok = Raster::WriteSprite(dir, "ui/result/result_atlas.png", kAtlas, *p) && ok;
    if (!ok) return 1;
    std::printf("wrote %s and %zu sprites\n", png.c_str(), std::size(pieces));
    return 0;
}
