#pragma once
// A coarse copy of a mesh for where only its outline matters, such as the shadow the sun
// casts of it. Vertices that fall in one cube of a grid laid over the mesh's bounds merge
// into their mean, and triangles left with no area go; the rest keep their winding, so a
// closed surface stays closed and its back faces stay back faces. Only positions are kept.
#include "platform/render/MeshData.h"

namespace Platform {

class MeshSimplifier {
public:
    // The grid has `cellsAcross` cubes along the mesh's longest side (at least one). A mesh
    // with no triangles gives none.
    static MeshData ClusterVertices(const MeshData& mesh, int cellsAcross);
};

}  // namespace Platform
