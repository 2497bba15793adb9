/*
 * Collects quads in drawing order and cuts them into batches. SetClip just records a clip; Prepare
 * compares it and the wanted material, texture and font with the last batch and opens a new one on
 * a clash. AddQuad appends to the last batch, so Prepare has to run before the quads it is for.
 */
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void UiMesh::Clear() {
    vertices_.clear();
    batches_.clear();
    clipped_ = false;
}

void UiMesh::SetClip(const Rect* clip) {
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

UiBatch& UiMesh::StartBatch() {
    UiBatch& b = batches_.emplace_back();
    b.clipped = clipped_;
    b.clip = clip_;
    b.firstQuad = static_cast<uint32_t>(vertices_.size() / 4);
    return b;
}

UiVertexMode UiMesh::Prepare(const Texture* texture, const Font* font, const Material* material) {
    UiBatch* b = batches_.empty() ? nullptr : &batches_.back();
    auto fits = [&](UiBatch& x) {
        if (x.material != material) return false;
        if (x.clipped != clipped_ || (clipped_ && !(x.clip == clip_))) return false;
        // A missing texture on either side is no clash, so solid and textured quads can share a
        // batch; a third font does not fit.
        if (texture && x.texture && x.texture != texture) return false;
        if (font && x.fonts[0] != font && x.fonts[1] != font && x.fonts[1] != nullptr) return false;
        return true;
    };
    if (!b || !fits(*b)) {
        b = &StartBatch();
        b->material = material;
    }
    if (texture) b->texture = texture;
    if (!font) return texture ? UiVertexMode::Texture : UiVertexMode::Solid;
    if (b->fonts[0] == nullptr || b->fonts[0] == font) {
        b->fonts[0] = font;
        return UiVertexMode::Text0;
    }
    b->fonts[1] = font;
    return UiVertexMode::Text1;
}

UiVertex* UiMesh::AddQuad() {
    if (batches_.empty()) StartBatch();
    const size_t at = vertices_.size();
    vertices_.resize(at + 4);
    batches_.back().quadCount++;
    // Valid until the next AddQuad, whose resize may move the vertices.
    return &vertices_[at];
}

namespace {
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void SetColor(uint8_t (&out)[4], const ColorRGBA& c) {
    out[0] = ToByte(c.r);
    out[1] = ToByte(c.g);
    out[2] = ToByte(c.b);
    out[3] = ToByte(c.a);
}

}  // namespace Platform
