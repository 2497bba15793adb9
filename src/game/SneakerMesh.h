#pragma once
// The player's sneaker, built in code as one mesh per material so that the whole shoe costs
// a few draws:
//   Sole   the midsole with a darker outsole band and tread blocks round its edge, and the
//          rubber toe cap;
//   Upper  the body of the shoe and its tongue: the part that takes a gate's colour and the
//          only one that dissolves;
//   Laces  criss-crossed laces over the vamp;
//   Trim   the padded collar round the opening, the heel tab and a stripe on each side.
// Every part follows one shape of the foot, so they fit however they are coloured.
//
// Shoe space is the space of the shoe's base node: x right, y up with the sole's bottom at
// -0.25, z towards the toe; the shoe is about 2 long, 0.95 wide and 0.9 high. Meshes are
// built on first use and shared by every shoe afterwards.
//
// Each part comes in two details: the full one for a shoe seen close (the menu, a large
// screen), and one with every count halved for a shoe seen at half that size or less (the
// run on a phone-sized screen), whose steps are then no larger on screen. DetailFor picks
// one from the shoe's size on screen. Both cast the same coarse copy of the full part into the
// sun's shadow map, so the shadow does not change with the detail.
#include "platform/render/Mesh.h"
#include "platform/render/MeshData.h"

#include <cstdint>
#include <memory>

namespace RunnerTools::Scripts {

class SneakerMesh {
public:
    enum class Part : int32_t { Sole, Upper, Laces, Trim };
    enum class Detail : int32_t { Full, Half };

    static constexpr float kSoleBottom = -0.25f;  // the lowest point of the shoe
    static constexpr float kSoleTop = -0.065f;    // where the upper sits on the sole

    // Screen pixels per shoe-space unit below which the half detail is drawn, and above which
    // the full one is again (the full detail is cut for up to about 300).
    static constexpr float kHalfDetailBelow = 100;
    static constexpr float kFullDetailAbove = 120;

    // The part's geometry. `inflate` pushes every vertex out along its normal by that many
    // units: a second skin over the first, for the colour that dissolves away.
    static Platform::MeshData Build(Part part, float inflate = 0, Detail detail = Detail::Full);
    // The shared mesh of a part, built on the first call for that part, inflation and detail.
    static std::shared_ptr<const Platform::Mesh> Get(Part part, float inflate = 0,
                                                     Detail detail = Detail::Full);
    // The detail for a shoe seen at `pixelsPerUnit`, given the one it shows now.
    static Detail DetailFor(float pixelsPerUnit, Detail shown);

    // The height of the upper's outer surface above (x, z), without the foot opening; the
    // sole's top where the upper does not reach. Laces and trim sit on it.
    static float UpperHeight(float x, float z);
};

}  // namespace RunnerTools::Scripts
