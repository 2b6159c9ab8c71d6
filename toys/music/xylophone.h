// xylophone: the bar toy. Every finger down strikes the bar under it and throws a burst of light;
// the material buttons recolour the bars, the mallets or the frame.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "shell/kit/PressFeedback.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace toys::music {

class xylophone : public zen::Behaviour {
public:
    zen::Ref<zen::Camera> cam;
    uint32_t mask = 0;
    std::string Particles;
    // The big model's three material slots: 0 sound bars, 1 sticks, 2 base; each slot lists the
    // renderers that wear it.
    std::array<std::vector<zen::Ref<zen::MeshRenderer>>, 3> BigXylophone;
    std::vector<zen::Ref<zen::SceneObject>> Xylophones; // models, one shown
    zen::Ref<zen::SceneObject> Ads1, Ads2;              // lock covers of the second and third model
    zen::Ref<zen::Button> Button1, Button2;

    void ApplySoundMaterial(std::shared_ptr<zen::Material> Mat) { apply(0, std::move(Mat)); }
    void ApplyStickMaterial(std::shared_ptr<zen::Material> Mat) { apply(1, std::move(Mat)); }
    void ApplyBaseMaterial(std::shared_ptr<zen::Material> Mat) { apply(2, std::move(Mat)); }
    void TrueTargets(zen::Ref<zen::SceneObject> target);

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    void apply(int slot, std::shared_ptr<zen::Material> mat);
    kit::PressFeedback feedback_;
    int strikes_ = 0;
};

} // namespace toys::music
