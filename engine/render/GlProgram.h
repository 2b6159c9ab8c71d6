// Shader programs from source, for engine/render sources (the renderer and its full-screen passes).
// Private to engine/render: it speaks GL.
#pragma once

#include "engine/render/GL.h"

namespace zen {

// Compiles one stage; a failure is logged with `what` and the driver's message.
GLuint compileShader(GLenum type, const char* source, const char* what);
// Links a vertex and a fragment stage; a failure is logged, and the (unusable) program returned.
GLuint linkProgram(const char* vs, const char* fs, const char* what);
// True when `program` linked.
[[nodiscard]] bool programLinked(GLuint program);

} // namespace zen
