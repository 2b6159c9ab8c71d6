/*
 * Queues the GL names of dead objects so that other threads can release them, and deletes them
 * later in one sweep. A mutex guards the queues; a separate generation counter marks names from
 * earlier contexts as stale.
 */
#include "engine/render/GpuGarbage.h"

#include "engine/render/GL.h"

#include <mutex>
#include <vector>

namespace zen::detail {
namespace {

struct Garbage {
    std::mutex mutex;
    std::vector<GLuint> buffers, vaos, textures;
};

uint32_t gGeneration = 1;

Garbage& garbage() {
    static Garbage g;
    return g;
}

void push(std::vector<GLuint>& list, uint32_t id) {
    if (!id)
        return;
    std::lock_guard lock(garbage().mutex);
    list.push_back(id);
}

} // namespace

void releaseBuffer(uint32_t buffer) {
    push(garbage().buffers, buffer);
}
void releaseVertexArray(uint32_t vao) {
    push(garbage().vaos, vao);
}
void releaseTexture(uint32_t texture) {
    push(garbage().textures, texture);
}

void collectGpuGarbage() {
    Garbage& g = garbage();
    std::lock_guard lock(g.mutex);
    if (!g.buffers.empty())
        glDeleteBuffers(static_cast<GLsizei>(g.buffers.size()), g.buffers.data());
    if (!g.vaos.empty())
        glDeleteVertexArrays(static_cast<GLsizei>(g.vaos.size()), g.vaos.data());
    if (!g.textures.empty())
        glDeleteTextures(static_cast<GLsizei>(g.textures.size()), g.textures.data());
    g.buffers.clear();
    g.vaos.clear();
    g.textures.clear();
}

uint32_t contextGeneration() {
    return gGeneration;
}

// Empties the queues before the count moves on, so old names are not left to be deleted in a later
// context, where the same numbers may belong to new objects.
void contextDestroyed() {
    collectGpuGarbage();
    ++gGeneration;
}

} // namespace zen::detail
