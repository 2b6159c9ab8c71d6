/*
 * Passes the hole's limit on to the dial and switches this object's collider on or off; a missing
 * dial or collider is skipped.
 */
#include "toys/music/DailerValue.h"

#include "engine/physics/Collider.h"

namespace toys::music {

void DailerValue::DailMaxValueSet(float DailMaxValue) {
    if (dial)
        dial->setMaxAngle(DailMaxValue);
}

void DailerValue::Selected(bool Bx) {
    if (zen::Collider* c = object().get<zen::Collider>())
        c->setEnabled(Bx);
}

void DailerValue::inspect(zen::Inspector& out) const {
    out.field("Value", Value);
    out.field("digit", digit);
}

} // namespace toys::music
