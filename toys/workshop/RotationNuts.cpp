#include "toys/workshop/RotationNuts.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/interact/SelectableDial.h"
#include "engine/render/RenderSettings.h"

namespace toys::workshop {

using namespace zen;

void RotationNuts::onStart() {
    RenderSettings::current().shadowDistance = 30.f;
    deltaAngle = prevAngle = 0.f;
}

void RotationNuts::RotatingAngle(float Angle) {
    if (dial)
        dial->setAngle(Angle);
}

void RotationNuts::ChangeAngle() {
    if (!dial)
        return;
    const float angle = dial->angle();
    deltaAngle = prevAngle - angle;
    prevAngle = currentAngle = angle;
    // A full turn wraps the dial to 0. The step is the one taken before the wrap, so the nuts never
    // jump a whole turn back at that moment.
    if (reset && (angle >= 360.f || angle <= -360.f)) {
        dial->setAngle(0.f);
        prevAngle = currentAngle = 0.f;
    }
    const float degrees = deltaAngle * kGain * Time::deltaTime() * Speed;
    for (const Ref<SceneObject>& nut : Nuts)
        if (nut)
            nut->transform().rotate(vec3(0.f, 0.f, 1.f), degrees, Space::World);
    if (play && deltaAngle != 0.f) {
        if (RotateSound)
            RotateSound->play();
        play = false;
        startRoutine(soundGap());
    }
}

Routine RotationNuts::soundGap() {
    co_await WaitForSeconds{0.25f};
    play = true;
}

void RotationNuts::inspect(Inspector& out) const {
    out.field("Speed", Speed);
    out.field("deltaAngle", deltaAngle);
    out.field("currentAngle", currentAngle);
    out.field("nutTurn", !Nuts.empty() && Nuts[0] ? Nuts[0]->transform().eulerAngles().z : 0.f);
}

} // namespace toys::workshop
