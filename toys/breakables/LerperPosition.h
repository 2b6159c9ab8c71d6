// LerperPosition: a ball's glide from its start marker to the end marker of its colour once its
// collector has been touched. The progress counts from the ball's first frame, so a ball that has
// rested longer than the journey takes jumps straight to the end.
#pragma once

#include "engine/core/Engine.h"

namespace toys::breakables {

class LerperPosition : public zen::Behaviour {
public:
    zen::Ref<zen::SceneObject> startMarker;
    zen::Ref<zen::SceneObject> endMarker;
    float speed = 1.f;
    float startTime = 0.f;
    float journeyLength = 0.f;
    bool Lerp = false;
    bool Yellow = false, Green = false, Blue = false, Red = false;

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;
};

} // namespace toys::breakables
