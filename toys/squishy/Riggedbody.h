// Riggedbody: a skinned body whose bones are rigid bodies, every bone sprung to every other bone and
// each held to its rest place on the body. A finger pushes the bones near it, the skin dents over
// them, and let go the bones swing back past rest and settle.
#pragma once

#include "engine/core/Engine.h"
#include "engine/deform/NormalSolver.h"
#include "engine/deform/Skinning.h"
#include "engine/physics/Rigidbody.h"
#include "toys/squishy/Squishy.h"

#include <memory>
#include <vector>

namespace toys::squishy {

class Riggedbody : public Squishy {
public:
    std::vector<zen::Ref<zen::SceneObject>> _bones; // children of the body, in their bind pose
    float _mass = 1.f, _drag = 0.6f, _angularDrag = 0.05f;
    float _spring = 1.f; // bone to bone
    // Bone to its rest place on the body: bones sprung only to each other keep their spacing but
    // not their place, so a push would shove the whole rig instead of denting it.
    float restSpring = 300.f, restDamper = 0.5f;
    float pressureToForce = 0.45f; // a finger's pressure as a force on the bones
    float reach = 2.6f;            // local units: bones further from the finger are not pushed

    void press(zen::vec3 worldPoint, float pressure) override;
    [[nodiscard]] int jointCount() const { return joints_; }

    void onStart() override;
    void onLateUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    std::vector<zen::Ref<zen::Rigidbody>> bodies_;
    std::shared_ptr<const zen::Mesh> bind_;
    std::shared_ptr<zen::Mesh> drawn_;
    zen::Skin skin_;
    zen::SkinScratch scratch_;
    std::vector<zen::mat4> boneToMesh_;
    zen::NormalSolver normals_;
    int joints_ = 0;
};

} // namespace toys::squishy
