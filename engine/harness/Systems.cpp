#include "engine/harness/Systems.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/harness/Monkey.h"
#include "engine/harness/SaveNotice.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VideoPlayer.h"
#include "engine/services/ServicesSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace zen::harness {

void addEngineSystems(Engine& engine, const RunOptions& options) {
    // Input producers (script, monkey) come before InputSystem so their events are polled this frame.
    if (options.monkeyRate > 0.0)
        engine.addSystem(std::make_unique<Monkey>(options.monkeyRate, vec2(options.width, options.height)));
    engine.addSystem(std::make_unique<InputSystem>());
    // The UI polls right after input, so it takes the pointer before any world behaviour sees it.
    UiSystem& ui = engine.addSystem(std::make_unique<UiSystem>());
    ui.setScreenSize(vec2(options.width, options.height));
    ui.paintEveryFrame = !options.headless; // headless, only a screenshot draws it (Run paints it then)
    // A window plays clips in real time and never waits for a picture; a fixed clock waits, so runs repeat.
    VideoPlayer::setDefaultLateFrames(options.headless ? LateFrames::Wait : LateFrames::Skip);
    engine.addSystem(std::make_unique<PhysicsWorld>());
    engine.addSystem(std::make_unique<PhysicsWorld2D>());
    engine.addSystem(std::make_unique<TweenSystem>());
    // After the tweens, so an animated property ends the frame on the clip's pose.
    engine.addSystem(std::make_unique<AnimationSystem>());
    // After Random::seed, so the small variation of each play follows --seed.
    AudioConfig audio;
    audio.headless = options.headless;
    audio.overridesDir = assetDir() + "/audio";
    engine.addSystem(std::make_unique<AudioSystem>(audio));
    // Headless runs open nothing outside the process.
    engine.addSystem(options.headless ? std::make_unique<ServicesSystem>(
                                            [](const std::vector<std::string>&) { return true; })
                                      : std::make_unique<ServicesSystem>());
    engine.addSystem(std::make_unique<SaveNotice>());
    // Last, so every system has built what it shows; it draws only once a host gives it an output,
    // so headless runs stay GL-free.
    RenderSystem& render = engine.addSystem(std::make_unique<RenderSystem>(options.width, options.height));
    render.addOverlay(&ui.drawList());
}

} // namespace zen::harness
