// NoOfNuts: one set of screws on the board. Shown fresh (every screw loose), it watches for the last
// screw to be driven home and then asks the controller to shatter it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace toys::workshop {

class ScrewTargetPosition;
class ScrewTighter;

class NoOfNuts : public zen::Behaviour {
public:
    int32_t NoofNutsOnGame = 0;
    int32_t NoofNutsDone = 0;
    zen::Ref<ScrewTighter> st;
    zen::Ref<zen::SceneObject> ResetBtn;
    std::vector<zen::Ref<zen::SceneObject>> particle;
    std::vector<zen::Ref<ScrewTargetPosition>> AllScrew;
    bool NutsComplete = false;
    bool allScrewsComplete = false;

    void onEnable() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;
};

} // namespace toys::workshop
