// KeyLegends: the printed letters of the typing keyboard, screen labels kept over their keys.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

#include <utility>
#include <vector>

namespace toys::music {

class KeyLegends : public zen::Behaviour {
public:
    std::vector<std::pair<zen::Ref<zen::SceneObject>, zen::Ref<zen::RectTransform>>>
        legends; // key, its label

    void onLateUpdate() override;
};

} // namespace toys::music
