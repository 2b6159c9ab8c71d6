// SquishBall: the squish balls. Held on a ball, that ball shows its squish at weight 5 while the
// others swell from 0 to 10 over lerpDuration; letting go anywhere, or the app losing focus, puts
// every ball back. The balls are tinted from the colour picker.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

#include <functional>
#include <memory>
#include <vector>

namespace toys::squishy {

class SquishBall : public zen::Behaviour {
public:
    // Blend shape 0 of each ball is its squish; weights run as the authored shape's percent / 10.
    static constexpr float kFullWeight = 10.f;

    std::vector<zen::Ref<zen::MeshRenderer>> skr;
    zen::Ref<zen::Camera> cam;
    uint32_t mask = 0;
    zen::Ref<zen::AudioSource> As;
    std::shared_ptr<zen::Material> Mat;
    float timeElapsed = 0.f;
    float lerpDuration = 3.f;
    float startValue = 0.f, endValue = 10.f;
    float valueToLerp = 0.f;
    // The picker's colour now; the scene's picker sets it.
    std::function<zen::vec4()> picker;
    zen::Ref<zen::Image> Knob, buttonselector;
    bool play = false;

    void onStart() override;
    void onUpdate() override;
    void onApplicationFocus(bool hasFocus) override;
    void inspect(zen::Inspector& out) const override;

private:
    void clearBalls(); // every ball unflagged, at weight 0
    void resetBalls(); // and the press forgotten
    void setWeight(size_t ball, float weight);
};

} // namespace toys::squishy
