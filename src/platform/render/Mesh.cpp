#include "platform/render/Mesh.h"

#include "platform/render/MeshSimplifier.h"

#include <atomic>

namespace Platform {

namespace {
// Versions are unique across meshes, so a new mesh at a freed one's address never passes for it.
uint64_t NextVersion() {
    static std::atomic<uint64_t> last{1};
    return ++last;
}

// Below this a mesh is drawn as it is: the copy would save little.
constexpr size_t kDetailedTriangles = 2000;
constexpr int kCasterCells = 16;
}  // namespace

Mesh::Mesh(MeshData data, std::string name) : name_(std::move(name)) {
    SetData(std::move(data));
}

Mesh::~Mesh() {
    gpu_.Release();
}

void Mesh::SetData(MeshData data) {
    data_ = std::move(data);
    bounds_ = data_.ComputeBounds();
    version_ = NextVersion();
}

void Mesh::SetFarVersion(std::shared_ptr<const Mesh> far, float belowPixels) {
    far_ = std::move(far);
    farBelowPixels_ = far_ ? belowPixels : 0;
}

bool Mesh::DrawsFar(float pixelsAcross, bool drewFar) const {
    if (!FarVersion()) return false;
    return pixelsAcross < farBelowPixels_ * (drewFar ? kNearAgainAbove : 1.0f);
}

const Mesh& Mesh::ShadowCaster() const {
    if (givenCaster_) return *givenCaster_;
    if (data_.indices.size() / 3 < kDetailedTriangles) return *this;
    if (!caster_ || casterOf_ != version_) {
        caster_ =
            std::make_unique<Mesh>(MeshSimplifier::ClusterVertices(data_, kCasterCells), name_ + " caster");
        casterOf_ = version_;
    }
    return caster_->Indices().empty() ? *this : *caster_;
}

}  // namespace Platform
