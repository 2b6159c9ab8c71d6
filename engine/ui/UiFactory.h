// Ready-made widgets with the app's look, for scene builders: each returns the new object, whose
// RectTransform the caller places (`ui::button(card, "Play", "Play").get<RectTransform>()->place(...)`).
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiStyle.h"

#include <string>

namespace zen {
class Scene;
class SceneObject;
} // namespace zen

namespace zen::ui {

// A root with a Canvas (720 x 1280 reference, matching the width) and a full-screen rect.
SceneObject& canvas(Scene& scene, std::string name, int sortOrder = 0);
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
