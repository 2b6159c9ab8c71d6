// Mesa's driver libraries unload at exit, so LeakSanitizer cannot name their one-time allocations and
// reports them; kept loaded, they are seen as still reachable. Included by tests that make GL contexts.
#pragma once

#include <dlfcn.h>

namespace test {

[[maybe_unused]] inline const bool kDriversStayLoaded = [] {
    for (const char* lib :
         {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}();

} // namespace test
