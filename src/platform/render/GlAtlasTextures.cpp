/*
 * Keeps one entry per atlas key, found by a linear search, and sends the pixels to GL only for a
 * new entry or a changed version.
 */
#include "platform/render/GlAtlasTextures.h"

#include <GLES3/gl3.h>

namespace Platform {

GlAtlasTextures::~GlAtlasTextures() {
    for (const Entry& e : entries_) glDeleteTextures(1, &e.name);
}

unsigned GlAtlasTextures::TextureFor(const GlyphAtlas& atlas) {
    if (!atlas.pixels || atlas.width <= 0 || atlas.height <= 0) return 0;
    Entry* entry = nullptr;
    for (Entry& e : entries_)
        if (e.key == atlas.key) entry = &e;
    if (!entry) {
        entry = &entries_.emplace_back();
        entry->key = atlas.key;
        glGenTextures(1, &entry->name);
    }
    // A new entry's version starts at 0, so without the uploaded flag an atlas whose own version
    // is 0 would match and keep an empty texture.
    if (!entry->uploaded || entry->version != atlas.version) {
        glBindTexture(GL_TEXTURE_2D, entry->name);
        // Rows are tightly packed bytes: at GL's default alignment of 4, a row 10 wide would be
        // read as 12 bytes, skewing the picture.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        entry->version = atlas.version;
        entry->uploaded = true;
    }
    return entry->name;
}

}  // namespace Platform
