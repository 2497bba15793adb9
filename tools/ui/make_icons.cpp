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
#include "Raster.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Raster;

// Side of the square atlas, also handed to WriteSprite to flip y into the lower-left origin of the
// sprite rectangles.
constexpr int kAtlas = 1024;
constexpr int kCell = 160;
// Icon space has y up, so this is the angle of a star's top tip.
constexpr float kUp = 90;

// Turns a point counter-clockwise for positive degrees, as y is up. Applied to the sample point
// before measuring a shape, it turns the drawn shape the other way.
V2 Rotate(V2 p, float degrees) {
    const float a = Radians(degrees), c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// --- distances in icon space: -1..1 across the icon, y up; negative inside ---------------

float Polyline(V2 p, const std::vector<V2>& pts, float r) {
    // Starts from a huge distance so the first segment replaces it; with fewer than two points the
    // result covers nothing. The segments' round ends make round joints.
    float d = 1e9f;
    for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, Segment(p, pts[i], pts[i + 1], r));
    return d;
}
// Here w is half the width of the band, as r is in Segment.
float Ring(V2 p, V2 c, float r, float w) {
    return std::abs(Len(p - c) - r) - w;
}
// A ring between two angles (degrees, counter-clockwise from +x) with round ends.
float Arc(V2 p, V2 c, float r, float w, float from, float to) {
    const V2 q = p - c;
    // The angle starts in -180..180 and the loop below only ever raises it, so `from` should be no
    // less than -180 and `to` no less than `from`. For an arc from 0 to 180, a point straight
    // below has -90, becomes 270 and counts as outside.
    float a = Degrees(std::atan2(q.y, q.x));
    while (a < from) a += 360;
    // Within the angles, the nearest point of the centre line lies on the same ray, so the
    // difference in radius is the distance.
    if (a <= to) return std::abs(Len(q) - r) - w;
    // Outside the angles the nearest point is one of the two ends, and a circle of radius w about
    // each gives the round caps.
    const V2 e0 = c + V2{std::cos(Radians(from)), std::sin(Radians(from))} * r;
    const V2 e1 = c + V2{std::cos(Radians(to)), std::sin(Radians(to))} * r;
    return std::min(Len(p - e0), Len(p - e1)) - w;
}
// Takes distances already measured at one point, unlike the Raster::Shape version, which joins two
// functions into a new one.
float Union(float a, float b) {
    return std::min(a, b);
}
// Negating b swaps its inside and outside, so what remains is inside a and outside b.
float Cut(float a, float b) {
    return std::max(a, -b);
}

// One coloured part of an icon; later layers cover earlier ones.
struct Layer {
    // Measured in icon space; DrawIcon scales the result to pixels. The function outlives the one
    // that built it, so it must hold its captures by value.
    std::function<float(V2)> shape;
    float r = 1, g = 1, b = 1;
};
Layer Grey(std::function<float(V2)> shape, float grey) {
    return {std::move(shape), grey, grey, grey};
}

// Draws an icon's layers into its cell: first a soft shadow of the whole shape, a little
// lower, then each layer.
void DrawIcon(Canvas& atlas, const Piece& cell, const std::vector<Layer>& layers) {
    // The cell's width sets the scale for both axes, so cells must be square. At 160 pixels half
    // is 80 and one icon unit is 72 pixels.
    const float half = static_cast<float>(cell.w) / 2;
    const float scale = half * 0.9f;  // icon space -1..1 leaves a margin for the shadow
    // The shadow uses the layers' joint outline and is laid once, so it gets no darker where
    // layers overlap.
    auto whole = [&](V2 p) {
        float d = 1e9f;
        for (const Layer& l : layers) d = std::min(d, l.shape(p));
        return d;
    };
    for (int y = cell.y; y < cell.y + cell.h; ++y)
        for (int x = cell.x; x < cell.x + cell.w; ++x) {
            // Maps the pixel's centre to icon space and flips y. The first column gives (0.5 - 80)
            // / 72, about -1.1, so the cell reaches a little past the -1..1 range.
            const V2 p{(static_cast<float>(x - cell.x) + 0.5f - half) / scale,
                       (half - (static_cast<float>(y - cell.y) + 0.5f)) / scale};
            // Sampling 0.07 higher draws the shadow 0.07 lower, about 5 pixels. The factor turns
            // the distance into pixels, which Soft needs: with a blur of 10 it fades from 5 pixels
            // inside the edge to 5 outside.
            const float shadow = whole(p + V2{0, 0.07f}) * scale;
            atlas.Blend(x, y, 0.12f, 0.08f, 0.22f, 0.4f * Soft(shadow, 10));
            for (const Layer& l : layers) atlas.Blend(x, y, l.r, l.g, l.b, Coverage(l.shape(p) * scale));
        }
}

