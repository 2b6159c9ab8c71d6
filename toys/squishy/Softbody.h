// Softbody: a mesh whose every vertex is a damped spring tied to its rest place. A finger held on it
// (CameraTouch) or a body striking it pushes the vertices near the point away; let go, they wobble
// back and settle. The mesh is rewritten every physics step, its vertex count never changing.
#pragma once

#include "engine/core/Engine.h"
#include "engine/deform/SoftMesh.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "toys/squishy/Squishy.h"

#include <memory>
#include <vector>

namespace toys::squishy {

class Softbody : public Squishy {
public:
    float bounciness = 35.f;      // spring constant pulling each vertex back to rest
    float stiffness = 2.2f;       // velocity damping per second
    float onCollisionForce = 2.f; // pressure per unit of collision speed

    std::shared_ptr<zen::Mesh> _originalMesh; // this object's own mesh, rewritten every step
    std::vector<zen::vec3> _originalVertices; // rest places, read on the first frame
    int _vCount = 0;

    zen::Ref<zen::SceneObject> Ads1;  // the second item's lock
    zen::Ref<zen::Button> click2;     // and its button
    zen::Ref<zen::SceneObject> Money; // the object SetMaterial dresses

    // Pushes every vertex away from a world point; positive pressure dents, then springs back.
    void ApplyPressure(zen::vec3 position, float pressure);
    void SetMaterial(std::shared_ptr<zen::Material> PS);
    void press(zen::vec3 worldPoint, float pressure) override { ApplyPressure(worldPoint, pressure); }

    [[nodiscard]] const zen::SpringMesh* springs() const { return soft_ ? &soft_->springs : nullptr; }

    void onStart() override;
    void onFixedUpdate() override;
    void onCollisionEnter(const zen::Collision& collision) override;
    void inspect(zen::Inspector& out) const override;

private:
    std::unique_ptr<zen::SoftMesh> soft_;
};

} // namespace toys::squishy
