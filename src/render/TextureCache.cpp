/*
 * Keeps one GL texture per live Texture object, keyed by its address. get uploads pixels only when
 * the entry is new or the revision or size has changed, and leaves the texture bound. Entries hold
 * weak pointers, so the cache never keeps a texture alive; sweep and the destructor free the GL
 * names and need the context current.
 */
#include "TextureCache.h"

namespace eng {

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        if (e.name) glDeleteTextures(1, &e.name);
}

GLuint TextureCache::get(const TexturePtr& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return 0;
    Entry& e = entries_[texture.get()];
    // The same address with a dead owner is a new texture that took the old one's place.
    bool fresh = e.name == 0 || e.texture.expired();
    if (fresh) {
        e.texture = texture;
        if (!e.name) glGenTextures(1, &e.name);
        // Sizes that reach this point are positive, so zero forces the full allocation below even
        // when a GL name is reused.
        e.width = e.height = 0;
    }
    glBindTexture(GL_TEXTURE_2D, e.name);
    if (fresh || e.revision != texture->revision() || e.width != texture->width() ||
        e.height != texture->height()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // An unchanged size lets the pixels be replaced in the existing storage; the filter and
        // wrap settings stay with the texture object.
        if (e.width == texture->width() && e.height == texture->height()) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width(), texture->height(), GL_RGBA,
                            GL_UNSIGNED_BYTE, texture->data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, texture->data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        e.revision = texture->revision();
        e.width = texture->width();
        e.height = texture->height();
    }
    return e.name;
}

void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            if (it->second.name) glDeleteTextures(1, &it->second.name);
            // erase returns the next entry, so the loop advances itself only when it keeps one.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace eng
