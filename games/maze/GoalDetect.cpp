/*
 * Ends the run on the first touch and keeps a picture of it. reach() shuts its own gate, records
 * the win and its time in Util and starts finish(), which reads the screen at the end of the frame
 * and loads the result scene 0.3 seconds later.
 */
#include "games/maze/GoalDetect.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Haptics.h"
#include "games/maze/Util.h"

namespace games::maze {

using namespace zen;

void GoalDetect::onCollisionEnter(const Collision&) {
    reach();
}

void GoalDetect::reach() {
    if (!firstCollision)
        return;
    firstCollision = false;
    if (auto* r = object().get<MeshRenderer>())
        r->uniqueMaterial().color = vec4(56.f / 255.f, 238.f / 255.f, 244.f / 255.f, 1.f);
    Haptics::current().vibrate(kVibrationMs);
    Util::win = true;
    Util::endingTime = Time::time();
    startRoutine(finish());
}

Routine GoalDetect::finish() {
    co_await WaitForEndOfFrame{};
    // The picture is static and outlives the scene, so a failed read must leave it empty, not
    // stale.
    ssTexture.reset();
    if (auto* render = Engine::current().system<RenderSystem>()) {
        auto shot = std::make_shared<Texture2DData>();
        if (render->readPixels(shot->rgba, shot->width, shot->height) && shot->width > 0)
            ssTexture = std::move(shot);
    }
    co_await WaitForSeconds{0.3};
    SceneManager::loadScene(Util::gameOverScene);
}

} // namespace games::maze
