// NoOfGlasses: a glass set, its panes and how many of them must break before a new set goes up.
#pragma once

#include "engine/core/Component.h"
#include "toys/glass/TriangleExplosion.h"

#include <vector>

namespace toys::glass {

class NoOfGlasses : public zen::Behaviour {
public:
    int NoOfGlass = 1;
    std::vector<zen::Ref<TriangleExplosion>> TriangleExplosions;

    void inspect(zen::Inspector& out) const override { out.field("NoOfGlass", NoOfGlass); }
};

} // namespace toys::glass
