// RenderOutput: where the logical screen goes, in physical pixels of the current GL context.
#pragma once

namespace zen {

struct RenderOutput {
    unsigned framebuffer = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

} // namespace zen
