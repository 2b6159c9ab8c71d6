// GoalDetect: on the goal. The first touch ends the run: the goal lights up, the device vibrates,
// the screen is captured and the result scene follows. A ball that drops into the goal pit touches
// it too (the pit's zone calls reach()), wherever in the pit it lands.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/DrawList2D.h"

#include <memory>

namespace games::maze {

class GoalDetect : public zen::Behaviour {
public:
    static constexpr int kVibrationMs = 400;
    bool firstCollision = true;
    // The screen at the goal; empty when nothing was drawn (a headless run without pictures).
    static inline std::shared_ptr<zen::Texture2DData> ssTexture;

    void reach();
    void onCollisionEnter(const zen::Collision& c) override;
    void inspect(zen::Inspector& out) const override { out.field("firstCollision", firstCollision); }

private:
    zen::Routine finish();
};

} // namespace games::maze
