// fidget: the spinner chooser. Each spinner button shows its model on the one spinner body, after
// stopping the spin; the four locked models open through their unlock keys or a rewarded video.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "shell/UIHandler.h"
#include "toys/tactile/FidgetSpinner.h"

#include <array>
#include <vector>

namespace zen {
class Camera;
}

namespace toys::tactile {

class fidget : public zen::Behaviour {
public:
    static constexpr zen::vec3 kSpinnerHome{0.05f, 0.10236f, 2.0883f};

    std::vector<zen::Ref<zen::SceneObject>> Spinners; // the models, one shown at a time
    zen::Ref<tactile::FidgetSpinner> FS;              // whose stop routine runs on a change
    zen::Ref<zen::SceneObject> FidgetSpinner;         // the spinner body
    zen::Ref<shell::UIHandler> uih;
    std::array<zen::Ref<zen::SceneObject>, 4> AdsBtn; // lock covers of Spinner1..Spinner4
    std::array<zen::Ref<zen::Button>, 4> Spinner;

    void ActiveObject(zen::SceneObject& Target);

    void onStart() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Ref<zen::Camera> cam_;
};

} // namespace toys::tactile
