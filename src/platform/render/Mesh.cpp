#include "platform/render/Mesh.h"

namespace Platform {

Mesh::Mesh(MeshData data, std::string name) : name_(std::move(name)) {
    SetData(std::move(data));
}

Mesh::~Mesh() {
    gpu_.Release();
}

void Mesh::SetData(MeshData data) {
    data_ = std::move(data);
    bounds_ = data_.ComputeBounds();
    ++version_;
}

}  // namespace Platform
