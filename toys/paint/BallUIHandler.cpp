/*
 * Counts objects tagged Player as they enter the trigger and adds one bar step for each new one.
 * When the bar fills, the shared CompleteGame flag on the throw toy is raised and a coroutine
 * clears the count after 1 s and reloads the scene after 2 s.
 */
#include "toys/paint/BallUIHandler.h"

#include "engine/core/Contact.h"
#include "engine/core/Routine.h"
#include "shell/LoadSceneSplash.h"
#include "shell/UIHandler.h"
#include "toys/paint/PaperThrowBall.h"

#include <algorithm>
#include <string>

namespace toys::paint {

using namespace zen;

void BallUIHandler::onTriggerEnter(const Trigger& other) {
    if (!other.object || !other.object->compareTag("Player"))
        return;
    // Refs to destroyed balls test false and are dropped here, so the list holds live balls.
    std::erase_if(counted_, [](const Ref<SceneObject>& b) { return !b; });
    if (std::find(counted_.begin(), counted_.end(), other.object) != counted_.end())
        return;
    counted_.push_back(other.object);
    if (counter < PaperThrowBall::kBinSize)
        ++counter;
    PaperThrowBall* toy = PaperThrowBall::instance.get();
    if (!toy)
        return;
    if (toy->Counter)
        toy->Counter->text = std::to_string(counter);
    if (!toy->Bar)
        return;
    // From an empty bar, twenty steps of 0.05 reach 1 give or take float rounding, hence the small
    // tolerance in the check below.
    toy->Bar->setValue(toy->Bar->value() + kBarStep, false);
    // A bar that has already completed the game starts no second celebration.
    if (toy->Bar->value() >= 1.f - 1e-4f && !toy->CompleteGame) {
        toy->CompleteGame = true;
        if (!shell::LoadSceneSplash::LowEndDevices && toy->ParticlesComplete)
            toy->ParticlesComplete->setActive(true);
        startRoutine(complete());
    }
}

Routine BallUIHandler::complete() {
    co_await WaitForSeconds{1.f};
    counter = 0;
    co_await WaitForSeconds{1.f};
    shell::UIHandler::ReloadCurrentScene();
}

void BallUIHandler::inspect(Inspector& out) const {
    out.field("counter", counter);
}

} // namespace toys::paint
