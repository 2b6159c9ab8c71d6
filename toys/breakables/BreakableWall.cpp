/*
 * Hands the wall's own object to shatterWall once at start and keeps the number of shards it
 * reports, which the inspector shows as a plain int.
 */
#include "toys/breakables/BreakableWall.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fracture/Fracture.h"

namespace toys::breakables {

using namespace zen;

void BreakableWall::onStart() {
    // The field is dereferenced for shatterWall below, so without one the wall is left uncut and
    // the count stays 0.
    if (!field)
        return;
    WallShatterDef def;
    def.sites = NumberOfPoints;
    def.relaxPasses = 1;
    def.material = shardMaterial;
    def.layer = shardLayer;
    def.mass = shardMass;
    auto made = shatterWall(object(), def, *field, Random::global());
    if (!made) {
        // The wall stays whole and visible rather than vanishing into nothing.
        Log::write(LogLevel::Warn, "breakables", "%s: %s", object().name().c_str(),
                   made.error().text().c_str());
        return;
    }
    shards_ = made->size();
}

void BreakableWall::inspect(Inspector& out) const {
    out.field("NumberOfPoints", NumberOfPoints);
    out.field("shards", static_cast<int>(shards_));
}

} // namespace toys::breakables
