/*
 * Builds GL programs from source text. A failed compile or link is logged but still yields a GL
 * name, so a nonzero result proves nothing and programLinked gives the verdict.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"

namespace zen {

GLuint compileShader(GLenum type, const char* source, const char* what) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        ZEN_LOG_ERROR("render", "%s %s shader does not compile: %s", what,
                      type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    }
    return s;
}

GLuint linkProgram(const char* vs, const char* fs, const char* what) {
    GLuint p = glCreateProgram();
    GLuint v = compileShader(GL_VERTEX_SHADER, vs, what), f = compileShader(GL_FRAGMENT_SHADER, fs, what);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only flags it: GL keeps it until the program goes, so the caller
    // has just the program to delete.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        ZEN_LOG_ERROR("render", "%s program does not link: %s", what, log);
    }
    return p;
}

bool programLinked(GLuint program) {
    GLint ok = 0;
    // Program 0 skips the query, which would raise a GL error, and counts as not linked.
    if (program)
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok != 0;
}

} // namespace zen
