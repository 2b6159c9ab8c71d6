// OffscreenContext: a window-less GL 3.3 core context (EGL, surfaceless Mesa) drawing into an FBO of a
// given size. Made only when something asks for pixels with no window (a headless screenshot, a test).
#pragma once

#include "engine/core/Result.h"
#include "engine/render/RenderOutput.h"

#include <memory>

namespace zen {

class OffscreenContext {
public:
    // The context is current on this thread when this returns. The framebuffer has a colour buffer,
    // and a depth buffer only when asked (the renderer brings its own).
    [[nodiscard]] static Result<std::unique_ptr<OffscreenContext>> create(int width, int height,
                                                                          bool depthBuffer = false);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void makeCurrent();
    // Reallocates the buffers; the context stays.
    void resize(int width, int height);
    [[nodiscard]] RenderOutput output() const { return {framebuffer_, 0, 0, width_, height_}; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

private:
    OffscreenContext() = default;
    void allocate();

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool depthBuffer_ = false;
};

} // namespace zen
