// Loading: the legacy loading popup. A slider runs from 4 to 16 in real time; on the way it shows a
// popup once, when the value reaches 10, and waits while the popup is open.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace shell {

class Loading : public zen::Behaviour {
public:
    zen::Ref<zen::Slider> loadingSlider; // range 4 to 16
    zen::Ref<zen::SceneObject> popUp;
    float loadingSpeed = 0.01f;
    zen::Ref<zen::Label> percentText;
    bool showPopup = true;
    bool isGoingToGamePlay = false;
    static inline zen::Ref<Loading> _Instance;

    void closePopup();

    void onStart() override { _Instance = zen::Ref<Loading>(*this); }
    void onEnable() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine run();
    bool popupShown_ = false;
};

} // namespace shell
