// What the lane's scene tests share: the bowling scenes with a stand-in main menu, and a player's
// hands: taps on buttons, a slide of the ball and an upward swipe, as input events on the screen.
#pragma once

#include "app/ScenePlan.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/core/Time.h"
#include "engine/harness/Run.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/RectTransform.h"
#include "games/bowling/Ball.h"
#include "games/bowling/BaseGameManager.h"
#include "games/bowling/BowlingScenes.h"
#include "games/bowling/ConnectManager.h"
#include "games/bowling/GameScript.h"
#include "games/bowling/LaneModes.h"
#include "games/bowling/Pin.h"
#include "games/bowling/Scoreboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lane_rig {

// The bowling scenes under the plan's names, and a plain "MainMenu" at build index 1.
inline void registerScenes() {
    zen::SceneCatalogue::clear();
    zen::Resources::clear();
    app::planAllScenes();
    games::bowling::registerScenes();
    zen::SceneCatalogue::registerScene(1, "MainMenu", [](zen::Scene& scene) { scene.spawn("MenuMarker"); });
    games::bowling::ConnectManager::K_CONNECT_MANAGER = {};
    games::bowling::GameScript::ins = {};
    zen::QualitySettings::reset();
}

inline void clear() {
    zen::SceneCatalogue::clear();
    zen::Resources::clear();
    zen::Time::setTimeScale(1.f);
    games::bowling::ConnectManager::K_CONNECT_MANAGER = {};
    games::bowling::GameScript::ins = {};
}

// The lane in a mode with the bowlers the menu would store; `fixedDt` longer frames play a whole
// match in fewer of them.
inline zen::harness::RunOptions lane(int mode, int humans, int computers, double fixedDt = 1.0 / 60.0,
                                     uint64_t seed = 7) {
    zen::harness::RunOptions o;
    o.scene = "8.BowlingAlley";
    o.seed = seed;
    o.width = 1280;
    o.height = 720;
    o.sizeGiven = true;
    o.fixedDt = fixedDt;
    o.prefAssignments = {"LaneMode=i:" + std::to_string(mode), "HumansToSpawn=i:" + std::to_string(humans),
                         "AisToSpawn=i:" + std::to_string(computers)};
    return o;
}

inline std::string sceneName(zen::harness::Run& run) {
    return run.engine().activeScene().name();
}

inline zen::InputSystem& input() {
    return *zen::Input::system();
}

// A finger down and up on the middle of what the object shows on the screen.
inline bool tap(zen::harness::Run& run, const std::string& path) {
    zen::SceneObject* o = run.find(path);
    auto* rect = o ? o->get<zen::RectTransform>() : nullptr;
    if (!rect || !o->activeInHierarchy() || rect->screenRect().size().x <= 0.f)
        return false;
    const zen::vec2 at = rect->screenRect().center();
    input().push(zen::input::PointerMove{at});
    input().push(zen::input::PointerDown{at, 0});
    run.stepFrames(1);
    input().push(zen::input::PointerUp{0});
    run.stepFrames(20); // the button glows up before it fires
    return true;
}

// Where the player sees the ball on the screen.
inline zen::vec2 ballOnScreen(const games::bowling::Ball& ball) {
    const zen::vec3 p = zen::Camera::main()->worldToScreenPoint(ball.transform().position());
    return {p.x, p.y};
}

// The finger on the ball, slid sideways by `dx` pixels, and lifted.
inline void slideBall(zen::harness::Run& run, const games::bowling::Ball& ball, float dx) {
    const zen::vec2 at = ballOnScreen(ball);
    input().push(zen::input::PointerMove{at});
    input().push(zen::input::PointerDown{at, 0});
    run.stepFrames(1);
    for (int k = 1; k <= 6; ++k) {
        input().push(zen::input::PointerMove{at + zen::vec2(dx * static_cast<float>(k) / 6.f, 0.f)});
        run.stepFrames(1);
    }
    input().push(zen::input::PointerUp{0});
    run.stepFrames(2);
}

// A quick upward swipe from below the ball, `frames` frames long, leaning `dx` pixels sideways.
inline void swipe(zen::harness::Run& run, float length = 240.f, int frames = 4, float dx = 0.f,
                  zen::vec2 from = {640.f, 160.f}) {
    input().push(zen::input::PointerMove{from});
    input().push(zen::input::PointerDown{from, 0});
    run.stepFrames(1);
    for (int k = 1; k <= frames; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(frames);
        input().push(zen::input::PointerMove{from + zen::vec2(dx * f, length * f)});
        run.stepFrames(1);
    }
    input().push(zen::input::PointerUp{0});
    run.stepFrames(1);
}

inline std::vector<games::bowling::Pin*> pins(zen::harness::Run& run) {
    return run.engine().activeScene().findComponents<games::bowling::Pin>();
}

// A pin as the eye judges it: tipped well over or knocked off its spot.
inline bool looksFallen(const games::bowling::Pin& pin, zen::vec3 spot) {
    const zen::vec3 p = pin.transform().position();
    return pin.transform().up().y < 0.75f || glm::length(zen::vec2(p.x - spot.x, p.z - spot.z)) > 0.2f;
}

} // namespace lane_rig
