// PlayPianoBarSound: one piano key. Struck nearer the player's edge it sounds louder and brighter,
// as a longer lever throws the hammer harder; nearer the fallboard, softer and darker.
#pragma once

#include "toys/music/StruckKey.h"

namespace toys::music {

class PlayPianoBarSound : public StruckKey {
public:
    float length = 4.f; // along z, the key centred on its object

    // The strike of a finger that met the key at `point` (world).
    bool strikeAt(zen::vec3 point);
    [[nodiscard]] std::string typeName() const override { return "PlayPianoBarSound"; }
};

} // namespace toys::music
