// BannerSafeArea: a container stretched over its canvas but for the bottom banner's strip (and a
// margin), so a layout hung in it keeps every control above the banner in either orientation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Canvas;
}

namespace games::maze {

class BannerSafeArea : public zen::Behaviour {
public:
    zen::Ref<zen::Canvas> canvas; // the canvas whose units the inset is measured in

    void onCreate() override { fit(); }
    void onLateUpdate() override { fit(); }

private:
    void fit();
};

} // namespace games::maze
