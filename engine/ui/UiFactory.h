// Ready-made widgets with the app's look, for scene builders: each returns the new object. The
// overloads taking a Place put it where it goes in the same call, so its size is written once:
//     ui::button(card, "Reset", {.anchor = {1.f, 0.f}, .position = {-28.f, 24.f}, .size = {180.f, 88.f}},
//                "Reset");
// The others leave it centred for the caller to place (`.get<RectTransform>()->place(...)`).
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiStyle.h"

#include <optional>
#include <string>

namespace zen {
class Scene;
class SceneObject;
} // namespace zen

namespace zen::ui {

// A root with a Canvas (720 x 1280 reference, matching the width) and a full-screen rect.
SceneObject& canvas(Scene& scene, std::string name, int sortOrder = 0);

// Where a widget sits in its parent: anchored at one point (0..1 each way) with this offset and
// size; the pivot is the anchor unless given.
struct Place {
    vec2 anchor{0.5f};
    vec2 position{0.f};
    vec2 size{100.f};
    std::optional<vec2> pivot = std::nullopt;
};
// Applies `at` to the object's RectTransform (adding one if it has none); returns the object.
SceneObject& place(SceneObject& widget, const Place& at);

// A full-rect vertical gradient (top colour, bottom colour), drawn under everything after it.
SceneObject& background(SceneObject& parent, vec4 top = palette::kWarmTop,
                        vec4 bottom = palette::kWarmBottom);
// A white card: radius 24 and a soft shadow.
SceneObject& panel(SceneObject& parent, std::string name, vec2 size, vec4 color = palette::kCard);
SceneObject& label(SceneObject& parent, std::string name, std::string text, float size = type::kBody,
                   vec4 color = palette::kText);
// An accent button (radius 18, shadow) with a centred white label in the child "Label".
SceneObject& button(SceneObject& parent, std::string name, std::string text, vec2 size = {320.f, 96.f},
                    vec4 color = palette::kPrimary);
// The same widgets, placed.
SceneObject& panel(SceneObject& parent, std::string name, const Place& at, vec4 color = palette::kCard);
SceneObject& label(SceneObject& parent, std::string name, const Place& at, std::string text,
                   float size = type::kBody, vec4 color = palette::kText);
SceneObject& button(SceneObject& parent, std::string name, const Place& at, std::string text,
                    vec4 color = palette::kPrimary);
// A check box: rounded square with a check mark child "Checkmark".
SceneObject& toggle(SceneObject& parent, std::string name, bool on = false, vec2 size = {64.f, 64.f});
// A track with a fill and a round handle (children "Track/Fill" and "Handle").
SceneObject& slider(SceneObject& parent, std::string name, float minValue, float maxValue, float value,
                    vec2 size = {480.f, 64.f});
// A vertical scroll view: children "Content" (anchored to the top, `contentHeight` tall) and
// "Scrollbar" on the right edge.
SceneObject& scrollView(SceneObject& parent, std::string name, vec2 size, float contentHeight);
// A white rounded field with "Text" and "Placeholder" labels.
SceneObject& inputField(SceneObject& parent, std::string name, std::string placeholder,
                        vec2 size = {480.f, 96.f});

} // namespace zen::ui
