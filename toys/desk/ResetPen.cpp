/*
 * Sets the world pose on enable: the origin, unturned, unless other values were stored.
 */
#include "toys/desk/ResetPen.h"

#include "engine/core/SceneObject.h"

namespace toys::desk {

void ResetPen::onEnable() {
    transform().setPosition(Position);
    transform().setRotation(rotation);
}

} // namespace toys::desk
