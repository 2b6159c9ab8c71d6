// Piano: the keyboard toy. Every finger down strikes the key under it (held, a key repeats as it
// comes out of its rest); each strike throws a small burst of light from where it was struck. The
// second piano, behind its ad lock, has a damper on its top key that silences what still rings.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "shell/kit/PressFeedback.h"

#include <cstdint>
#include <string>
#include <vector>

namespace toys::music {

class Piano : public zen::Behaviour {
public:
    zen::Ref<zen::Camera> cam;
    uint32_t mask = 0;
    std::string Particles;                     // strike effect template
    zen::Ref<zen::SceneObject> Piono1, Piono2; // the first and the second piano
    zen::Ref<zen::SceneObject> AdsBtn1;        // the second piano's lock cover
    zen::Ref<zen::Button> gun2;                // the second piano's button
    int32_t piono = 0;
    std::vector<zen::Ref<zen::Button>> Btns;

    void GunNoFunction(int gunno);
    // Shows piano `gunno` (0 or 1) and holds its button pressed in.
    void ShowPiano(int gunno);

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    kit::PressFeedback feedback_;
    int strikes_ = 0;
};

} // namespace toys::music
