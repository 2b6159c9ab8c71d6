// RenderSystem: draws every enabled camera, then the registered 2D draw lists, into the current GL
// context's output. The host (desktop window or offscreen context) owns the context and says where
// the logical screen goes with setOutput; until it does, render() draws nothing, so a headless run
// without a screenshot never touches GL.
#pragma once

#include "engine/core/Result.h"
#include "engine/core/System.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderOutput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zen {

struct RenderQuality {
    int shadowMapSize = 1024;    // 0: no shadows
    int msaaSamples = 0;         // 0, 2 or 4 (clamped to what the driver has)
    bool softShadows = false;    // 4 filtered taps instead of 1
    float renderScale = 1.f;     // 3D passes at this fraction of the output, scaled up (not with MSAA)
    bool vertexLighting = false; // light per vertex, shadow per pixel: the cheapest lit look
    bool postEffects = true;     // full-screen effects (PostEffects: fog, bloom) are drawn

    // Low keeps a toy scene at 30 fps on two software-rendering cores at 720x1280. The scale is
    // 0.6 because a bilinear upscale costs about as much as 0.75 saves there; the UI stays sharp.
    // A 512 map: toys move every frame, and drawing a 1024 map each time cost a third of the frame.
    [[nodiscard]] static RenderQuality low() { return {512, 0, false, 0.6f, true, false}; }
    [[nodiscard]] static RenderQuality medium() { return {2048, 2, true, 1.f, false}; }
    [[nodiscard]] static RenderQuality high() { return {2048, 4, true, 1.f, false}; }
    // A device quality level (QualitySettings::level): 0 low, 1 and above high.
    [[nodiscard]] static RenderQuality forLevel(int level) { return level <= 0 ? low() : high(); }
};

struct RenderFrameStats {
    int drawCalls = 0;
    int stateChanges = 0; // program, vertex array, texture, blend/cull/depth and material switches
    int triangles = 0;
    int shadowDrawCalls = 0; // 0 with shadows on: the map of the frame before still held
};

class RenderSystem : public System {
public:
    // The logical screen size (720x1280 unless a scene or --size says otherwise).
    explicit RenderSystem(int logicalWidth = 720, int logicalHeight = 1280);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    [[nodiscard]] const char* name() const override { return "render"; }
    void render() override;
    // Ambient light and shadow reach are a scene's look: the next scene starts from the defaults.
    void registerSettings(ProcessSettings& settings) override;

    // Where the logical screen is drawn, in physical pixels inside the current GL context.
    void setOutput(const RenderOutput& output);
    [[nodiscard]] const RenderOutput& output() const;
    void setLogicalSize(int width, int height);
    // The renderer draws at the device's level (QualitySettings::level, read every frame) until
    // setQuality pins one for this renderer (a --quality flag, a benchmark, the developer overlay).
    void setQuality(const RenderQuality& quality);
    void followDeviceLevel();
    // What the next frame draws at.
    [[nodiscard]] RenderQuality quality() const;

    // RGBA8 rows bottom first of the last finished frame, at the output's physical size.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    // readPixels, written as a PNG (top row first, as image viewers expect).
    [[nodiscard]] Status saveScreenshot(const std::string& path);

    // 2D lists drawn after the cameras, in the order added; the owner keeps them alive.
    void addOverlay(const DrawList2D* list);
    void removeOverlay(const DrawList2D* list);

    // A frame of only 2D overlays (no camera) that would put on the screen exactly what the last
    // drawn frame did is not drawn again, and lastFrameDrawn() says so: a window then keeps its
    // picture without a swap. Off by default; invalidate() makes the next frame draw in full.
    void setSkipUnchangedFrames(bool on);
    [[nodiscard]] bool lastFrameDrawn() const;
    // The last frame had no camera: a screen of only UI (a menu, a panel).
    [[nodiscard]] bool lastFrameOnlyOverlays() const;
    void invalidate();

    [[nodiscard]] const RenderFrameStats& frameStats() const;
    // GPU effects (particle simulation, blurs) belong after the cameras and before the post-image
    // hooks, working on the finished colour texture: a compute program where GL 4.3 is present (true
    // here), a full-screen fragment pass into the same texture otherwise. None is needed yet.
    [[nodiscard]] bool hasComputePrograms() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Writes RGBA8 rows given bottom first as a PNG, top row first.
[[nodiscard]] Status writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                              int height);

} // namespace zen
