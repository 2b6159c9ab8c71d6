// The item buttons the music toys choose their instruments, models and colours with: a row of
// swatches under the toy, the chosen one sitting pressed in.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace toys::music {

// Every button pressable again, then `chosen` not, so the item in use cannot be chosen twice.
void pressOnlyOthers(const std::vector<zen::Ref<zen::Button>>& Btns, int chosen);

struct SwatchRow {
    std::string name;    // the row's object; its buttons are "<name>0", "<name>1", ...
    std::string caption; // shown above the row, if any
    zen::vec2 anchor{0.5f, 0.f};
    float x = 0.f, y = 300.f; // the panel's offset from its anchor (which is also its pivot)
    float size = 92.f;
    std::vector<zen::vec4> colours;
    std::vector<std::string> texts = {}; // one per button, or none
};
// The row's buttons in order, each with a Button and a rounded colour swatch.
std::vector<zen::SceneObject*> swatchRow(zen::SceneObject& canvas, const SwatchRow& row);

} // namespace toys::music
