/*
 * Turns a left press on a sticker into a drag turn. The press becomes a ray into the physics
 * world, the object it hits is looked up in the six sides held by the cube state, and the side
 * that contains it is handed to the pivot above its centre sticker. A press is refused while the
 * shared busy flag is set or the whole cube is still moving.
 */
#include "games/cube/SelectFace.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "games/cube/PivotRotationCube.h"
#include "games/cube/RotateCube.h"

#include <algorithm>

namespace games::cube {

using namespace zen;

void SelectFace::onStart() {
    if (!cubeState)
        cubeState = object().scene().findComponent<CubeState>();
    if (!readCube)
        readCube = object().scene().findComponent<ReadCube>();
    if (!rotateCube)
        rotateCube = object().scene().findComponent<RotateCube>();
}

void SelectFace::onUpdate() {
    if (Input::getMouseButtonDown(0))
        pressAt(Input::mousePosition());
}

bool SelectFace::pressAt(vec2 screen) {
    if (CubeState::autoRotating || !cubeState || !readCube || (rotateCube && !rotateCube->atRest()))
        return false;
    Camera* cam = Camera::main();
    PhysicsWorld* world = PhysicsWorld::find();
    if (!cam || !world)
        return false;
    // Read before the lookup, because the hit object is compared with the stickers the sides hold
    // now.
    readCube->ReadState();
    const Ray ray = cam->screenPointToRay(screen);
    RaycastHit hit;
    if (!world->raycast(ray.origin, ray.direction, hit, 100.f, uint32_t(layerMask)))
        return false;
    for (Side* face : {&cubeState->up, &cubeState->down, &cubeState->left, &cubeState->right,
                       &cubeState->front, &cubeState->back}) {
        if (std::find(face->begin(), face->end(), hit.object) == face->end())
            continue;
        // A layer can only turn when all nine of its stickers were read.
        if (face->size() != 9 || !(*face)[4])
            return false;
        // Index 4 is the middle of stickers 0 to 8. The pivot is checked before the busy flag is
        // set, so a refused press leaves it clear.
        PivotRotationCube* pivot = (*face)[4]->parent()->get<PivotRotationCube>();
        if (!pivot)
            return false;
        // The drag holds the same busy flag as an automated move, so none can start under the finger.
        CubeState::autoRotating = true;
        cubeState->PickUp(*face);
        pivot->Rotate(*face);
        return true;
    }
    return false;
}

} // namespace games::cube
