// LevelDetailsText: the play scene's elapsed-time label, "m : s . mmm".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace zen {
class Label;
}

namespace games::maze {

// Minutes, seconds and milliseconds of an elapsed time: "1 : 5 . 042".
[[nodiscard]] std::string elapsedText(double seconds);

class LevelDetailsText : public zen::Behaviour {
public:
    zen::Ref<zen::Label> levelDetailsText;
    void onStart() override;
    void onUpdate() override;
};

} // namespace games::maze
