#pragma once
// The GPU copies of the fonts' distance-field atlases, one texture per atlas whoever draws
// it (text in the scene, the canvases), uploaded again when the atlas's pixels change. Needs
// its GL context current while it is used and when it goes.
#include "platform/render/DrawHooks.h"

#include <cstdint>
#include <vector>

namespace Platform {

class GlAtlasTextures {
public:
    GlAtlasTextures() = default;
    ~GlAtlasTextures();
    GlAtlasTextures(const GlAtlasTextures&) = delete;
    GlAtlasTextures& operator=(const GlAtlasTextures&) = delete;

    // The texture name for the atlas; 0 for an atlas with no pixels.
    unsigned TextureFor(const GlyphAtlas& atlas);

private:
    struct Entry {
        uint64_t key = 0, version = 0;
        unsigned name = 0;
        bool uploaded = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace Platform