// A chunky button face with a darker lip under it and a soft shadow, in its own colours.
void DrawButton(Canvas& atlas, const Piece& p, float r, float g, float b) {
    // Works in atlas pixels with y down, unlike the icons. In a piece 208 high the face runs from
    // 6 to 177, the lip to 191 and the shadow to 201; half the blur adds 6 more, so all of it
    // fits. Changing one of these values means checking that sum again.
    constexpr float inset = 12, radius = 40, lip = 14, shadowOffset = 10, blur = 12;
    const float x0 = static_cast<float>(p.x) + inset, x1 = static_cast<float>(p.x + p.w) - inset;
    const float y0 = static_cast<float>(p.y) + inset * 0.5f;
    const float y1 = static_cast<float>(p.y + p.h) - inset - lip - shadowOffset * 0.5f;
    // The sides are fixed, so shadow, lip, face and highlight differ only in their top and bottom.
    auto box = [&](float fx, float fy, float top, float bottom) {
        return Box({fx, fy}, {(x0 + x1) / 2, (top + bottom) / 2}, {(x1 - x0) / 2, (bottom - top) / 2},
                   radius);
    };
    for (int y = p.y; y < p.y + p.h; ++y)
        for (int x = p.x; x < p.x + p.w; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            // Shadow, lip and face are laid in that order; the face then hides all of the lip but
            // the 14 pixels below it.
            atlas.Blend(x, y, 0.1f, 0.08f, 0.2f,
                        0.35f * Soft(box(fx, fy, y0 + shadowOffset + lip, y1 + shadowOffset + lip), blur));
            atlas.Blend(x, y, r * 0.68f, g * 0.68f, b * 0.72f, Coverage(box(fx, fy, y0 + lip, y1 + lip)));
            atlas.Blend(x, y, r, g, b, Coverage(box(fx, fy, y0, y1)));
            // A lighter band along the top edge catches the light.
            const float band = box(fx, fy, y0 + 8, y0 + 30);
            // The band is 22 pixels high, less than twice the corner radius of 40, so its ends
            // taper to points and stay clear of the face's rounded corners.
            atlas.Blend(x, y, 1, 1, 1, 0.22f * Coverage(band));
        }
}

// --- the icons ------------------------------------------------------------------------

std::vector<Layer> Gear() {
    // Each tooth is the same box at the top, measured from a turned point. It starts at 0.46,
    // inside the disc of radius 0.56, so the two join. The hub is cut out rather than painted,
    // which leaves it open in the icon.
    auto shape = [](V2 p) {
        float d = Circle(p, {0, 0}, 0.56f);
        for (int k = 0; k < 8; ++k)
            d = Union(d, Box(Rotate(p, -45.0f * k), {0, 0.66f}, {0.14f, 0.2f}, 0.05f));
        return Cut(d, Circle(p, {0, 0}, 0.22f));
    };
    return {Grey(shape, 1)};
}

// Moving the sample point by -shift moves the speaker by +shift. The cone starts at -0.36, inside
// the box that ends at -0.26, so no seam shows.
float Speaker(V2 p, float shift) {
    const V2 q = p - V2{shift, 0};
    return Union(Box(q, {-0.42f, 0}, {0.16f, 0.2f}, 0.05f),
                 Polygon(q, {{-0.36f, 0.2f}, {0.04f, 0.52f}, {0.04f, -0.52f}, {-0.36f, -0.2f}}) - 0.02f);
}

// The speaker moves 0.12 left to make room for the waves, two arcs about the icon's centre that
// open to the right.
std::vector<Layer> SoundOn() {
    return {Grey([](V2 p) { return Speaker(p, -0.12f); }, 1),
            Grey(
                [](V2 p) {
                    return Arc(p, {0.0f, 0}, 0.36f, 0.07f, -50, 50);
                },
                1),
            Grey(
                [](V2 p) {
                    return Arc(p, {0.0f, 0}, 0.62f, 0.07f, -50, 50);
                },
                1)};
}

// The cross needs more room than the waves, so the speaker sits further left: its cone ends near
// -0.14 and the cross begins near 0.22.
std::vector<Layer> SoundOff() {
    return {Grey([](V2 p) { return Speaker(p, -0.2f); }, 1),
            Grey(
                [](V2 p) {
                    return Segment(p, {0.3f, 0.22f}, {0.72f, -0.2f}, 0.08f);
                },
                1),
            Grey(
                [](V2 p) {
                    return Segment(p, {0.3f, -0.2f}, {0.72f, 0.22f}, 0.08f);
                },
                1)};
}

