#include "toys/squishy/Riggedbody.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace toys::squishy {

using namespace zen;

void Riggedbody::onStart() {
    MeshRenderer* renderer = object().get<MeshRenderer>();
    Rigidbody* core = object().get<Rigidbody>();
    if (!renderer || !renderer->mesh || !core || _bones.empty()) {
        ZEN_LOG_WARN("squishy", "%s: a rigged body needs a MeshRenderer with a mesh, a Rigidbody and bones",
                     object().path().c_str());
        return;
    }
    // Weighed in the bind pose, before any bone has moved.
    bind_ = std::make_shared<const Mesh>(*renderer->mesh);
    drawn_ = std::make_shared<Mesh>(*bind_);
    renderer->mesh = drawn_;
    const mat4 worldToMesh = transform().worldToLocal();
    std::vector<mat4> bind;
    for (const Ref<SceneObject>& b : _bones)
        bind.push_back(b ? worldToMesh * b->transform().localToWorld() : mat4(1.f));
    // A gentle blend: a sharp one creases the skin where its nearest bones change over.
    skin_ = skinFromBones(*bind_, bind, 3.f);
    normals_.rebuild(*bind_);

    for (const Ref<SceneObject>& b : _bones) {
        if (!b) {
            bodies_.emplace_back();
            continue;
        }
        Rigidbody& body = b->get<Rigidbody>() ? *b->get<Rigidbody>() : b->add<Rigidbody>();
        body.setMass(_mass);
        body.setDrag(_drag);
        body.setAngularDrag(_angularDrag);
        body.setUseGravity(false); // the rest springs hold the shape; gravity would only sag it
        body.setConstraints(FreezeRotationY);
        bodies_.emplace_back(body);
    }
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (!bodies_[i])
            continue;
        for (size_t j = 0; j < bodies_.size(); ++j) {
            if (i == j || !bodies_[j])
                continue;
            // Centre to centre: an anchor off the other bone's centre would turn it, and a turned
            // bone swings every vertex it carries.
            SpringJoint& s = _bones[i]->add<SpringJoint>();
            s.connectedBody = bodies_[j];
            s.autoConfigureConnectedAnchor = false;
            s.connectedAnchor = vec3(0.f);
            s.spring = _spring;
            ++joints_;
        }
        SpringJoint& rest = _bones[i]->add<SpringJoint>();
        rest.connectedBody = *core;
        rest.spring = restSpring;
        rest.damper = restDamper;
    }
}

void Riggedbody::press(vec3 worldPoint, float pressure) {
    // A finger's width, fading to nothing at `reach`, and straight in towards the body's middle: the
    // skin between the bones follows them, so bones pushed aside (or every bone pushed faintly)
    // would ripple the skin instead of denting it.
    const vec3 local = transform().inverseTransformPoint(worldPoint);
    const float inLength = glm::length(local);
    if (inLength <= 1e-5f)
        return;
    const vec3 inward = transform().transformDirection(-local / inLength);
    for (const Ref<Rigidbody>& ref : bodies_) {
        Rigidbody* body = ref.get();
        if (!body)
            continue;
        const vec3 at = transform().inverseTransformPoint(body->object().transform().position());
        const float r = glm::length(at - local) / std::max(reach, 0.01f);
        if (r >= 1.f)
            continue;
        const float w = (1.f - r * r) * (1.f - r * r);
        body->addForce(inward * (pressure * pressureToForce * w));
    }
}

void Riggedbody::onLateUpdate() {
    if (!drawn_)
        return;
    const mat4 worldToMesh = transform().worldToLocal();
    boneToMesh_.resize(_bones.size());
    for (size_t i = 0; i < _bones.size(); ++i) {
        const SceneObject* b = _bones[i].get();
        boneToMesh_[i] = b ? worldToMesh * b->transform().localToWorld() : glm::inverse(skin_.inverseBind[i]);
    }
    if (!skinMesh(*bind_, skin_, boneToMesh_, *drawn_, &scratch_))
        return;
    // Bones that only move carry the bind normals: solved from the bent skin, the dent shades.
    normals_.solve(*drawn_, 60.f);
}

void Riggedbody::inspect(Inspector& out) const {
    out.field("bones", static_cast<int>(_bones.size()));
    out.field("joints", joints_);
    out.field("vertices", drawn_ ? static_cast<int>(drawn_->positions.size()) : 0);
}

} // namespace toys::squishy
