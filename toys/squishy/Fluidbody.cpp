#include "toys/squishy/Fluidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace toys::squishy {

using namespace zen;

void Fluidbody::onStart() {
    Rigidbody* core = object().get<Rigidbody>();
    if (!core) {
        ZEN_LOG_WARN("squishy", "%s: a fluid body needs a Rigidbody for its core", object().path().c_str());
        return;
    }
    const vec3 centre = transform().position();
    for (int i = 0; i < _dropletCount; ++i) {
        // Children of the body, so a finger on any droplet finds the fluid it belongs to.
        SceneObject* d = Resources::instantiate(_droplet, &object());
        Rigidbody* body = d ? d->get<Rigidbody>() : nullptr;
        if (!body) {
            ZEN_LOG_WARN("squishy", "%s: droplet template '%s' is missing or has no Rigidbody",
                         object().path().c_str(), _droplet.c_str());
            if (d)
                d->destroy();
            break;
        }
        if (MeshRenderer* shape = d->get<MeshRenderer>())
            shape->uniqueMaterial().color =
                vec4(Random::range(0.f, 1.f), Random::range(0.f, 1.f), Random::range(0.f, 1.f), 1.f);
        d->transform().setPosition(centre + vec3(Random::range(-_spread, _spread),
                                                 Random::range(-_spread, _spread),
                                                 Random::range(-_spread, _spread)));
        _droplets.emplace_back(*d);
        bodies_.emplace_back(*body);
    }
    for (const Ref<Rigidbody>& body : bodies_) {
        SpringJoint& s = object().add<SpringJoint>();
        s.connectedBody = body;
        s.autoConfigureConnectedAnchor = false;
        // The anchor on the droplet is its own centre: the core's place given in the droplet's own
        // space would hang every droplet off a point as far from it as the core is from the origin.
        s.connectedAnchor = vec3(0.f);
        s.minDistance = s.maxDistance = 0.f; // pulled in to the core, the droplets crowd into a blob
        s.spring = _spring;
    }
}

void Fluidbody::press(vec3 worldPoint, float pressure) {
    // Measured in units that halve the push at `reach`, so the finger parts the droplets it touches
    // instead of shoving the whole blob.
    const float unit = 0.5f / std::max(reach, 0.01f);
    for (const Ref<Rigidbody>& body : bodies_)
        if (Rigidbody* b = body.get())
            b->addForce(pushAway(b->object().transform().position() * unit, worldPoint * unit,
                                 pressure * pressureToForce));
}

void Fluidbody::inspect(Inspector& out) const {
    out.field("droplets", static_cast<int>(_droplets.size()));
}

} // namespace toys::squishy