float Phone(V2 p) {
    return Box(p, {0, 0}, {0.27f, 0.5f}, 0.1f);
}
float PhoneScreen(V2 p) {
    return Box(p, {0, 0.03f}, {0.18f, 0.34f}, 0.04f);
}

std::vector<Layer> VibrationOn() {
    auto waves = [](V2 p) {
        float d = 1e9f;
        // The sign mirrors both bars to the other side of the phone, the outer one shorter.
        for (float s : {-1.0f, 1.0f}) {
            d = Union(d, Segment(p, {0.45f * s, -0.24f}, {0.45f * s, 0.24f}, 0.06f));
            d = Union(d, Segment(p, {0.63f * s, -0.13f}, {0.63f * s, 0.13f}, 0.06f));
        }
        return d;
    };
    return {Grey(Phone, 1), Grey(PhoneScreen, 0.78f), Grey(waves, 1)};
}

// A white slash on a white phone would not show, so a wider stroke is first cut from the phone and
// its screen. With 0.16 against 0.08, a clear gap of 0.08 stays on each side.
std::vector<Layer> VibrationOff() {
    const V2 a{-0.58f, 0.58f}, b{0.58f, -0.58f};
    auto phone = [a, b](V2 p) { return Cut(Phone(p), Segment(p, a, b, 0.16f)); };
    auto screen = [a, b](V2 p) { return Cut(PhoneScreen(p), Segment(p, a, b, 0.16f)); };
    return {Grey(phone, 1), Grey(screen, 0.78f), Grey([a, b](V2 p) { return Segment(p, a, b, 0.08f); }, 1)};
}

std::vector<Layer> Close() {
    return {Grey(
        [](V2 p) {
            return Union(Segment(p, {-0.42f, 0.42f}, {0.42f, -0.42f}, 0.14f),
                         Segment(p, {-0.42f, -0.42f}, {0.42f, 0.42f}, 0.14f));
        },
        1)};
}

// The shaft starts at -0.4, inside the head whose point is at -0.44, so the two read as one arrow.
std::vector<Layer> Back() {
    return {Grey(
                [](V2 p) {
                    return Polyline(p, {{-0.02f, 0.42f}, {-0.44f, 0}, {-0.02f, -0.42f}}, 0.12f);
                },
                1),
            Grey(
                [](V2 p) {
                    return Segment(p, {-0.4f, 0}, {0.46f, 0}, 0.12f);
                },
                1)};
}

// The handle's ends rest at y 0.24, the top of the bag once it is grown by 0.06. The darker stripe
// is the larger of two distances, which keeps only the part of the band that lies inside the bag,
// so it follows the sloping sides.
std::vector<Layer> Shop() {
    auto body = [](V2 p) {
        return Polygon(p, {{-0.5f, 0.18f}, {0.5f, 0.18f}, {0.58f, -0.62f}, {-0.58f, -0.62f}}) - 0.06f;
    };
    return {Grey(
                [](V2 p) {
                    return Arc(p, {0, 0.24f}, 0.26f, 0.07f, 0, 180);
                },
                1),
            Grey(body, 1),
            Grey([body](V2 p) { return std::max(body(p), std::abs(p.y - 0.12f) - 0.07f); }, 0.82f),
            Grey(
                [](V2 p) {
                    return Polygon(p, StarPoints({0, -0.25f}, 0.22f, 0.1f, 5, kUp));
                },
                0.82f)};
}

// The lid comes after the body and covers its top, from 0.15 up to 0.26, and juts out 0.1 on
// either side.
std::vector<Layer> Inventory() {
    return {Grey(
                [](V2 p) {
                    return Box(p, {0, -0.16f}, {0.54f, 0.42f}, 0.06f);
                },
                0.9f),
            Grey(
                [](V2 p) {
                    return Box(p, {0, 0.3f}, {0.64f, 0.15f}, 0.06f);
                },
                1),
            Grey(
                [](V2 p) {
                    return Box(p, {0, -0.14f}, {0.2f, 0.12f}, 0.04f);
                },
                0.7f)};
}

