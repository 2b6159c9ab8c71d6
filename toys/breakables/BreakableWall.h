// BreakableWall: a flat box wall cut on its first frame into the Voronoi cells of random sites. The
// shards stand where the wall stood, held still until the blaster knocks them loose.
#pragma once

#include "engine/core/Engine.h"
#include "engine/fracture/DebrisField.h"
#include "engine/render/Material.h"

#include <memory>

namespace toys::breakables {

class BreakableWall : public zen::Behaviour {
public:
    int NumberOfPoints = 5;           // Voronoi sites
    zen::Ref<zen::DebrisField> field; // times and caps the shards once loose
    std::shared_ptr<zen::Material> shardMaterial;
    int shardLayer = 0;
    float shardMass = 0.1f;

    [[nodiscard]] size_t shards() const { return shards_; }

    void onStart() override;
    void inspect(zen::Inspector& out) const override;

private:
    size_t shards_ = 0;
};

} // namespace toys::breakables
