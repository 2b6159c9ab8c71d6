/*
 * Keeps a colour as hue, saturation and value, and turns presses on a gradient square or a hue bar
 * into changes of it. A press picks the part, steer() maps the finger to 0..1 within it and passes
 * the result to setHsv(), where colours set from code arrive as well. setHsv() stores the value,
 * updates the images and knobs through refresh() and then raises the event. RGB is worked out from
 * HSV on demand, so the hue survives while the colour is grey or black. ui::colorPicker() builds
 * the objects, binds them to the component and sets the start colour last.
 */
#include "engine/ui/ColorPicker.h"

#include "engine/core/Inspect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStyle.h"

#include <algorithm>
#include <cmath>

namespace zen {
namespace {

constexpr int kSquareTexels = 48; // bilinear filtering fills in between; the gradient is smooth

// Clamping comes before the cast, so a value outside 0..1 cannot wrap round; 0.5 gives 127.5,
// which rounds to 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

std::shared_ptr<Texture2DData> hueTexels() {
    auto t = std::make_shared<Texture2DData>();
    t->width = 192;
    t->height = 1;
    for (int x = 0; x < t->width; ++x) {
        // Each texel takes the hue at its centre, so the texture coordinate across the bar equals
        // the hue.
        const vec3 c = hsvToRgb({(x + 0.5f) / t->width, 1.f, 1.f});
        t->rgba.insert(t->rgba.end(), {toByte(c.r), toByte(c.g), toByte(c.b), 255});
    }
    return t;
}

} // namespace

// Hue wraps, while saturation and value are clamped. Hue 0.5 at full saturation and value gives h
// = 3, sector 3 and f = 0, so q = 1 and the result is {0, 1, 1}, cyan.
vec3 hsvToRgb(vec3 hsv) {
    const float h = (hsv.x - std::floor(hsv.x)) * 6.f, s = std::clamp(hsv.y, 0.f, 1.f),
                v = std::clamp(hsv.z, 0.f, 1.f);
    // A tiny negative hue can round to exactly 1 after the floor, making h = 6; sector 5 with f =
    // 1 then still gives red.
    const int sector = std::min(int(h), 5);
    const float f = h - sector, p = v * (1.f - s), q = v * (1.f - s * f), t = v * (1.f - s * (1.f - f));
    switch (sector) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

vec3 rgbToHsv(vec3 rgb) {
    rgb = glm::clamp(rgb, vec3(0.f), vec3(1.f));
    const float hi = std::max({rgb.r, rgb.g, rgb.b}), lo = std::min({rgb.r, rgb.g, rgb.b}), d = hi - lo;
    float h = 0.f;
    if (d > 1e-6f) {
        if (hi == rgb.r)
            h = (rgb.g - rgb.b) / d;
        else if (hi == rgb.g)
            h = 2.f + (rgb.b - rgb.r) / d;
        else
            h = 4.f + (rgb.r - rgb.g) / d;
        h /= 6.f;
        // Reds leaning to blue come out negative: {1, 0, 0.5} gives -0.5 / 6 = -0.083, which wraps
        // to 0.917.
        if (h < 0.f)
            h += 1.f;
    }
    // Black has no saturation to measure; the test avoids dividing by zero.
    return {h, hi > 1e-6f ? d / hi : 0.f, hi};
}

ColorPicker::ColorPicker() {
    bounce = false;
}

// Alpha is ignored. Only the hue outlives a grey: black also sets saturation to 0, which puts the
// square's knob in its bottom left corner.
void ColorPicker::setColor(vec4 rgb, bool notify) {
    vec3 hsv = rgbToHsv(vec3(rgb));
    if (hsv.y <= 1e-6f || hsv.z <= 1e-6f)
        hsv.x = hsv_.x; // a grey has no hue of its own: keep the bar where it was
    setHsv(hsv, notify);
}

void ColorPicker::setHsv(vec3 hsv, bool notify) {
    // One bad component rejects the whole call. A NaN would pass through the clamp and, being
    // unequal to itself, count as a change every time.
    if (!std::isfinite(hsv.x) || !std::isfinite(hsv.y) || !std::isfinite(hsv.z))
        return;
    hsv = {std::clamp(hsv.x, 0.f, 1.f), std::clamp(hsv.y, 0.f, 1.f), std::clamp(hsv.z, 0.f, 1.f)};
    // Compared in HSV, so moving the hue of a grey still notifies although the RGB stays the same.
    const bool changed = hsv != hsv_;
    hsv_ = hsv;
    // Runs even when nothing changed, because images may have been bound since the last call.
    refresh();
    if (changed && notify)
        onColorChanged.invoke(color());
}

void ColorPicker::pointerDown(const PointerEvent& e) {
    Selectable::pointerDown(e);
    // Cleared before the interactable test, so a refused press leaves no part for later drags to
    // steer.
    dragging_ = Part::None;
    if (!interactable)
        return;
    if (square && square->screenRect().contains(e.position))
        dragging_ = Part::Square;
    else if (hueBar && hueBar->screenRect().contains(e.position))
        dragging_ = Part::Hue;
    steer(e.position);
}

void ColorPicker::pointerDrag(const PointerEvent& e) {
    Selectable::pointerDrag(e);
    if (interactable)
        steer(e.position);
}

void ColorPicker::pointerUp(const PointerEvent& e) {
    Selectable::pointerUp(e);
    dragging_ = Part::None;
}

void ColorPicker::steer(vec2 screen) {
    const RectTransform* part = dragging_ == Part::Square ? square.get()
                                : dragging_ == Part::Hue  ? hueBar.get()
                                                          : nullptr;
    if (!part)
        return;
    const UiRect r = part->screenRect();
    const vec2 size = r.size();
    if (size.x <= 0.f || size.y <= 0.f)
        return;
    // A finger outside the part holds the nearest edge value. On a bar starting at x = 100 and 400
    // wide, x = 300 gives 0.5 and x = 600 gives 1.
    const vec2 t = glm::clamp((screen - r.min) / size, vec2(0.f), vec2(1.f));
    if (dragging_ == Part::Square)
        setHsv({hsv_.x, t.x, t.y});
    else
        setHsv({std::min(t.x, 0.999f), hsv_.y, hsv_.z}); // 1 would wrap round to red's 0
}

void ColorPicker::paintSquare() {
    if (!squareTexels_) {
        squareTexels_ = std::make_shared<Texture2DData>();
        squareTexels_->width = squareTexels_->height = kSquareTexels;
        squareTexels_->rgba.resize(size_t(kSquareTexels) * kSquareTexels * 4);
    }
    // The texels depend on hue alone, so dragging within the square repaints nothing. The initial
    // -1 matches no clamped hue, which forces the first paint.
    if (paintedHue_ == hsv_.x)
        return;
    paintedHue_ = hsv_.x;
    uint8_t* p = squareTexels_->rgba.data();
    for (int y = 0; y < kSquareTexels; ++y)
        for (int x = 0; x < kSquareTexels; ++x, p += 4) {
            // Texel centres at the ends so the corners show pure white, black and the hue.
            const vec3 c = hsvToRgb({hsv_.x, x / float(kSquareTexels - 1), y / float(kSquareTexels - 1)});
            p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = 255;
        }
    // The pixels change in place behind the same shared pointer, so the version has to mark the
    // new content.
    ++squareTexels_->version;
}

// Each reference is tested on its own, so a picker with only some parts bound still works.
void ColorPicker::refresh() {
    paintSquare();
    if (Image* img = squareImage.get()) {
        img->texture = squareTexels_;
        // Half-texel insets: the texture's end texels sit exactly on the square's edges.
        const float half = 0.5f / kSquareTexels;
        img->uvRect = {half, half, 1.f - half, 1.f - half};
    }
    if (Image* img = preview.get())
        img->color = color();
    if (Image* img = squareKnobFill.get())
        img->color = color();
    if (Image* img = hueKnobFill.get())
        img->color = vec4(hsvToRgb({hsv_.x, 1.f, 1.f}), 1.f);
    if (RectTransform* k = squareKnob.get()) {
        // Both anchors at one point keep the knob's size fixed and place it by fraction of its
        // parent, so it stays right when the part is resized.
        k->anchorMin = k->anchorMax = vec2(hsv_.y, hsv_.z);
        k->anchoredPosition = vec2(0.f);
    }
    if (RectTransform* k = hueKnob.get()) {
        k->anchorMin = k->anchorMax = vec2(hsv_.x, 0.5f);
        k->anchoredPosition = vec2(0.f);
    }
}

void ColorPicker::inspect(Inspector& out) const {
    out.field("color", color());
    out.field("hue", hsv_.x);
    out.field("saturation", hsv_.y);
    out.field("value", hsv_.z);
}

namespace ui {

namespace {
SceneObject& part(SceneObject& parent, const char* name, vec2 anchorMin, vec2 anchorMax, vec4 offsets) {
    SceneObject& o = parent.spawnChild(name);
    RectTransform& r = o.add<RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    // offsets: left, bottom, right, top in canvas units from the anchors
    r.pivot = vec2(0.5f);
    // Size is relative to the anchor span. The square's offsets {24, 184, -24, -24} give a size
    // delta of {-48, -208} and, with the centred pivot, a position of {0, 80}.
    r.sizeDelta = vec2(offsets.z - offsets.x, offsets.w - offsets.y);
    r.anchoredPosition = vec2(offsets.x + offsets.z, offsets.y + offsets.w) * 0.5f;
    return o;
}

SceneObject& knob(SceneObject& parent, const char* name, float size) {
    SceneObject& o = parent.spawnChild(name);
    RectTransform& r = o.add<RectTransform>();
    r.sizeDelta = vec2(size);
    Image& ring = o.add<Image>();
    ring.color = vec4(1.f);
    ring.cornerRadius = size * 0.5f;
    ring.shadow = true;
    // Presses pass through the knob to the card behind, so the picker itself receives them.
    ring.raycastTarget = false;
    return o;
}
// The knob's middle, inset by `ring`, which shows a colour.
Image& knobFill(SceneObject& knob, float ring) {
    SceneObject& fill = knob.spawnChild("Fill");
    fill.add<RectTransform>().stretch(vec4(ring));
    Image& img = fill.add<Image>();
    // Keeps the fill round: a 44 knob with a 6 ring leaves a 32 wide fill of radius 16.
    img.cornerRadius = knob.get<RectTransform>()->sizeDelta.x * 0.5f - ring;
    img.raycastTarget = false;
    return img;
}
} // namespace

SceneObject& colorPicker(SceneObject& parent, std::string name, vec4 start, vec2 size) {
    SceneObject& o = parent.spawnChild(std::move(name));
    o.add<RectTransform>().place(vec2(0.5f), vec2(0.f), size);
    Image& card = o.add<Image>(); // catches presses over the whole picker, and is its card
    card.color = palette::kCard;
    card.cornerRadius = metrics::kPanelRadius;
    card.shadow = true;
    ColorPicker& picker = o.add<ColorPicker>();

    // Stacked from the bottom, the swatch spans 24 to 96, the bar 116 to 164, and the square
    // starts at 184 and takes the remaining height.
    const float pad = 24.f, bar = 48.f, swatch = 72.f, gap = 20.f;
    SceneObject& sq =
        part(o, "Square", vec2(0.f), vec2(1.f), {pad, pad + swatch + gap + bar + gap, -pad, -pad});
    Image& sqi = sq.add<Image>();
    sqi.cornerRadius = 12.f;
    sqi.raycastTarget = false;
    SceneObject& hue =
        part(o, "Hue", vec2(0.f), vec2(1.f, 0.f), {pad, pad + swatch + gap, -pad, pad + swatch + gap + bar});
    Image& huei = hue.add<Image>();
    huei.texture = hueTexels();
    // Insets by half a texel of the 192 wide strip, so sampling runs from the first texel's centre
    // to the last one's.
    huei.uvRect = {0.5f / 192.f, 0.f, 1.f - 0.5f / 192.f, 1.f};
    huei.cornerRadius = bar * 0.5f;
    huei.raycastTarget = false;
    SceneObject& sw = part(o, "Preview", vec2(0.f), vec2(1.f, 0.f), {pad, pad, -pad, pad + swatch});
    Image& swi = sw.add<Image>();
    swi.cornerRadius = 18.f;
    swi.raycastTarget = false;

    picker.square = *sq.get<RectTransform>();
    picker.hueBar = *hue.get<RectTransform>();
    picker.squareImage = sqi;
    picker.preview = swi;
    SceneObject& sqKnob = knob(sq, "Knob", 44.f);
    picker.squareKnob = *sqKnob.get<RectTransform>();
    picker.squareKnobFill = knobFill(sqKnob, 6.f);
    SceneObject& hueKnob = knob(hue, "Knob", 56.f);
    picker.hueKnob = *hueKnob.get<RectTransform>();
    picker.hueKnobFill = knobFill(hueKnob, 8.f);
    picker.targetGraphic = swi;
    picker.pressedColor = vec4(1.f);
    // Must follow the bindings above, since refresh() skips parts that are not bound yet; building
    // the picker raises no event.
    picker.setColor(start, false);
    return o;
}

} // namespace ui

} // namespace zen
