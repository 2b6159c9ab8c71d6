/*
 * Builds a toy's camera, key light and optional floor from one definition and returns pointers to
 * them. The floor pointer stays null when the definition has no floor.
 */
#include "shell/kit/Stage.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace kit {

using namespace zen;

vec3 orbit(vec3 target, float distance, float pitch) {
    // Steps back from the target against the view direction, which is +Z turned by the pitch about
    // X. With pitch 0, distance 10 and the target at the origin, the camera stands at (0, 0, -10).
    return target - (quatFromEuler(vec3(pitch, 0.f, 0.f)) * vec3(0.f, 0.f, 1.f)) * distance;
}

Stage addStage(Scene& scene, const StageDef& def) {
    Stage stage;
    SceneObject& cam = scene.spawn("Main Camera");
    cam.setTag("MainCamera");
    stage.camera = &cam.add<Camera>()
                        .setPerspective(def.fieldOfView, def.nearPlane, def.farPlane)
                        .setBackgroundGradient(def.skyTop, def.skyBottom);
    if (def.listener)
        cam.add<AudioListener>();
    // The position comes first because lookAt works out the direction from where the camera
    // stands.
    cam.transform().setPosition(def.camera);
    cam.transform().lookAt(def.lookAt);

    SceneObject& sun = scene.spawn("Key Light");
    Light& light = sun.add<Light>();
    light.shadows = def.shadows;
    light.intensity = def.lightIntensity;
    // The direction may have any length but zero, which cannot be normalised.
    sun.transform().setRotation(lookRotation(glm::normalize(def.light)));
    stage.light = &sun;

    if (def.floor) {
        const FloorDef& f = *def.floor;
        SceneObject& floor = spawnMesh(scene, f.name, f.mesh, f.material, f.pose);
        floor.get<MeshRenderer>()->castShadows = f.castShadows;
        // A size of exactly zero means no collider, leaving a floor that is seen but not solid.
        if (f.colliderSize != zen::vec3(0.f))
            floor.add<BoxCollider>().setSize(f.colliderSize);
        stage.floor = &floor;
    }
    return stage;
}

} // namespace kit