std::vector<Layer> Home() {
    // Roof, walls and chimney are merged into one distance so that no edges show between them. The
    // door is a separate, darker layer whose foot meets the bottom of the walls at -0.68.
    auto house = [](V2 p) {
        const float roof = Polygon(p, {{-0.64f, 0.02f}, {0, 0.64f}, {0.64f, 0.02f}}) - 0.06f;
        const float body = Box(p, {0, -0.3f}, {0.46f, 0.38f}, 0.06f);
        const float chimney = Box(p, {0.38f, 0.42f}, {0.08f, 0.18f}, 0.03f);
        return Union(Union(roof, body), chimney);
    };
    return {Grey(house, 1), Grey([](V2 p) { return Box(p, {0, -0.44f}, {0.13f, 0.24f}, 0.06f); }, 0.72f)};
}

std::vector<Layer> Upgrade() {
    auto arrow = [](V2 p) {
        return Union(Polygon(p, {{-0.56f, 0.02f}, {0, 0.64f}, {0.56f, 0.02f}}) - 0.05f,
                     Box(p, {0, -0.3f}, {0.21f, 0.38f}, 0.05f));
    };
    // Taking the maximum with p.x keeps only the half of the arrow left of the middle, which is
    // shaded slightly darker.
    return {Grey(arrow, 1), Grey([arrow](V2 p) { return std::max(arrow(p), p.x); }, 0.88f)};
}

// The inner star shares the outer one's centre, so the darker mark stays an even distance from the
// points.
std::vector<Layer> Event() {
    auto star = [](V2 p) { return Polygon(p, StarPoints({0, -0.04f}, 0.74f, 0.33f, 5, kUp)) - 0.04f; };
    return {Grey(star, 1), Grey(
                               [](V2 p) {
                                   return Polygon(p, StarPoints({0, -0.04f}, 0.34f, 0.15f, 5, kUp));
                               },
                               0.84f)};
}

std::vector<Layer> Gem() {
    // The grown outline in dark grey forms the border, and the facets lie on top of it.
    // Neighbouring facets repeat the same corner values; moving a corner means changing it in each
    // of them and in the outline.
    const std::vector<V2> outline{{-0.72f, 0.2f}, {-0.38f, 0.56f}, {0.38f, 0.56f}, {0.72f, 0.2f}, {0, -0.7f}};
    return {Grey([outline](V2 p) { return Polygon(p, outline) - 0.07f; }, 0.32f),
            Grey(
                [](V2 p) {
                    return Polygon(p, {{-0.72f, 0.2f}, {-0.38f, 0.56f}, {0.38f, 0.56f}, {0.72f, 0.2f}});
                },
                1),
            Grey(
                [](V2 p) {
                    return Polygon(p, {{-0.22f, 0.2f}, {-0.12f, 0.56f}, {0.12f, 0.56f}, {0.22f, 0.2f}});
                },
                0.9f),
            Grey(
                [](V2 p) {
                    return Polygon(p, {{-0.72f, 0.2f}, {-0.22f, 0.2f}, {0, -0.7f}});
                },
                0.78f),
            Grey(
                [](V2 p) {
                    return Polygon(p, {{-0.22f, 0.2f}, {0.22f, 0.2f}, {0, -0.7f}});
                },
                0.93f),
            Grey(
                [](V2 p) {
                    return Polygon(p, {{0.22f, 0.2f}, {0.72f, 0.2f}, {0, -0.7f}});
                },
                0.62f),
            Grey(
                [](V2 p) {
                    return Polygon(p, StarPoints({-0.36f, 0.36f}, 0.14f, 0.04f, 4, kUp));
                },
                1)};
}

// The discs above the dark rim sit 0.03 higher, so the rim shows 0.05 at the top and 0.11 at the
// bottom, which makes the coin look thick. The glint runs along the band between the radii 0.5 and
// 0.66, at the upper left.
std::vector<Layer> Coin() {
    return {Grey(
                [](V2 p) {
                    return Circle(p, {0, 0}, 0.74f);
                },
                0.5f),
            Grey(
                [](V2 p) {
                    return Circle(p, {0, 0.03f}, 0.66f);
                },
                0.82f),
            Grey(
                [](V2 p) {
                    return Circle(p, {0, 0.03f}, 0.5f);
                },
                1),
            Grey(
                [](V2 p) {
                    return Polygon(p, StarPoints({0, 0.01f}, 0.3f, 0.13f, 5, kUp));
                },
                0.78f),
            Grey(
                [](V2 p) {
                    return Arc(p, {0, 0.03f}, 0.58f, 0.035f, 110, 160);
                },
                1)};
}

