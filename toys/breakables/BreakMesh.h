// BreakMesh: a throwable item that bursts into convex pieces when it meets the target wall. The
// pieces are timed and capped by the debris field; the spent item goes two seconds later.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/fracture/DebrisField.h"

namespace toys::breakables {

class BreakMesh : public zen::Behaviour {
public:
    static constexpr float kLinger = 2.f;

    zen::Ref<zen::DebrisField> field;
    int NoOfPieces = 6; // below one the item stays one piece
    float force = 5.f;  // how hard the pieces fly apart

    void breakApart();
    [[nodiscard]] bool broken() const { return broken_; }
    void inspect(zen::Inspector& out) const override;

private:
    bool broken_ = false;
};

// WallToBreakObjects: the thrower's target wall, which breaks every item that hits it.
class WallToBreakObjects : public zen::Behaviour {
public:
    zen::Ref<zen::AudioSource> BreakSound;
    void onCollisionEnter(const zen::Collision& hit) override;
};

} // namespace toys::breakables
