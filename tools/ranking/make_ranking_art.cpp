// Draws the leaderboard's pictures into one atlas (assets/ui/ranking/ranking_atlas.png) and
// writes a sprite file for each piece (assets/ui/ranking/<name>.json): sixteen flags of
// invented countries, twelve portraits, the medals of the first three ranks and the badges
// of the six leagues. Everything is drawn from distance functions, so edges stay smooth.
//
//   c++ -std=c++20 -O2 -I/usr/include/stb tools/ranking/make_ranking_art.cpp -o make_ranking_art
//   ./make_ranking_art assets/ui/ranking
#include "../ui/Raster.h"

#include <array>
#include <string>
#include <vector>

namespace {

using Raster::Canvas;
using Raster::Color;
using Raster::kGold;
using Raster::kInk;
using Raster::kWhite;
using Raster::Piece;
using Raster::V2;
using namespace Raster::Shape;
using Raster::Fill;

// Side of the square atlas in pixels. The offsets in main are literal numbers that must fit it:
// the badge row reaches furthest right, to 5 * 170 + 164 = 1014, and furthest down, to 800 + 164 =
// 964. WriteSprite gets the same value, so a change here reaches the canvas and the sprite files
// together.
constexpr int kAtlas = 1024;

constexpr Color kRed{0.93f, 0.27f, 0.30f};
constexpr Color kBlue{0.20f, 0.45f, 0.90f};
constexpr Color kSky{0.45f, 0.75f, 1.0f};
constexpr Color kGreen{0.20f, 0.66f, 0.38f};
constexpr Color kYellow{1.0f, 0.84f, 0.25f};
constexpr Color kOrange{1.0f, 0.58f, 0.20f};
constexpr Color kPurple{0.52f, 0.33f, 0.85f};
constexpr Color kTeal{0.15f, 0.70f, 0.70f};
constexpr Color kPink{1.0f, 0.55f, 0.72f};
constexpr Color kNavy{0.14f, 0.18f, 0.42f};
constexpr Color kShadow{0.1f, 0.08f, 0.2f, 0.28f};

// A flag: a rounded card with an ink rim, its face drawn by `face` in piece coordinates.
void Flag(Canvas& c, const Piece& p, const std::function<Color(V2)>& face) {
    const V2 mid{p.w * 0.5f, p.h * 0.5f};
    // The 8 pixel margin holds the rim and the shadow. On a piece 112 tall the card ends at 104,
    // the rim at 107 and the shadow, 3 lower, at 110.
    const Sdf card = RoundBox(mid, {p.w * 0.5f - 8, p.h * 0.5f - 8}, 10);
    // Painted back to front: the rim covers all of the shadow but its lower edge, and the card
    // then covers all but 3 pixels of the rim.
    Fill(c, p, Shift(Grow(card, 3), {0, 3}), kShadow);
    Fill(c, p, Grow(card, 3), kInk);
    Fill(c, p, card, kWhite, face);
}

// Sixteen invented flags, from stripes, crosses, discs and stars.
std::function<Color(V2)> FlagFace(int i, float w, float h) {
    // Positions are measured on the whole piece, not on the card inside it, so the margin eats
    // into the outer areas. With w = 160 each upright stripe is 53.3 wide, but the outer two show
    // only 45.3.
    const V2 mid{w * 0.5f, h * 0.5f};
    // Negative distance means inside the shape. The returned functions run after this call has
    // ended, so the lambdas below capture by copy, shapes and this helper included; references to
    // these locals would dangle.
    const auto inside = [](const Sdf& s, V2 at) { return s(at) < 0; };
    switch (i) {
        case 0:  // three upright stripes
            return [=](V2 a) { return a.x < w / 3 ? kBlue : (a.x < 2 * w / 3 ? kWhite : kRed); };
        case 1:  // three bands
            return [=](V2 a) { return a.y < h / 3 ? kGreen : (a.y < 2 * h / 3 ? kYellow : kRed); };
        case 2: {  // a disc on white
            const Sdf disc = Circle(mid, h * 0.26f);
            return [=](V2 a) { return inside(disc, a) ? kRed : kWhite; };
        }
        case 3: {  // a cross
            return [=](V2 a) {
                // Both arms take their half width from h, which keeps them equally thick (22.4
                // pixels for h = 112) although the flag is wider than it is tall.
                const bool bar = std::abs(a.y - mid.y) < h * 0.1f || std::abs(a.x - w * 0.38f) < h * 0.1f;
                return bar ? kYellow : kBlue;
            };
        }
        case 4: {  // a star on a band
            const Sdf star = Polygon(Raster::StarPoints(mid, h * 0.26f, h * 0.11f, 5, -90));
            // The star is tested first because it lies across the border of the two halves.
            return [=](V2 a) { return inside(star, a) ? kYellow : (a.y < h / 2 ? kRed : kNavy); };
        }
        case 5:  // diagonal halves
            return [=](V2 a) { return a.x / w + a.y / h < 1 ? kTeal : kOrange; };
        case 6: {  // a triangle at the hoist
            return [=](V2 a) {
                // The limit on x is largest at mid height, 56 * 1.1 = 61.6 for h = 112, and falls
                // to 0 at the top and bottom edges, which gives the triangle its point.
                if (a.x < (h * 0.5f - std::abs(a.y - mid.y)) * 1.1f) return kRed;
                return a.y < h / 2 ? kWhite : kGreen;
            };
        }
        case 7: {  // a ring
            const Sdf ring = Ring(Circle(mid, h * 0.25f), h * 0.06f);
            return [=](V2 a) { return inside(ring, a) ? kWhite : kPurple; };
        }
        case 8:  // five thin stripes
            // Even bands are sky and odd ones white: with h = 112 a band is 22.4 tall, so y = 50
            // falls in band 2 and is sky.
            return [=](V2 a) { return (static_cast<int>(a.y / (h / 5)) % 2 == 0) ? kSky : kWhite; };
        case 9: {  // a saltire
            return [=](V2 a) {
                // The slope h / w makes the two lines run through the corners of the piece. The
                // distance is measured straight up and down, so the arms are a little thinner
                // across than 2 * 0.1 * h.
                const float d1 = std::abs((a.y - mid.y) - (a.x - mid.x) * h / w);
                const float d2 = std::abs((a.y - mid.y) + (a.x - mid.x) * h / w);
                return std::min(d1, d2) < h * 0.1f ? kWhite : kNavy;
            };
        }
        case 10: {  // a sun at the hoist
            const Sdf sun = Polygon(Raster::StarPoints({w * 0.3f, mid.y}, h * 0.27f, h * 0.17f, 12, -90));
            return [=](V2 a) { return inside(sun, a) ? kYellow : kSky; };
        }
        case 11:  // two upright halves
            return [=](V2 a) { return a.x < w / 2 ? kGreen : kWhite; };
        case 12: {  // a crescent
            const Sdf moon =
                Cut(Circle({w * 0.42f, mid.y}, h * 0.26f), Circle({w * 0.5f, mid.y - 4}, h * 0.22f));
            return [=](V2 a) { return inside(moon, a) ? kWhite : kTeal; };
        }
        case 13:  // a wide middle band
            return [=](V2 a) { return std::abs(a.y - mid.y) < h * 0.22f ? kWhite : kOrange; };
        case 14: {  // a square canton with a star
            // The star's centre is half of the canton's limits below, 0.44 * w and 0.6 * h, so
            // move them together.
            const Sdf star = Polygon(Raster::StarPoints({w * 0.22f, h * 0.3f}, h * 0.14f, h * 0.06f, 5, -90));
            return [=](V2 a) {
                if (inside(star, a)) return kWhite;
                if (a.x < w * 0.44f && a.y < h * 0.6f) return kBlue;
                return a.y < h * 0.6f ? kRed : kWhite;
            };
        }
        // Number 15, and also what any number without a case of its own gets.
        default: {  // a diamond
            const Sdf diamond =
                Polygon({{mid.x, h * 0.14f}, {w * 0.8f, mid.y}, {mid.x, h * 0.86f}, {w * 0.2f, mid.y}});
            return [=](V2 a) { return inside(diamond, a) ? kYellow : kPink; };
        }
    }
}

// A plain rectangle by its centre and half sizes.
Sdf Rect(V2 centre, float hw, float hh) {
    return RoundBox(centre, {hw, hh}, 0);
}

// A round portrait: a coloured backdrop, shoulders, a face, hair and two eyes.
void Portrait(Canvas& c, const Piece& p, int i) {
    // Colours are picked by remainders of i. Backdrop and skin repeat together only after 12
    // portraits, the number main draws, so no two share both.
    static constexpr std::array<Color, 6> kBack{kSky, kPink, kGreen, kOrange, kPurple, kTeal};
    static constexpr std::array<Color, 4> kSkin{Color{1.0f, 0.85f, 0.72f}, Color{0.93f, 0.72f, 0.55f},
                                                Color{0.72f, 0.5f, 0.36f}, Color{0.48f, 0.32f, 0.22f}};
    static constexpr std::array<Color, 5> kHair{Color{0.2f, 0.14f, 0.1f}, Color{0.55f, 0.32f, 0.14f}, kYellow,
                                                Color{0.85f, 0.35f, 0.2f}, kInk};
    const float r = p.w * 0.5f - 6;
    const V2 mid{p.w * 0.5f, p.h * 0.5f};
    const Sdf disc = Circle(mid, r);
    Fill(c, p, Grow(disc, 3), kInk);
    Fill(c, p, disc, kBack[static_cast<size_t>(i % 6)]);
    const Color skin = kSkin[static_cast<size_t>(i % 4)];
    // Stepping by 3 through five colours visits each one before repeating: i = 0 to 4 gives 1, 4,
    // 2, 0, 3.
    const Color hair = kHair[static_cast<size_t>((i * 3 + 1) % 5)];
    // Half the palette away from the backdrop, so the shirt never has the backdrop's entry.
    const Color shirt = kBack[static_cast<size_t>((i + 3) % 6)];
    // Everything inside the disc: shapes are cut to it so nothing pokes out of the frame.
    const auto clip = [&](const Sdf& s) { return Sdf([=](V2 a) { return std::max(s(a), disc(a)); }); };
    // The ellipse is centred near the bottom of the piece, below the disc's edge, so the clip
    // leaves only its upper part as shoulders.
    Fill(c, p, clip(Ellipse({mid.x, p.h * 0.98f}, r * 0.78f, r * 0.5f)), shirt);
    const V2 face{mid.x, mid.y - r * 0.08f};
    const float fr = r * 0.42f;
    // Long hair for portraits 1, 4, 7 and 10. It has to come after the shirt and before the face,
    // which covers its middle.
    if (i % 3 == 1)
        Fill(c, p, clip(RoundBox({face.x, face.y + fr * 0.3f}, {fr * 1.15f, fr * 1.25f}, fr * 0.6f)), hair);
    Fill(c, p, Circle(face, fr), skin);
    // A slightly larger circle, raised, minus a lowered one the size of the face: what remains is
    // a cap over the forehead. It stays well within the disc and needs no clip.
    const Sdf top =
        Cut(Circle({face.x, face.y - fr * 0.2f}, fr * 1.08f), Circle({face.x, face.y + fr * 0.35f}, fr));
    Fill(c, p, top, hair);
    const float eye = fr * 0.12f;
    Fill(c, p, Circle({face.x - fr * 0.38f, face.y + fr * 0.12f}, eye), kInk);
    Fill(c, p, Circle({face.x + fr * 0.38f, face.y + fr * 0.12f}, eye), kInk);
    // The rectangle removes the upper half of the circle before the outline is taken, so the mouth
    // is a closed half disc with a flat top.
    Fill(c, p,
         Ring(Cut(Circle({face.x, face.y + fr * 0.32f}, fr * 0.32f), Rect({face.x, face.y}, fr, fr * 0.32f)),
              1.8f),
         kInk);
}

// The digits 1 to 3 as strokes, `size` tall around `at`.
Sdf Digit(int digit, V2 at, float size, float stroke) {
    const float s = size * 0.5f;
    // Maps -1..1 on both axes to the digit's box, with y growing downwards. The stroke's thickness
    // comes on top of that size.
    const auto P = [&](float x, float y) { return V2{at.x + x * s, at.y + y * s}; };
    switch (digit) {
        case 1:
            return Union(Capsule(P(0.1f, -1), P(0.1f, 1), stroke),
                         Capsule(P(0.1f, -1), P(-0.35f, -0.6f), stroke));
        case 2:
            // Here the outline is taken first and then cut, which leaves an open arc; the
            // rectangle takes away its lower left, and the diagonal carries on from the right
            // side.
            return Union(Union(Cut(Ring(Circle(P(0, -0.45f), s * 0.5f), stroke),
                                   Rect(P(-0.3f, 0.2f), s * 0.45f, s * 0.45f)),
                               Capsule(P(0.42f, -0.25f), P(-0.5f, 1), stroke)),
                         Capsule(P(-0.5f, 1), P(0.55f, 1), stroke));
        default: {
            // Two bowls open to the left, meeting in the middle.
            const Sdf open = Rect(P(-0.6f, 0), s * 0.55f, s * 0.38f);
            return Union(Cut(Ring(Circle(P(0, -0.5f), s * 0.47f), stroke), open),
                         Cut(Ring(Circle(P(0, 0.48f), s * 0.52f), stroke), open));
        }
    }
}

// A medal for the first three ranks: two ribbon tails, a rimmed disc and the rank.
void Medal(Canvas& c, const Piece& p, int rank) {
    static constexpr std::array<Color, 3> kFace{kGold, Color{0.82f, 0.85f, 0.9f}, Color{0.87f, 0.55f, 0.3f}};
    static constexpr std::array<Color, 3> kRim{Color{0.9f, 0.58f, 0.1f}, Color{0.6f, 0.64f, 0.72f},
                                               Color{0.65f, 0.36f, 0.18f}};
    // Ranks count from 1, so the tables are read at rank - 1; a rank outside 1 to 3 would read
    // past them.
    const Color face = kFace[static_cast<size_t>(rank - 1)];
    const V2 mid{p.w * 0.5f, p.h * 0.56f};
    const float r = p.w * 0.36f;
    // The tails slant inwards and end at the disc's centre line, where the disc, drawn later,
    // hides their ends.
    const Sdf tails = Union(Polygon({{mid.x - r * 0.9f, 4},
                                     {mid.x - r * 0.15f, 4},
                                     {mid.x + r * 0.2f, mid.y},
                                     {mid.x - r * 0.4f, mid.y}}),
                            Polygon({{mid.x + r * 0.15f, 4},
                                     {mid.x + r * 0.9f, 4},
                                     {mid.x + r * 0.4f, mid.y},
                                     {mid.x - r * 0.2f, mid.y}}));
    Fill(c, p, Grow(tails, 3), kInk);
    Fill(c, p, tails, rank == 1 ? kRed : (rank == 2 ? kBlue : kGreen));
    const Sdf disc = Circle(mid, r);
    Fill(c, p, Shift(Grow(disc, 4), {0, 4}), kShadow);
    Fill(c, p, Grow(disc, 4), kInk);
    Fill(c, p, disc, kRim[static_cast<size_t>(rank - 1)]);
    Fill(c, p, Circle(mid, r * 0.78f), face);
    Fill(c, p, Digit(rank, mid, r * 0.95f, r * 0.09f), kInk);
}

// A league badge: a shield in the league's colours with as many stars as its number.
void LeagueBadge(Canvas& c, const Piece& p, int league) {
    static constexpr std::array<Color, 6> kFace{
        Color{0.8f, 0.5f, 0.28f},  Color{0.78f, 0.82f, 0.88f}, kGold,
        Color{0.3f, 0.82f, 0.75f}, Color{0.45f, 0.65f, 1.0f},  kPurple};
    const float w = static_cast<float>(p.w);
    const float h = static_cast<float>(p.h);
    // Drawn as sharp corners; growing it by 6 below rounds them.
    const Sdf shield = Polygon({{w * 0.14f, h * 0.12f},
                                {w * 0.86f, h * 0.12f},
                                {w * 0.86f, h * 0.52f},
                                {w * 0.5f, h * 0.92f},
                                {w * 0.14f, h * 0.52f}});
    const Sdf rounded = Grow(shield, 6);
    Fill(c, p, Shift(Grow(rounded, 4), {0, 5}), kShadow);
    Fill(c, p, Grow(rounded, 5), kInk);
    const Color face = kFace[static_cast<size_t>(league)];
    const Color dark{face.r * 0.75f, face.g * 0.75f, face.b * 0.75f};
    Fill(c, p, rounded, face, [=](V2 a) { return a.x < w * 0.5f ? face : dark; });
    const int stars = league + 1;
    for (int s = 0; s < stars; ++s) {
        // Up to three stars share one row; beyond that three go on top and the rest below. League
        // 4 has five stars, so three and then two.
        const int row = stars <= 3 ? 0 : (s < 3 ? 0 : 1);
        const int inRow = stars <= 3 ? stars : (row == 0 ? 3 : stars - 3);
        const int col = row == 0 ? s : s - 3;
        const float x =
            w * 0.5f + (static_cast<float>(col) - (static_cast<float>(inRow) - 1) * 0.5f) * w * 0.22f;
        const float y = h * (stars <= 3 ? 0.44f : (row == 0 ? 0.35f : 0.58f));
        const Sdf star = Polygon(Raster::StarPoints({x, y}, w * 0.1f, w * 0.045f, 5, -90));
        Fill(c, p, Grow(star, 3), kInk);
        Fill(c, p, star, kWhite);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "assets/ui/ranking";
    Canvas c(kAtlas, kAtlas);
    std::vector<Piece> pieces;
    for (int i = 0; i < 16; ++i) {
        const Piece p{"flag_" + std::to_string(i), (i % 6) * 168, (i / 6) * 120, 160, 112};
        Flag(c, p, FlagFace(i, static_cast<float>(p.w), static_cast<float>(p.h)));
        pieces.push_back(p);
    }
    for (int i = 0; i < 12; ++i) {
        const Piece p{"portrait_" + std::to_string(i), (i % 7) * 140, 370 + (i / 7) * 140, 136, 136};
        Portrait(c, p, i);
        pieces.push_back(p);
    }
    for (int rank = 1; rank <= 3; ++rank) {
        const Piece p{"rank_" + std::to_string(rank), (rank - 1) * 130, 660, 124, 124};
        Medal(c, p, rank);
        pieces.push_back(p);
    }
    for (int league = 0; league < 6; ++league) {
        const Piece p{"league_" + std::to_string(league), league * 170, 800, 164, 164};
        LeagueBadge(c, p, league);
        pieces.push_back(p);
    }
    const std::string png = dir + "/ranking_atlas.png";
    // Sprite files are written only once the atlas they refer to has been saved.
    if (!c.WritePng(png)) return 1;
    bool ok = true;
    // The write stands before `&& ok`, so one failure does not stop the remaining sprites from
    // being tried.
    for (const Piece& p : pieces)
        ok = Raster::WriteSprite(dir, "ui/ranking/ranking_atlas.png", kAtlas, p) && ok;
    if (!ok) return 1;
    std::printf("wrote %s and %zu sprites\n", png.c_str(), pieces.size());
    return 0;
}
