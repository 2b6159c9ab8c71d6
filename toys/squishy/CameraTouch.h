// CameraTouch: the finger on the squishy bodies. While the pointer is held, a ray from the main
// camera through it presses whatever squishy body it meets; each new press spawns the press template
// and hides the hint. The item buttons choose which soft item shows.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>
#include <vector>

namespace toys::squishy {

class CameraTouch : public zen::Behaviour {
public:
    float pressure = 900.f;
    std::string pressTemplate; // resource name, spawned at the camera at every new press
    zen::Ref<zen::SceneObject> Text;
    int globe = 0; // the item chosen
    std::vector<zen::Ref<zen::Button>> Btns;
    zen::Ref<zen::AudioSource> AS;
    // Shows the item chosen (the scene's own wiring).
    std::function<void(int)> onItem;

    void GunNoFunction(int gunno);

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    int presses_ = 0;
};

} // namespace toys::squishy
