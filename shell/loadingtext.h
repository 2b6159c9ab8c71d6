// loadingtext: a percentage label driven by the fill of the image on its own object (an animation
// fills it); the target scene loads when the fill reads 100 percent.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"

#include <string>

namespace shell {

class loadingtext : public zen::Behaviour {
public:
    zen::Ref<zen::Label> loading_text;
    float loadingvalue = 0.f, showloadingvalue = 0.f;
    int currentlyloaded = 0;
    std::string loadlevelname;

    void onStart() override;
    void onUpdate() override;

private:
    bool loading_ = false;
};

} // namespace shell
