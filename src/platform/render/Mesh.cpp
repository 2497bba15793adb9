#include "platform/render/Mesh.h"

#include <atomic>

namespace Platform {

namespace {
// Versions are unique across meshes, so a new mesh at a freed one's address never passes for it.
uint64_t NextVersion() {
    static std::atomic<uint64_t> last{1};
    return ++last;
}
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

}  // namespace Platform
