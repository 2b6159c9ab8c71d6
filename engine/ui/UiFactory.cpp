/*
 * Builds ready-made UI widgets as small trees of scene objects. Sized widgets start from one
 * helper that spawns a child with a centred rect; graphics, controls and inner children are then
 * added on top, and the root object is returned. The overloads taking a Place run the plain
 * builder first and then overwrite its rect through place(). Controls reach their moving or tinted
 * parts through references, so those parts must exist and be linked before an initial value is
 * applied. Initial values are set without notifying.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace zen::ui {

namespace {
// Adds the rect straight away, so a later place() finds and overwrites it instead of adding a
// second one.
SceneObject& child(SceneObject& parent, std::string name, vec2 size) {
    SceneObject& o = parent.spawnChild(std::move(name));
    o.add<RectTransform>().place(vec2(0.5f), vec2(0.f), size);
    return o;
}
// Pressed and disabled looks as tints of an accent colour.
void accentTints(Selectable& s) {
    s.normalColor = vec4(1.f);
    s.pressedColor = vec4(0.86f, 0.87f, 0.9f, 1.f); // #5B7CFA pressed reads about #4F6BD8
    s.disabledColor = vec4(0.8f, 0.8f, 0.82f, 0.55f);
}
} // namespace

SceneObject& canvas(Scene& scene, std::string name, int sortOrder) {
    SceneObject& o = scene.spawn(std::move(name));
    // Only the sort order is set here; the reference resolution comes from Canvas's own defaults.
    o.add<Canvas>().sortOrder = sortOrder;
    o.add<RectTransform>().stretch();
    return o;
}

SceneObject& background(SceneObject& parent, vec4 top, vec4 bottom) {
    SceneObject& o = parent.spawnChild("Background");
    o.add<RectTransform>().stretch();
    Image& img = o.add<Image>();
    img.gradient = true;
    // The base colour belongs to the bottom and colorTop to the top, the same pairing
    // UiPainter::colorAt mixes from the lowest y upwards.
    img.color = bottom;
    img.colorTop = top;
    // The backdrop covers its whole parent, so it must not catch presses.
    img.raycastTarget = false;
    return o;
}

SceneObject& panel(SceneObject& parent, std::string name, vec2 size, vec4 color) {
    SceneObject& o = child(parent, std::move(name), size);
    o.add<Panel>().color = color;
    return o;
}

SceneObject& label(SceneObject& parent, std::string name, std::string text, float size, vec4 color) {
    // The box is a fixed 400 wide and its height follows the font: size 30 gives 48. Longer text
    // needs a new size from the caller.
    SceneObject& o = child(parent, std::move(name), vec2(400.f, size * 1.6f));
    Label& l = o.add<Label>();
    l.text = std::move(text);
    l.fontSize = size;
    l.color = color;
    return o;
}

SceneObject& button(SceneObject& parent, std::string name, std::string text, vec2 size, vec4 color) {
    SceneObject& o = child(parent, std::move(name), size);
    Image& img = o.add<Image>();
    img.color = color;
    img.cornerRadius = metrics::kButtonRadius;
    img.shadow = true;
    // No target graphic is set, so the tints fall on the Image of this same object.
    accentTints(o.add<Button>());
    SceneObject& l = o.spawnChild("Label");
    // Stretched rather than sized, so the label follows the button when place() resizes it. A 320
    // x 96 button leaves 288 x 80 for the text.
    l.add<RectTransform>().stretch(vec4(16.f, 8.f, 16.f, 8.f));
    Label& lab = l.add<Label>();
    lab.text = std::move(text);
    lab.fontSize = type::kButton;
    lab.face = FontFace::Bold;
    lab.color = palette::kTextOnAccent;
    lab.wrap = false;
    // With wrapping off, a long caption is fitted by shrinking the font, between kMinimum and
    // kButton.
    lab.bestFit = true;
    lab.minSize = type::kMinimum;
    lab.maxSize = type::kButton;
    return o;
}

SceneObject& place(SceneObject& widget, const Place& at) {
    RectTransform* rect = widget.get<RectTransform>();
    RectTransform& r = rect ? *rect : widget.add<RectTransform>();
    r.place(at.anchor, at.position, at.size);
    // Must come after r.place(), which makes the pivot follow the anchor and would overwrite an
    // earlier value.
    if (at.pivot)
        r.pivot = *at.pivot;
    return widget;
}

SceneObject& panel(SceneObject& parent, std::string name, const Place& at, vec4 color) {
    return place(panel(parent, std::move(name), at.size, color), at);
}

SceneObject& label(SceneObject& parent, std::string name, const Place& at, std::string text, float size,
                   vec4 color) {
    // The default 400-wide box built first is replaced by at.size.
    return place(label(parent, std::move(name), std::move(text), size, color), at);
}

SceneObject& button(SceneObject& parent, std::string name, const Place& at, std::string text, vec4 color) {
    return place(button(parent, std::move(name), std::move(text), at.size, color), at);
}

SceneObject& toggle(SceneObject& parent, std::string name, bool on, vec2 size) {
    SceneObject& o = child(parent, std::move(name), size);
    Image& box = o.add<Image>();
    box.color = vec4(1.f);
    box.cornerRadius = 16.f;
    box.shadow = true;
    Toggle& t = o.add<Toggle>();
    accentTints(t);
    // Both states tint the box white, so only the check mark tells on from off.
    t.offColor = vec4(1.f);
    t.onColor = vec4(1.f);
    SceneObject& mark = o.spawnChild("Checkmark");
    mark.add<RectTransform>().stretch(vec4(8.f));
    Image& fill = mark.add<Image>();
    fill.color = palette::kPrimary;
    fill.cornerRadius = 11.f;
    fill.raycastTarget = false;
    // A child of the mark, so it appears and disappears together with the coloured square.
    SceneObject& tick = mark.spawnChild("Tick");
    tick.add<RectTransform>().stretch();
    Label& l = tick.add<Label>();
    l.text = "\xE2\x9C\x93"; // U+2713 check mark
    l.face = FontFace::Bold;
    l.fontSize = size.y * 0.55f;
    l.color = palette::kTextOnAccent;
    l.wrap = false;
    // Linked before the state is set, because the toggle shows and hides the mark through this
    // reference.
    t.checkmark = mark;
    t.setIsOn(on, false);
    return o;
}

SceneObject& slider(SceneObject& parent, std::string name, float minValue, float maxValue, float value,
                    vec2 size) {
    SceneObject& o = child(parent, std::move(name), size);
    Image& hit = o.add<Image>(); // invisible, catches presses over the whole height
    hit.color = vec4(0.f);
    Slider& s = o.add<Slider>();
    // The range goes in before setValue() below, which clamps: with the default maximum of 1, a
    // value of 5 in a 0..10 slider would end up as 1.
    s.minValue = minValue;
    s.maxValue = maxValue;

    SceneObject& track = o.spawnChild("Track");
    RectTransform& tr = track.add<RectTransform>();
    // Anchored across the full width at mid-height, so the track stays 12 thick however tall the
    // press area is.
    tr.anchorMin = vec2(0.f, 0.5f);
    tr.anchorMax = vec2(1.f, 0.5f);
    tr.sizeDelta = vec2(0.f, 12.f);
    Image& ti = track.add<Image>();
    ti.color = palette::kTrack;
    ti.cornerRadius = 6.f;
    ti.raycastTarget = false;

    SceneObject& fill = track.spawnChild("Fill");
    RectTransform& fr = fill.add<RectTransform>();
    fr.stretch();
    Image& fi = fill.add<Image>();
    fi.color = palette::kPrimary;
    fi.cornerRadius = 6.f;
    fi.raycastTarget = false;

    // A child of the slider rather than the track, and spawned after it, so it is drawn over the
    // track and fill.
    SceneObject& handle = o.spawnChild("Handle");
    RectTransform& hr = handle.add<RectTransform>();
    hr.anchorMin = hr.anchorMax = vec2(0.f, 0.5f);
    hr.sizeDelta = vec2(44.f);
    Image& hi = handle.add<Image>();
    hi.color = vec4(1.f);
    hi.cornerRadius = 22.f;
    hi.shadow = true;
    hi.raycastTarget = false;

    s.fillRect = fr;
    s.handleRect = hr;
    // Without this the tints would go to the invisible Image on the slider itself, and a press
    // would show nothing.
    s.targetGraphic = hi;
    s.pressedColor = vec4(0.92f, 0.93f, 0.97f, 1.f);
    s.setValue(value, false);
    return o;
}

SceneObject& scrollView(SceneObject& parent, std::string name, vec2 size, float contentHeight) {
    SceneObject& o = child(parent, std::move(name), size);
    Image& bg = o.add<Image>();
    bg.color = vec4(1.f, 1.f, 1.f, 0.f); // catches drags between the items
    ScrollView& sv = o.add<ScrollView>();

    SceneObject& content = o.spawnChild("Content");
    RectTransform& cr = content.add<RectTransform>();
    // Anchor and pivot both sit on the top edge, so position zero shows the start of the content
    // and a change of height grows it downwards. A 2000-tall content in an 800-tall view leaves
    // 1200 to scroll.
    cr.anchorMin = vec2(0.f, 1.f);
    cr.anchorMax = vec2(1.f, 1.f);
    cr.pivot = vec2(0.5f, 1.f);
    cr.sizeDelta = vec2(0.f, contentHeight);
    sv.content = cr;

    // A sibling of the content, so it stays put while the content moves, and is drawn over it.
    SceneObject& bar = o.spawnChild("Scrollbar");
    RectTransform& br = bar.add<RectTransform>();
    br.anchorMin = vec2(1.f, 0.f);
    br.anchorMax = vec2(1.f, 1.f);
    br.pivot = vec2(1.f, 0.5f);
    // Shorter than the view by 16, which leaves 8 free at each end; the offset below keeps it 4 in
    // from the right edge.
    br.sizeDelta = vec2(12.f, -16.f);
    br.anchoredPosition = vec2(-4.f, 0.f);
    Image& track = bar.add<Image>();
    track.color = vec4(0.f, 0.f, 0.f, 0.04f);
    track.cornerRadius = 6.f;
    ScrollBar& sb = bar.add<ScrollBar>();
    sb.normalColor = vec4(1.f);
    SceneObject& handle = bar.spawnChild("Handle");
    RectTransform& hr = handle.add<RectTransform>().stretch();
    Image& hi = handle.add<Image>();
    hi.color = vec4(palette::kTextSecondary.r, palette::kTextSecondary.g, palette::kTextSecondary.b, 0.45f);
    hi.cornerRadius = 6.f;
    hi.raycastTarget = false;
    sb.handleRect = hr;
    // The handle takes the tints; left empty, the target would be the track Image on the bar's own
    // object.
    sb.targetGraphic = hi;
    // 1 is the top, since normalized positions count from the bottom; this matches where the
    // content starts.
    sb.setValue(1.f, false);
    sv.verticalScrollbar = sb;
    return o;
}

SceneObject& inputField(SceneObject& parent, std::string name, std::string placeholderText, vec2 size) {
    SceneObject& o = child(parent, std::move(name), size);
    Image& bg = o.add<Image>();
    bg.color = vec4(1.f);
    bg.cornerRadius = metrics::kButtonRadius;
    bg.shadow = true;
    InputField& f = o.add<InputField>();
    f.pressedColor = vec4(0.97f, 0.97f, 0.99f, 1.f);

    // Makes both labels with the same insets, font size and alignment, so typed text lines up
    // exactly with the placeholder it replaces.
    auto text = [&](const char* n, vec4 color) -> Label& {
        SceneObject& t = o.spawnChild(n);
        t.add<RectTransform>().stretch(vec4(metrics::kPadding, 8.f, metrics::kPadding, 8.f));
        Label& l = t.add<Label>();
        l.fontSize = type::kBody;
        l.color = color;
        l.alignment = HAlign::Left;
        l.wrap = false;
        return l;
    };
    Label& ph = text("Placeholder", palette::kTextSecondary);
    ph.text = std::move(placeholderText);
    Label& tx = text("Text", palette::kText);
    f.placeholder = ph;
    f.textComponent = tx;
    return o;
}

} // namespace zen::ui
