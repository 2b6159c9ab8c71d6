/*
 * Reads the cube by casting nine parallel rays at each face and storing the stickers they hit in
 * CubeState. The grids are built once in onStart, and ReadState then refills the six lists and
 * repaints the map. The rays do not follow the cube, so a list means the face now on that side,
 * whichever stickers have been turned there.
 */
#include "games/cube/ReadCube.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <string>

namespace games::cube {

using namespace zen;

void ReadCube::onStart() {
    upRays = BuildRays(tUp.get(), {90.f, 90.f, 0.f});
    downRays = BuildRays(tDown.get(), {270.f, 90.f, 0.f});
    leftRays = BuildRays(tLeft.get(), {0.f, 180.f, 0.f});
    rightRays = BuildRays(tRight.get(), {0.f, 0.f, 0.f});
    frontRays = BuildRays(tFront.get(), {0.f, 90.f, 0.f});
    backRays = BuildRays(tBack.get(), {0.f, 270.f, 0.f});
    if (!cubeState)
        cubeState = object().scene().findComponent<CubeState>();
    if (!cubeMap)
        cubeMap = object().scene().findComponent<CubeMap>();
    // Needs the rays and cubeState from above, since without a state ReadState returns at once.
    ReadState();
    CubeState::started = true;
}

std::vector<Ref<SceneObject>> ReadCube::BuildRays(SceneObject* rayTransform, vec3 direction) {
    std::vector<Ref<SceneObject>> rays;
    if (!rayTransform) {
        ZEN_LOG_ERROR("cube", "a ray transform is missing; that face cannot be read");
        return rays;
    }
    int count = 0;
    // Rows run from n = 1 down and i from -1 up, so start 4 lies at (0, 0), the centre index that
    // PickUp and PutDown rely on.
    for (int n = 1; n >= -1; --n)
        for (int i = -1; i <= 1; ++i) {
            SceneObject& start = rayTransform->spawnChild(std::to_string(count++));
            start.transform().setLocalPosition(vec3(float(i), float(n), 0.f));
            rays.emplace_back(start);
        }
    // Turning the parent after placing the children swings the whole grid to face the cube.
    rayTransform->transform().setLocalEulerAngles(direction);
    return rays;
}

// A ray that misses adds no entry, so a list has nine entries when all nine rays hit.
Side ReadCube::ReadFace(const std::vector<Ref<SceneObject>>& rayStarts, SceneObject* rayTransform) const {
    Side hits;
    PhysicsWorld* world = PhysicsWorld::find();
    if (!world || !rayTransform)
        return hits;
    const vec3 dir = rayTransform->transform().forward();
    for (const auto& start : rayStarts) {
        RaycastHit hit;
        if (start && world->raycast(start->transform().position(), dir, hit, 1e30f, uint32_t(layerMask)))
            hits.push_back(hit.object);
    }
    return hits;
}

void ReadCube::ReadState() {
    if (!cubeState)
        return;
    cubeState->up = ReadFace(upRays, tUp.get());
    cubeState->down = ReadFace(downRays, tDown.get());
    cubeState->left = ReadFace(leftRays, tLeft.get());
    cubeState->right = ReadFace(rightRays, tRight.get());
    cubeState->front = ReadFace(frontRays, tFront.get());
    cubeState->back = ReadFace(backRays, tBack.get());
    if (cubeMap)
        cubeMap->Set();
}

} // namespace games::cube
