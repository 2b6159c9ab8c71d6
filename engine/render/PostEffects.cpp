#include "engine/render/PostEffects.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuGarbage.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace zen {

namespace {

// [SECTION] Programs: one full-screen triangle each, from gl_VertexID.
constexpr const char* kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";

// The quarter-size pass: four bilinear taps cover a 4x4 block of the full image for the bright
// part (rgb), and the fog's share comes from the depth at the block's middle (alpha). The fog is
// thus worked out for a sixteenth of the pixels and drawn from the same texture as the glow.
constexpr const char* kBrightFragment = R"(#version 330 core
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uScene, uDepth;
uniform vec2 uTexel; // of the full image
uniform float uThreshold, uKnee;
uniform bool uFog, uGlow;
uniform float uNear, uFar, uStart, uEnd, uMax;
void main() {
    vec3 glow = vec3(0.0);
    if (uGlow) {
        vec3 c = 0.25 * (texture(uScene, vUv + uTexel * vec2(-1.0, -1.0)).rgb +
                         texture(uScene, vUv + uTexel * vec2(1.0, -1.0)).rgb +
                         texture(uScene, vUv + uTexel * vec2(-1.0, 1.0)).rgb +
                         texture(uScene, vUv + uTexel * vec2(1.0, 1.0)).rgb);
        float b = max(c.r, max(c.g, c.b));
        float soft = clamp(b - uThreshold + uKnee, 0.0, 2.0 * uKnee);
        soft = soft * soft / (4.0 * uKnee + 1e-4);
        glow = c * (max(soft, b - uThreshold) / max(b, 1e-4));
    }
    float a = 0.0;
    if (uFog) {
        float d = texture(uDepth, vUv).r;
        float z = d * 2.0 - 1.0;
        float dist = 2.0 * uNear * uFar / (uFar + uNear - z * (uFar - uNear));
        a = d >= 1.0 ? 0.0 : clamp((dist - uStart) / max(uEnd - uStart, 1e-4), 0.0, 1.0) * uMax;
    }
    outColor = vec4(glow, a);
})";

// A 9-tap Gaussian in five bilinear taps along one direction.
constexpr const char* kBlurFragment = R"(#version 330 core
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uSource;
uniform vec2 uStep;
void main() {
    vec4 centre = texture(uSource, vUv);
    vec3 c = centre.rgb * 0.2270270270;
    c += texture(uSource, vUv + uStep * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv - uStep * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv + uStep * 3.2307692308).rgb * 0.0702702703;
    c += texture(uSource, vUv - uStep * 3.2307692308).rgb * 0.0702702703;
    outColor = vec4(c, centre.a); // the fog's share is not blurred
})";

// One full-size pass for both effects, blended as (ONE, ONE_MINUS_SRC_ALPHA): the fog colour
// premultiplied by its share, plus the glow, both read from the quarter-size texture.
constexpr const char* kCompositeFragment = R"(#version 330 core
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uSmall;
uniform float uIntensity;
uniform vec3 uColor;
void main() {
    vec4 s = texture(uSmall, vUv);
    outColor = vec4(uColor * s.a + s.rgb * uIntensity, s.a);
})";

} // namespace

// [SECTION] GPU objects: made once per GL context on the first image and shared by every camera, so
// reloading a scene makes nothing new; a context that went away leaves names that mean nothing.
struct PostEffects::Gpu {
    GLuint vao = 0, bright = 0, blur = 0, composite_ = 0;
    GLuint composite = 0;     // framebuffer over the image's own colour texture
    GLuint small[2] = {0, 0}; // quarter-size ping-pong textures
    GLuint smallFbo[2] = {0, 0};
    int smallW = 0, smallH = 0;
    bool ready = false, failed = false;

    bool make() {
        if (ready || failed)
            return ready;
        bright = linkProgram(kFullScreenVertex, kBrightFragment, "post effects (quarter size)");
        blur = linkProgram(kFullScreenVertex, kBlurFragment, "post effects (blur)");
        composite_ = linkProgram(kFullScreenVertex, kCompositeFragment, "post effects (composite)");
        failed = !programLinked(bright) || !programLinked(blur) || !programLinked(composite_);
        if (failed)
            return false;
        glGenVertexArrays(1, &vao);
        glGenFramebuffers(1, &composite);
        glGenTextures(2, small);
        glGenFramebuffers(2, smallFbo);
        ready = true;
        return true;
    }

