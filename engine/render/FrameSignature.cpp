/*
 * Folds the output target, the logical size and the contents of each 2D draw list into one running
 * 64-bit state, in a fixed order. Array lengths go in ahead of the arrays, so data moving from one
 * list to the next still changes the input. Textures count by address, version and size rather
 * than by their pixels, so edited pixels show up only once the version is bumped.
 */
#include "engine/render/FrameSignature.h"

#include <cstring>

namespace zen {
namespace {

// A word at a time with a strong multiply-mix: a still menu's few hundred kilobytes of vertices
// cost tens of microseconds, far below the drawing it spares.
class Digest {
public:
    void word(uint64_t w) {
        state_ = (state_ ^ mix(w)) * 0x9E3779B97F4A7C15ull;
        state_ ^= state_ >> 29;
    }
    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t w = 0;
            std::memcpy(&w, p + i, 8);
            word(w);
        }
        uint64_t tail = 0;
        // An empty array skips the copy, since its data pointer may be null.
        if (size > i)
            std::memcpy(&tail, p + i, size - i);
        // The tail is at most seven bytes, which on a little-endian machine leaves the top byte
        // free for the low eight bits of the size. A 16-byte clip gives two full words, then a
        // zero tail marked with 16.
        word(tail ^ (uint64_t(size) << 56));
    }
    [[nodiscard]] uint64_t value() const { return mix(state_) | 1; } // never 0: 0 means "no digest"

private:
    static uint64_t mix(uint64_t x) {
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDull;
        x ^= x >> 33;
        x *= 0xC4CEB9FE1A85EC53ull;
        return x ^ (x >> 33);
    }
    uint64_t state_ = 0x243F6A8885A308D3ull;
};

} // namespace

uint64_t overlaySignature(const std::vector<const DrawList2D*>& lists, const RenderOutput& output,
                          glm::ivec2 logical) {
    Digest d;
    d.word(output.framebuffer);
    // Going through uint32_t stops a negative y from sign-extending over the half that holds x.
    d.word((uint64_t(uint32_t(output.x)) << 32) | uint32_t(output.y));
    d.word((uint64_t(uint32_t(output.width)) << 32) | uint32_t(output.height));
    d.word((uint64_t(uint32_t(logical.x)) << 32) | uint32_t(logical.y));
    for (const DrawList2D* list : lists) {
        d.word(reinterpret_cast<uintptr_t>(list));
        d.word(list->vertices.size());
        d.bytes(list->vertices.data(), list->vertices.size() * sizeof(Vertex2D));
        d.word(list->indices.size());
        d.bytes(list->indices.data(), list->indices.size() * sizeof(uint32_t));
        d.word(list->commands.size());
        for (const DrawCommand2D& c : list->commands) {
            d.word(reinterpret_cast<uintptr_t>(c.texture));
            if (c.texture) {
                d.word(c.texture->version);
                d.word((uint64_t(uint32_t(c.texture->width)) << 32) | uint32_t(c.texture->height));
            }
            d.word((uint64_t(c.indexOffset) << 32) | c.indexCount);
            d.bytes(&c.clip, sizeof c.clip);
        }
    }
    return d.value();
}

} // namespace zen
