// Image: a tinted rounded rectangle, optionally textured, with an optional soft shadow and a fill
// amount (horizontal, vertical or radial). Panel is an Image with the card look.
#pragma once

#include "engine/ui/Graphic.h"

#include <memory>

namespace zen {

class Image : public Graphic {
public:
    float cornerRadius = 0.f; // canvas units
    std::shared_ptr<Texture2DData> texture;
    vec4 uvRect{0.f, 0.f, 1.f, 1.f};
    // A vertical gradient: `color` at the bottom, `colorTop` at the top.
    bool gradient = false;
    vec4 colorTop{1.f};
    bool shadow = false;

    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.f;
    int fillOrigin = 0; // see FillSpec
    bool fillClockwise = true;

    void paint(UiPainter& painter, const UiNode& node) override;
    void inspect(Inspector& out) const override;
};

class Panel : public Image {
public:
    Panel();
};

} // namespace zen
