// BoardFraming: places the camera of a fixed board (the boards scenes) so the whole board, walls
// included, sits between the bottom banner's strip and the bar of buttons at the top, centred, as
// large as that band allows. It refits whenever the screen changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace zen {
class RectTransform;
}

namespace games::maze {

class BoardFraming : public zen::Behaviour {
public:
    zen::vec3 boardMin{0.f}, boardMax{0.f}; // the board's box, floor to wall tops
    float pitch = 65.f;                     // degrees the camera looks down
    float fieldOfView = 40.f;
    zen::Ref<zen::RectTransform> topBar; // the buttons the board stays under; none: the top 8 %
    float sideMargin = 0.04f;            // viewport part left free at each side

    void onCreate() override { fit(); }
    void onLateUpdate() override;
    // The viewport band the board must fit: bottom and top.
    [[nodiscard]] zen::vec2 band() const;
    void fit();

private:
    zen::vec2 fittedScreen_{0.f}, fittedBand_{0.f};
};

} // namespace games::maze