    void sizeSmall(int w, int h) {
        if (w == smallW && h == smallH)
            return;
        smallW = w;
        smallH = h;
        for (int i = 0; i < 2; ++i) {
            glBindTexture(GL_TEXTURE_2D, small[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindFramebuffer(GL_FRAMEBUFFER, smallFbo[i]);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, small[i], 0);
        }
    }

    uint32_t generation = 0; // the context these names belong to
};

namespace {
PostEffects::Gpu* sharedGpu(std::unique_ptr<PostEffects::Gpu>& slot) {
    const uint32_t generation = detail::contextGeneration();
    if (slot && slot->generation != generation)
        slot.reset(); // stale names of a lost context: nothing to delete
    if (!slot) {
        slot = std::make_unique<PostEffects::Gpu>();
        slot->generation = generation;
    }
    return slot.get();
}
std::unique_ptr<PostEffects::Gpu>& gpuSlot() {
    static std::unique_ptr<PostEffects::Gpu> slot;
    return slot;
}
} // namespace

PostEffects::PostEffects() = default;
PostEffects::~PostEffects() = default;

float PostEffects::fogAmount(const FogSettings& f, float distance) {
    const float span = std::max(f.end - f.start, 1e-4f);
    return std::clamp((distance - f.start) / span, 0.f, 1.f) * f.maxAmount;
}

vec3 PostEffects::brightPass(const BloomSettings& b, vec3 c) {
    const float bright = std::max(c.r, std::max(c.g, c.b));
    const float knee = std::max(b.softKnee, 0.f);
    float soft = std::clamp(bright - b.threshold + knee, 0.f, 2.f * knee);
    soft = soft * soft / (4.f * knee + 1e-4f);
    const float w = std::max(soft, bright - b.threshold) / std::max(bright, 1e-4f);
    return c * w;
}

void PostEffects::onEnable() {
    Camera* cam = object().get<Camera>();
    if (!cam) {
        ZEN_LOG_WARN("render", "PostEffects on '%s' has no camera to draw over", object().name().c_str());
        return;
    }
    previous_ = cam->onPostImage;
    cam->postImageDepth = fog.enabled;
    cam->onPostImage = [this](const PostImage& image) {
        if (previous_)
            previous_(image);
        apply(image);
    };
    hooked_ = true;
}

void PostEffects::onDisable() {
    if (!hooked_)
        return;
    if (Camera* cam = object().get<Camera>()) {
        cam->onPostImage = previous_;
        cam->postImageDepth = false;
    }
    previous_ = nullptr;
    hooked_ = false;
}

void PostEffects::onDestroy() {}

void PostEffects::onLateUpdate() {
    // The depth copy costs a full-screen blit: it is asked for only while the fog will use it.
    const RenderSystem* renderer = Engine::current().system<RenderSystem>();
    const bool allowed = !renderer || renderer->quality().postEffects;
    if (Camera* cam = object().get<Camera>(); cam && hooked_)
        cam->postImageDepth = allowed && fog.enabled;
}

void PostEffects::apply(const PostImage& image) {
    passesDrawn_ = 0;
    const RenderSystem* renderer = Engine::current().system<RenderSystem>();
    if (!renderer || !renderer->quality().postEffects)
        return;
    const bool doFog = fog.enabled && image.depthTexture != 0 && image.camera;
    const bool doBloom = bloom.enabled && bloom.intensity > 0.f;
    if (!doFog && !doBloom)
        return;
    Gpu& g = *sharedGpu(gpuSlot());
    if (!g.make())
        return;
    glBindVertexArray(g.vao);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);

    // The quarter-size pass: the glow's bright part and the fog's share, then the glow blurred.
    g.sizeSmall(std::max(1, image.width / 4), std::max(1, image.height / 4));
    glDisable(GL_BLEND);
    glViewport(0, 0, g.smallW, g.smallH);
    glBindFramebuffer(GL_FRAMEBUFFER, g.smallFbo[0]);
    GLuint p = g.bright;
    glUseProgram(p);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, image.colorTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, doFog ? image.depthTexture : 0);
    glUniform1i(glGetUniformLocation(p, "uScene"), 0);
    glUniform1i(glGetUniformLocation(p, "uDepth"), 1);
    glUniform1i(glGetUniformLocation(p, "uGlow"), doBloom ? 1 : 0);
    glUniform1i(glGetUniformLocation(p, "uFog"), doFog ? 1 : 0);
    glUniform2f(glGetUniformLocation(p, "uTexel"), 1.f / static_cast<float>(image.width),
                1.f / static_cast<float>(image.height));
    glUniform1f(glGetUniformLocation(p, "uThreshold"), bloom.threshold);
    glUniform1f(glGetUniformLocation(p, "uKnee"), std::max(bloom.softKnee, 0.f));
    if (doFog) {
        glUniform1f(glGetUniformLocation(p, "uNear"), image.camera->nearClipPlane);
        glUniform1f(glGetUniformLocation(p, "uFar"), image.camera->farClipPlane);
        glUniform1f(glGetUniformLocation(p, "uStart"), fog.start);
        glUniform1f(glGetUniformLocation(p, "uEnd"), fog.end);
        glUniform1f(glGetUniformLocation(p, "uMax"), std::clamp(fog.maxAmount, 0.f, 1.f));
        ++passesDrawn_;
    }
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    if (doBloom) {
        p = g.blur;
        glUseProgram(p);
        glUniform1i(glGetUniformLocation(p, "uSource"), 0);
        const GLint step = glGetUniformLocation(p, "uStep");
        for (int pass = 0; pass < 2; ++pass) {
            glBindFramebuffer(GL_FRAMEBUFFER, g.smallFbo[1 - pass]);
            glBindTexture(GL_TEXTURE_2D, g.small[pass]);
            glUniform2f(step, pass == 0 ? 1.f / static_cast<float>(g.smallW) : 0.f,
                        pass == 0 ? 0.f : 1.f / static_cast<float>(g.smallH));
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        ++passesDrawn_;
    }

    // One full-size pass blends both into the image, through a framebuffer of its colour alone.
    glBindFramebuffer(GL_FRAMEBUFFER, g.composite);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image.colorTexture, 0);
    glViewport(0, 0, image.width, image.height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    p = g.composite_;
    glUseProgram(p);
    glBindTexture(GL_TEXTURE_2D, g.small[0]);
    glUniform1i(glGetUniformLocation(p, "uSmall"), 0);
    glUniform1f(glGetUniformLocation(p, "uIntensity"), doBloom ? bloom.intensity : 0.f);
    glUniform3f(glGetUniformLocation(p, "uColor"), fog.color.r, fog.color.g, fog.color.b);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
}

void PostEffects::inspect(Inspector& out) const {
    out.field("fog", fog.enabled);
    out.field("bloom", bloom.enabled);
    out.field("passes", passesDrawn_);
}

} // namespace zen
