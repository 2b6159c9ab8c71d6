// ColorPicker: a colour chosen by hue, saturation and value: a square (saturation across, value up)
// for the present hue, a hue bar under it and a swatch that previews the colour. A press on the
// square or the bar keeps steering that part while it drags, wherever the finger goes.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <string>

namespace zen {

class Image;
class RectTransform;

// Hue 0..1 around the wheel (0 red), saturation and value 0..1; and back (grey gives hue 0).
[[nodiscard]] vec3 hsvToRgb(vec3 hsv);
[[nodiscard]] vec3 rgbToHsv(vec3 rgb);

class ColorPicker : public Selectable {
public:
    ColorPicker();

    Ref<RectTransform> square, hueBar;      // the two parts a press steers
    Ref<RectTransform> squareKnob, hueKnob; // follow the value
    Ref<Image> squareImage, preview;
    Ref<Image> squareKnobFill, hueKnobFill; // the colour, and the pure hue, inside the knobs
    Event<vec4> onColorChanged;

    // Opaque RGB (sRGB, as materials take it).
    [[nodiscard]] vec4 color() const { return vec4(hsvToRgb(hsv_), 1.f); }
    [[nodiscard]] vec3 hsv() const { return hsv_; }
    void setColor(vec4 rgb, bool notify = true);
    void setHsv(vec3 hsv, bool notify = true);

    [[nodiscard]] bool handlesDrag() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void onEnable() override { refresh(); }
    std::string typeName() const override { return "ColorPicker"; }
    void inspect(Inspector& out) const override;

private:
    enum class Part { None, Square, Hue };
    void steer(vec2 screen);
    void refresh();
    void paintSquare();

    vec3 hsv_{0.f, 0.f, 1.f};
    Part dragging_ = Part::None;
    std::shared_ptr<Texture2DData> squareTexels_;
    float paintedHue_ = -1.f;
};

namespace ui {
// A picker with the app's look: a rounded square over a hue bar, and a preview swatch below.
SceneObject& colorPicker(SceneObject& parent, std::string name, vec4 start = vec4(1.f),
                         vec2 size = {560.f, 680.f});
} // namespace ui

} // namespace zen
