/*
 * Spawns an object, gives it a mesh renderer and poses it in one step. Both spawnMesh forms share
 * dress and differ only in whether the object becomes a scene root or a child of the given parent.
 */
#include "shell/kit/Spawn.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace kit {

// All three parts are written, so a field left out of the pose resets that part: a pose with only
// a position also sets rotation 0 and scale 1.
void setPose(zen::SceneObject& object, const Pose& pose) {
    zen::Transform& t = object.transform();
    t.setLocalPosition(pose.position);
    t.setLocalEulerAngles(pose.euler);
    t.setLocalScale(pose.scale);
}

namespace {
zen::SceneObject& dress(zen::SceneObject& o, std::shared_ptr<zen::Mesh> mesh,
                        std::shared_ptr<zen::Material> material, const Pose& pose) {
    o.add<zen::MeshRenderer>().set(std::move(mesh), std::move(material));
    setPose(o, pose);
    return o;
}
} // namespace

zen::SceneObject& spawnMesh(zen::Scene& scene, std::string name, std::shared_ptr<zen::Mesh> mesh,
                            std::shared_ptr<zen::Material> material, const Pose& pose) {
    return dress(scene.spawn(std::move(name)), std::move(mesh), std::move(material), pose);
}

zen::SceneObject& spawnMesh(zen::SceneObject& parent, std::string name, std::shared_ptr<zen::Mesh> mesh,
                            std::shared_ptr<zen::Material> material, const Pose& pose) {
    return dress(parent.spawnChild(std::move(name)), std::move(mesh), std::move(material), pose);
}

// The object must already carry a MeshRenderer, since the reference returned leaves no way to
// report a missing one.
zen::MeshRenderer& meshOf(zen::SceneObject& object) {
    return *object.get<zen::MeshRenderer>();
}

} // namespace kit
