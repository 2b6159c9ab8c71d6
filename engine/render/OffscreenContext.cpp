/*
 * Sets up desktop OpenGL through EGL with no window and gives callers a framebuffer object to draw
 * into. Creation runs in strict order: display, initialisation, API, config, context, make
 * current, then the buffers, and a failure after initialisation undoes the earlier steps before
 * returning an error. Resizing reuses the same GL names with new storage. Creation, resizing and
 * destruction each make the context current on the calling thread, which replaces whichever
 * context was current there.
 */
#include "engine/render/OffscreenContext.h"

#include "engine/render/GL.h"
#include "engine/render/GpuGarbage.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <string>

namespace zen {
namespace {

// eglGetError reports on the most recent EGL call of this thread, so this has to run before
// another EGL call replaces the result.
std::string eglErrorText(const char* step) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04x)", step,
                  static_cast<unsigned>(eglGetError()));
    return buf;
}

// Matches whole names in a space-separated list, so a name that is only the start of a longer
// extension does not count. A null list, as EGL returns when client extensions are not supported,
// holds nothing.
bool hasExtension(const char* list, const char* name) {
    if (!list)
        return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    return false;
}

} // namespace

Result<std::unique_ptr<OffscreenContext>> OffscreenContext::create(int width, int height, bool depthBuffer) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return Error{"size " + std::to_string(width) + "x" + std::to_string(height) +
                         " is out of range (expected 1..8192 each)",
                     "offscreen context"};
    EGLDisplay dpy = EGL_NO_DISPLAY;
    // Surfaceless Mesa needs no X server and no environment variable; fall back to the default display.
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExts, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay)
            dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (dpy == EGL_NO_DISPLAY)
        dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (dpy == EGL_NO_DISPLAY)
        return Error{"no EGL display", "offscreen context"};
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor))
        return Error{eglErrorText("eglInitialize"), "offscreen context"};
    // EGL starts out bound to OpenGL ES; without this call eglCreateContext would not make a
    // desktop context.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(dpy);
        return Error{eglErrorText("eglBindAPI(OpenGL)"), "offscreen context"};
    }
    // No depth size is requested, because drawing goes to the framebuffer object, which brings its
    // own depth buffer if one is wanted. The colour sizes are minimums.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT,
                                    EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1) {
        eglTerminate(dpy);
        return Error{"no EGL config for desktop OpenGL", "offscreen context"};
    }
    const EGLint ctxAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, ctxAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        // The text is built before the clean-up, whose own EGL calls would overwrite the error
        // code.
        std::string e = eglErrorText("eglCreateContext(3.3 core)");
        eglTerminate(dpy);
        return Error{e, "offscreen context"};
    }
    // With no surface there is no default framebuffer to draw into, so allocate() has to supply
    // one before output() is of use.
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        std::string e = eglErrorText("eglMakeCurrent(surfaceless)");
        eglDestroyContext(dpy, ctx);
        eglTerminate(dpy);
        return Error{e, "offscreen context"};
    }
    // The constructor is private, which rules out std::make_unique. Once the handles are stored,
    // the destructor takes over the clean-up.
    std::unique_ptr<OffscreenContext> out(new OffscreenContext());
    out->display_ = dpy;
    out->context_ = ctx;
    out->width_ = width;
    out->height_ = height;
    out->depthBuffer_ = depthBuffer;
    out->allocate();
    return out;
}

// Needs the context to be current. Names are generated only on the first call, so after a resize
// the framebuffer in output() keeps its number while its storage is replaced. The framebuffer is
// left bound on return.
void OffscreenContext::allocate() {
    if (!framebuffer_)
        glGenFramebuffers(1, &framebuffer_);
    if (!color_)
        glGenTextures(1, &color_);
    // BGRA-ordered storage, as a window's back buffer has: the renderer's scaling pass takes the
    // software rasteriser's fast path into it. A depth buffer would bar that path and costs 4 bytes a
    // pixel, so it is there only for callers that draw 3D straight into this framebuffer.
    glBindTexture(GL_TEXTURE_2D, color_);
    // The null pointer reserves storage without filling it, so the pixels are undefined until
    // something clears or draws.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (depthBuffer_) {
        if (!depth_)
            glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
}

// Sizes of zero or less and an unchanged size are ignored. The old picture is lost when the
// storage is replaced.
void OffscreenContext::resize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == width_ && height == height_))
        return;
    // The new size has to be stored first, because allocate() reads it from the members.
    width_ = width;
    height_ = height;
    makeCurrent();
    allocate();
}

void OffscreenContext::makeCurrent() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

// The context must be current for the glDelete calls to reach its objects. It is then released
// before being destroyed, since EGL puts off destroying a context that is still current.
OffscreenContext::~OffscreenContext() {
    makeCurrent();
    detail::contextDestroyed();
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    if (depth_)
        glDeleteRenderbuffers(1, &depth_);
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

} // namespace zen
