// NailPainter: the nail salon's polish. The picker's colour tints the polish, the knob and the
// selector, and the brushes paint in it; the reset glides both tools home over resetTime seconds
// and wipes the polish off the nails.
#pragma once

#include "engine/core/Engine.h"
#include "engine/paint/PaintBrush.h"
#include "engine/paint/PaintSurface.h"
#include "engine/render/Material.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"

#include <memory>
#include <vector>

namespace toys::paint {

class NailPainter : public zen::Behaviour {
public:
    zen::Ref<zen::ColorPicker> picker;
    zen::Ref<zen::Image> nob, buttonselector;
    std::shared_ptr<zen::Material> mat; // the polish on the brushes' tips
    zen::Ref<zen::SceneObject> objectToToggle1, objectToToggle2;
    bool Reset = false;
    float resetTime = 2.f;
    zen::vec3 initialPosition{0.f}, initialPosition2{0.f};
    std::vector<zen::Ref<zen::PaintSurface>> inkreset; // the nails' paint
    std::vector<zen::Ref<zen::PaintBrush>> brushes;    // paint in the polish colour

    void ResetPosition(bool reset) { Reset = reset; }
    void ButtonChange();

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    zen::Routine glideBack();
};

// NailPainterResetBrush: a tool that comes back to its place whenever it is shown.
class NailPainterResetBrush : public zen::Behaviour {
public:
    float x = 0.f, Y = 0.f, Z = 0.f;
    void onEnable() override;
};

// A tool held under the finger while it paints: it follows the pointer over a plane at its height.
class ToolFollow : public zen::Behaviour {
public:
    float height = 0.f;       // world y of the plane the tool moves on
    zen::vec3 tipOffset{0.f}; // from the object's origin to the point that sits under the finger
    void onUpdate() override;
};

} // namespace toys::paint
