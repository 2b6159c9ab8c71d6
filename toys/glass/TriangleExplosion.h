// TriangleExplosion: a breakable pane. Its first 1/NoOfPieces of triangles fly apart as double-sided
// shards through the scene's debris field, which times and caps them; the pane breaks only once.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/fracture/DebrisField.h"

#include <vector>

namespace toys::glass {

class TriangleExplosion : public zen::Behaviour {
public:
    int NoOfPieces = 1;
    std::vector<zen::Ref<zen::SceneObject>> Triangles;
    zen::Ref<zen::AudioSource> BreakSound;
    zen::Ref<zen::DebrisField> field; // where the shards live; found in the scene when empty

    // Breaks the pane; false when it was already broken (two contacts in one step break it once).
    bool SplitMesh(bool destroy = false);
    void DesTroyParticles();
    [[nodiscard]] bool broken() const { return broken_; }

    void inspect(zen::Inspector& out) const override;

private:
    bool broken_ = false;
};

} // namespace toys::glass
