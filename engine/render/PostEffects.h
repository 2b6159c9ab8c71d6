// PostEffects: full-screen effects over a camera's finished image: distance fog (from the depth
// the renderer hands the hook) and bloom (a bright pass blurred at quarter size), worked out at a
// quarter of the size and blended over the image in one full-size pass.
// Put it on a camera's object; it takes the camera's post-image hook and gives it back when
// disabled. The renderer's low level (RenderQuality::postEffects false) skips both passes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <functional>

namespace zen {

struct PostImage;

struct FogSettings {
    bool enabled = false;
    vec4 color{0.92f, 0.93f, 0.96f, 1.f}; // sRGB, like every colour
    float start = 10.f;                   // view distance where fog begins
    float end = 60.f;                     // where it is thickest
    float maxAmount = 0.85f;              // the share of fog colour at `end` and beyond
};

struct BloomSettings {
    bool enabled = false;
    float threshold = 0.72f; // brightness (0..1) above which a pixel glows
    float softKnee = 0.2f;   // width of the ramp into the threshold, so the glow does not pop
    float intensity = 0.55f; // how much of the blurred glow is added back
};

class PostEffects : public Component {
public:
    PostEffects();
    ~PostEffects() override;

    FogSettings fog;
    BloomSettings bloom;

    // The share of fog colour a surface `distance` away receives (0 before `start`).
    [[nodiscard]] static float fogAmount(const FogSettings& fog, float distance);
    // What a pixel of this colour gives the bright pass: nothing below the knee, all of it above.
    [[nodiscard]] static vec3 brightPass(const BloomSettings& bloom, vec3 color);
    // Effects drawn over the last post image (0, 1 or 2; both go in one pass), for tests and the dump.
    [[nodiscard]] int passesDrawn() const { return passesDrawn_; }

    std::string typeName() const override { return "PostEffects"; }
    void inspect(Inspector& out) const override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onLateUpdate() override;

    struct Gpu;

private:
    void apply(const PostImage& image);
    std::function<void(const PostImage&)> previous_;
    int passesDrawn_ = 0;
    bool hooked_ = false;
};

} // namespace zen
