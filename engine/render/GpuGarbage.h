// GPU objects whose owners died: freed by the renderer at the start of its next frame, on the thread
// and context that made them (a mesh may die where no context is current).
#pragma once

#include <cstdint>

namespace zen::detail {

void releaseBuffer(uint32_t buffer);
void releaseVertexArray(uint32_t vao);
void releaseTexture(uint32_t texture);
// Called by the renderer with its context current.
void collectGpuGarbage();
// Bumped when a context the renderer used goes away: GPU names made before then are stale, and
// their owners make new ones instead of deleting or drawing names that now mean nothing.
[[nodiscard]] uint32_t contextGeneration();
void contextDestroyed();

} // namespace zen::detail
