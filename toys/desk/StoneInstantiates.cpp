/*
 * Turns pointer releases into falling stones. onUpdate limits their rate and calls dropStone,
 * which checks the height, counts, spawns the kind held in random and starts randomGeneration for
 * the next. The kind is therefore drawn one stone ahead, which is why onStart has to draw the
 * first.
 */
#include "toys/desk/StoneInstantiates.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Haptics.h"
#include "shell/PointerPick.h"
#include "shell/UIHandler.h"

#include <algorithm>
#include <string>

namespace toys::desk {

using namespace zen;

void StoneInstantiates::onStart() {
    Counter = 1;
    startRoutine(randomGeneration());
    Haptics::current().initialise();
}

Routine StoneInstantiates::randomGeneration() {
    // The kinds are counted by the shorter list, so a kind without a template is never drawn.
    const int kinds = static_cast<int>(std::min(StonesImg.size(), Stones.size()));
    if (kinds != static_cast<int>(StonesImg.size()) && !warnedKinds_) {
        ZEN_LOG_WARN("desk", "%s: %zu stone kinds shown but %zu templates; drawing from the first %d",
                     object().path().c_str(), StonesImg.size(), Stones.size(), kinds);
        warnedKinds_ = true;
    }
    // -1 marks an empty list; dropStone then still counts but spawns nothing.
    random = kinds > 0 ? Random::range(0, kinds) : -1;
    co_await WaitForSeconds{switchInterval};
}

void StoneInstantiates::onUpdate() {
    timer += Time::deltaTime();
    if (!Input::getMouseButtonUp(0))
        return;
    const Camera* cam = Camera::main();
    if (cam)
        spawnPosition = cam->screenToWorldPoint(vec3(Input::mousePosition(), kReleaseDepth));
    if (timer >= switchInterval) {
        // Reset before dropStone makes its own checks, so a release above the drop line also
        // restarts the wait.
        timer = 0.f;
        isSwitching = true;
        dropStone();
    }
    if (tutorialtext)
        tutorialtext->setActive(false);
}

void StoneInstantiates::dropStone() {
    const Camera* cam = Camera::main();
    if (!cam)
        return;
    // Replaces the position onUpdate worked out at the nearer depth. Only its height matters here;
    // the stone itself appears at SpawnPoint.
    spawnPosition = cam->screenToWorldPoint(vec3(Input::mousePosition(), kDropDepth));
    if (spawnPosition.y >= kDropLine)
        return;
    if (Counter == 1 && dragthestone)
        dragthestone->setEnabled(true);
    if (TextCout)
        TextCout->text = std::to_string(Counter);
    ++Counter;
    shell::hapticPop();
    if (random >= 0 && static_cast<size_t>(random) < Stones.size()) {
        const vec3 at = SpawnPoint ? SpawnPoint->transform().position() : transform().position();
        Resources::instantiate(Stones[static_cast<size_t>(random)], at, quat(1.f, 0.f, 0.f, 0.f));
    }
    startRoutine(randomGeneration());
    // Counter starts at 1 and has already been raised, so the 39th stone shows 39, makes it 40 and
    // reloads the scene.
    if (Counter >= kRoundEnd)
        shell::UIHandler::ReloadCurrentScene();
}

void StoneInstantiates::inspect(Inspector& out) const {
    out.field("Counter", Counter);
    out.field("random", random);
    out.field("timer", timer);
}

} // namespace toys::desk
