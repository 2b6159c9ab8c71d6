// CubeState: the six face lists of the last reading, the facelet string, and picking a layer up
// onto its centre piece and putting it down again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

namespace zen {
class AudioSource;
}

namespace games::cube {

using Side = std::vector<zen::Ref<zen::SceneObject>>; // stickers in ray order; index 4 is the centre

class CubeState : public zen::Behaviour {
public:
    Side front, back, up, down, left, right;
    zen::Ref<zen::AudioSource> AS;

    // The one busy flag: set while any layer turn (dragged or automated) runs.
    static bool autoRotating;
    static bool started;

    [[nodiscard]] std::string GetSideString(const Side& side) const;
    [[nodiscard]] std::string GetStateString() const;
    void PickUp(const Side& cubeSide);
    void PutDown(const Side& littleCubes, zen::SceneObject* pivot);

    // The list for a face letter (U R F D L B); null for any other letter.
    [[nodiscard]] Side* sideFor(char face);

    void onCreate() override;
    void inspect(zen::Inspector& out) const override;
};

} // namespace games::cube
