/*
 * Throws paper balls on taps and clears away those that fall off the floor. onUpdate keeps the
 * play time, starts the Throw routine when the bin isn't full and no cooldown is running, then
 * sweeps Balls. The number of balls in the bin is read from BallUIHandler::counter, which this
 * code never changes.
 */
#include "toys/paint/PaperThrowBall.h"

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "shell/TimeCount.h"
#include "toys/paint/BallUIHandler.h"

#include <cmath>

namespace toys::paint {

using namespace zen;

namespace {
int& carriedTime() {
    return shell::TimeCount::of(shell::TimedToy::PaperThrowBall);
}
constexpr float kLostBelow = -6.f; // balls that fell off the floor's edge are gone
} // namespace

void PaperThrowBall::onStart() {
    instance = Ref<PaperThrowBall>(*this);
    timer = static_cast<float>(carriedTime());
    // Equal values here keep the first onUpdate from reading the carried time as a reset by the
    // shell.
    written_ = carriedTime();
}

void PaperThrowBall::onDestroy() {
    // Clears the pointer only if it still names this object, so a newer toy that has already
    // registered itself isn't lost.
    if (instance.get() == this)
        instance = {};
}

void PaperThrowBall::onUpdate() {
    if (isTimerRunning) {
        // The shell's reset on leaving lands in the frame before this one's write: it wins.
        if (carriedTime() != written_)
            timer = static_cast<float>(carriedTime());
        timer += Time::deltaTime();
        written_ = carriedTime() = static_cast<int>(std::floor(timer));
    }
    if (Input::getMouseButtonDown(0) && BallUIHandler::counter < kBinSize && !stop && !CompleteGame)
        startRoutine(Throw());
    sweepLostBalls();
}

Routine PaperThrowBall::Throw() {
    // Set before the height test, so a tap outside the allowed band costs the cooldown as well.
    stop = true;
    Camera* cam = Camera::main();
    if (cam && ball) {
        const vec2 p = Input::mousePosition();
        const vec3 at = cam->screenToWorldPoint({p.x, p.y, CameraZPosition});
        // Both bounds are exclusive. With the paper scene's ZPosition of 0.95, a start at 1.2
        // throws, while 0.95 and 1.5 do not.
        if (at.y < kHighestThrow && at.y > ZPosition) {
            spawnPosition = at;
            SceneObject& b = ball(object().scene());
            b.transform().setPosition(at);
            b.transform().setRotation(quat(1.f, 0.f, 0.f, 0.f));
            Balls.emplace_back(b);
            if (Rigidbody* body = b.get<Rigidbody>())
                body->addForce(cam->transform().forward() * forceAmount, ForceMode::Impulse);
        }
    }
    co_await WaitForSeconds{kCooldown};
    stop = false;
}

void PaperThrowBall::sweepLostBalls() {
    std::erase_if(Balls, [](const Ref<SceneObject>& b) {
        // Drops references to balls that were already destroyed elsewhere, before the position is
        // read through them.
        if (!b)
            return true;
        if (b->transform().position().y > kLostBelow)
            return false;
        b->destroy();
        return true;
    });
}

void PaperThrowBall::inspect(Inspector& out) const {
    out.field("balls", static_cast<int>(Balls.size()));
    out.field("inBin", BallUIHandler::counter);
    out.field("CompleteGame", CompleteGame);
    out.field("stop", stop);
}

} // namespace toys::paint