std::vector<Layer> Hand() {
    auto hand = [](V2 p) {
        // Turning the point counter-clockwise leans the drawn hand 18 degrees clockwise, so the
        // raised finger tips to the right.
        const V2 q = Rotate(p, 18);
        float d = Segment(q, {-0.12f, -0.05f}, {-0.12f, 0.56f}, 0.13f);
        d = Union(d, Box(q, {0.06f, -0.34f}, {0.33f, 0.3f}, 0.16f));
        d = Union(d, Segment(q, {0.1f, -0.02f}, {0.1f, -0.12f}, 0.12f));
        d = Union(d, Segment(q, {0.3f, -0.06f}, {0.3f, -0.14f}, 0.11f));
        d = Union(d, Segment(q, {-0.36f, -0.14f}, {-0.14f, -0.36f}, 0.12f));
        return d;
    };
    // The grown copy beneath, in dark grey, gives the hand a border that sets it off from light
    // backgrounds.
    return {Grey([hand](V2 p) { return hand(p) - 0.06f; }, 0.22f), Grey(hand, 1)};
}

std::vector<Layer> Globe() {
    auto lines = [](V2 p) {
        const float inside = Circle(p, {0, 0}, 0.6f);
        const float a = 0.28f, b = 0.62f;
        // The ellipse is a unit circle in squashed space, scaled back by its shorter half axis.
        // That is right at the equator but too small towards the poles, where the line comes out
        // thicker.
        const float meridian = std::abs((Len({p.x / a, p.y / b}) - 1) * a) - 0.055f;
        float d = Union(meridian, Segment(p, {0, -0.62f}, {0, 0.62f}, 0.055f));
        d = Union(d, Segment(p, {-0.62f, 0}, {0.62f, 0}, 0.055f));
        d = Union(d, Segment(p, {-0.6f, 0.32f}, {0.6f, 0.32f}, 0.05f));
        d = Union(d, Segment(p, {-0.6f, -0.32f}, {0.6f, -0.32f}, 0.05f));
        // Clips the lines to a disc of radius 0.6. The outer ring begins at 0.565, so they end
        // beneath it without a gap.
        return std::max(d, inside);
    };
    return {Grey([](V2 p) { return Ring(p, {0, 0}, 0.64f, 0.075f); }, 1), Grey(lines, 1)};
}

std::vector<Layer> ArrowDown() {
    return {Grey([](V2 p) { return Polyline(p, {{-0.4f, 0.18f}, {0, -0.22f}, {0.4f, 0.18f}}, 0.13f); }, 1)};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "assets/ui/icons";
    Canvas atlas(kAtlas, kAtlas);
    struct Icon {
        const char* name;
        std::vector<Layer> layers;
    };
    // The position in this list decides the cell. Adding an icon at the end moves no other icon,
    // while inserting one shifts all those after it, so the atlas and the sprite files must be
    // used from the same run.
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
    // Whole division gives 6 cells a row and leaves the last 64 pixels of the width empty.
    constexpr int perRow = kAtlas / kCell;
    for (size_t i = 0; i < icons.size(); ++i) {
        // Fills the rows from left to right: icon 7 goes to column 1, row 1, at (160, 160).
        const int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
        Piece cell{icons[i].name, col * kCell, row * kCell, kCell, kCell, 0, 0, 0, 0};
        DrawIcon(atlas, cell, icons[i].layers);
        pieces.push_back(cell);
    }
    // The toggle backgrounds: nine-sliced like the plain button, at twice their shown size.
    const int buttonsY = (static_cast<int>(icons.size() + perRow - 1) / perRow) * kCell;
    // The first free row below the icons, y 480 for 17 of them. The borders hold the whole
    // corners: at the bottom, 31 pixels of lip, shadow and margin plus the radius of 40 make 71,
    // within the 72 given. Stretching therefore touches only the straight parts.
    const Piece on{"toggle_on", 0, buttonsY, 192, 208, 60, 72, 60, 84, 200};
    const Piece off{"toggle_off", 200, buttonsY, 192, 208, 60, 72, 60, 84, 200};
    DrawButton(atlas, on, 0.3f, 0.83f, 0.49f);
    DrawButton(atlas, off, 0.58f, 0.55f, 0.68f);
    pieces.push_back(on);
    pieces.push_back(off);

    const std::string png = dir + "/icons.png";
    // A failed atlas ends the run before any sprite file is written.
    if (!atlas.WritePng(png)) return 1;
    bool ok = true;
    // The write stands before the && so that it still runs after an earlier failure, and every
    // sprite that can't be written is reported.
    for (const Piece& p : pieces) ok = WriteSprite(dir, "ui/icons/icons.png", kAtlas, p) && ok;
    if (!ok) return 1;
    std::printf("wrote %s and %zu sprites\n", png.c_str(), pieces.size());
    return 0;
}
