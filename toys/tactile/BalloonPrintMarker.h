// BalloonPrintMarker: the ring behind the print button whose style the balloons wear, so the
// player sees which one is on (a print change refused during a celebration leaves it in place).
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "toys/tactile/BalloonDestroy.h"

#include <vector>

namespace toys::tactile {

class BalloonPrintMarker : public zen::Behaviour {
public:
    zen::Ref<BalloonDestroy> wall;
    std::vector<zen::Ref<zen::RectTransform>> prints; // print set k is entry k - 1

    void onUpdate() override;
};

} // namespace toys::tactile
