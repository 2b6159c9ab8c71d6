/*
 * Burns a sheet by stepping Increment in a coroutine and writing it to the renderer's material
 * after each step.
 */
#include "toys/paint/DoDissolve.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace toys::paint {

using namespace zen;

void DoDissolve::onStart() {
    if (MeshRenderer* r = object().get<MeshRenderer>())
        mat = *r;
    show();
}

void DoDissolve::PlayAnimation() {
    // burning_ is not lowered again, so further calls cannot start a second burn that would double
    // the pace.
    if (burning_)
        return;
    burning_ = true;
    startRoutine(burn());
}

Routine DoDissolve::burn() {
    while (Increment <= 1.f) {
        co_await WaitForSeconds{kStepSeconds};
        Increment += kStep;
        show();
    }
}

void DoDissolve::show() {
    // The last step can carry Increment past 1, so the material gets a clamped value.
    if (mat)
        mat->uniqueMaterial().dissolve = std::clamp(Increment, 0.f, 1.f);
}

void DoDissolve::inspect(Inspector& out) const {
    out.field("Increment", Increment);
    out.field("dissolve", mat && mat->material ? mat->material->dissolve : 0.f);
}

} // namespace toys::paint
