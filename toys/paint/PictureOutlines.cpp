/*
 * Draws one of four fixed pictures on a paint canvas as brush strokes. The picture functions build
 * their shapes from curve, circle and polyline, and each call to those begins, extends and ends
 * one whole stroke before the next starts. Coordinates are canvas uv, laid out as if v grows
 * upwards: the house's roof has larger v than its walls. Nothing here clears the canvas, so the
 * lines land on whatever it already holds.
 */
#include "toys/paint/PictureOutlines.h"

#include "engine/core/Math.h"
#include "engine/paint/PaintCanvas.h"
#include "engine/ui/UiStyle.h"

#include <cmath>
#include <functional>

namespace toys::paint {

using namespace zen;

namespace {

const Brush kLine{.color = ui::hex(0x9C8E99), .radius = 3.2f, .hardness = 0.8f, .spacing = 0.3f};

// A closed or open curve given by f(t), t from 0 to 1, in canvas uv.
void curve(PaintCanvas& canvas, const std::function<vec2(float)>& f, int samples = 160) {
    canvas.beginStroke(f(0.f), kLine);
    // Runs up to and including samples, so the last point is exactly f(1); a closed curve meets
    // its start only because of that.
    for (int i = 1; i <= samples; ++i)
        canvas.strokeTo(f(static_cast<float>(i) / static_cast<float>(samples)), kLine);
    canvas.endStroke();
}

// The radius is given per axis. Callers pass a v radius about 0.89 of the u radius (0.1 and
// 0.089), which looks round on a canvas about 1.12 times as tall as it is wide.
void circle(PaintCanvas& canvas, vec2 centre, vec2 radius) {
    curve(canvas, [=](float t) {
        const float a = 2.f * kPi * t;
        return centre + radius * vec2(std::cos(a), std::sin(a));
    });
}

// Needs at least one point, since the first is read before the loop. The shape is not closed
// automatically: repeat the first point at the end to close it.
void polyline(PaintCanvas& canvas, std::initializer_list<vec2> points) {
    const vec2* p = points.begin();
    canvas.beginStroke(*p, kLine);
    for (++p; p != points.end(); ++p)
        canvas.strokeTo(*p, kLine);
    canvas.endStroke();
}

void flower(PaintCanvas& c) {
    const vec2 centre{0.5f, 0.6f};
    for (int k = 0; k < 6; ++k) {
        const float a = 2.f * kPi * static_cast<float>(k) / 6.f;
        // Petals sit 60 degrees apart. For k = 1 the centre is about (0.575, 0.716). Neighbouring
        // centres lie closer together than two petal radii, so the petals overlap.
        circle(c, centre + 0.15f * vec2(std::cos(a), std::sin(a) * 0.89f), {0.1f, 0.089f});
    }
    circle(c, centre, {0.075f, 0.067f});
    // The stem runs from v 0.47, inside the petals, down to 0.1, where it meets the ground line
    // drawn last.
    curve(c, [](float t) { return vec2(0.5f + 0.03f * std::sin(t * 3.f), 0.47f - 0.37f * t); });
    // An open half loop: it leaves the stem side at (0.56, 0.30), bulges to u 0.69 and returns at
    // (0.56, 0.24).
    curve(c, [](float t) {
        const float a = kPi * t;
        return vec2(0.56f + 0.13f * std::sin(a), 0.25f + 0.05f * std::cos(a) + 0.04f * t);
    });
    curve(c, [](float t) {
        const float a = kPi * t;
        return vec2(0.5f - 0.13f * std::sin(a), 0.18f + 0.05f * std::cos(a) + 0.04f * t);
    });
    polyline(c, {{0.1f, 0.1f}, {0.9f, 0.1f}});
}

void heart(PaintCanvas& c) {
    curve(c, [](float t) {
        const float a = 2.f * kPi * t;
        // The sine is negative over the left half; pow accepts that only because the exponent is a
        // whole number, and a fractional one would give NaN.
        const float x = 16.f * std::pow(std::sin(a), 3.f);
        const float y =
            13.f * std::cos(a) - 5.f * std::cos(2.f * a) - 2.f * std::cos(3.f * a) - std::cos(4.f * a);
        // At t = 0, y is 5, which puts the notch at v 0.645; at t = 0.5, y is -17, which puts the
        // tip at 0.227.
        return vec2(0.5f + x * 0.024f, 0.55f + y * 0.019f);
    });
    curve(c, [](float t) {
        const float a = 2.f * kPi * t;
        const float x = 16.f * std::pow(std::sin(a), 3.f);
        const float y =
            13.f * std::cos(a) - 5.f * std::cos(2.f * a) - 2.f * std::cos(3.f * a) - std::cos(4.f * a);
        return vec2(0.5f + x * 0.012f, 0.57f + y * 0.0095f);
    });
}

void star(PaintCanvas& c) {
    curve(
        c,
        [](float t) {
            // Recovers the corner number from t, rounding because t * 10 may fall just short of a
            // whole number. The remainder turns the last sample, 10, back into corner 0 and closes
            // the star. Even corners are tips and odd ones notches, so this relies on the sample
            // count of 10 passed below.
            const int k = static_cast<int>(std::round(t * 10.f)) % 10;
            const float a = kPi * 0.5f + 2.f * kPi * static_cast<float>(k) / 10.f;
            const float r = k % 2 ? 0.17f : 0.4f;
            return vec2(0.5f + r * std::cos(a), 0.52f + r * std::sin(a) * 0.89f);
        },
        10);
    circle(c, {0.5f, 0.52f}, {0.09f, 0.08f});
    for (int k = 0; k < 3; ++k)
        circle(c, {0.18f + 0.32f * static_cast<float>(k), 0.1f}, {0.035f, 0.031f});
}

void house(PaintCanvas& c) {
    polyline(c, {{0.22f, 0.15f}, {0.22f, 0.55f}, {0.78f, 0.55f}, {0.78f, 0.15f}, {0.22f, 0.15f}});
    polyline(c, {{0.15f, 0.55f}, {0.5f, 0.82f}, {0.85f, 0.55f}, {0.15f, 0.55f}});
    // Left open at the bottom, where the wall's lower edge at v 0.15 already closes the door.
    polyline(c, {{0.44f, 0.15f}, {0.44f, 0.36f}, {0.56f, 0.36f}, {0.56f, 0.15f}});
    polyline(c, {{0.28f, 0.4f}, {0.28f, 0.5f}, {0.38f, 0.5f}, {0.38f, 0.4f}, {0.28f, 0.4f}});
    polyline(c, {{0.62f, 0.4f}, {0.62f, 0.5f}, {0.72f, 0.5f}, {0.72f, 0.4f}, {0.62f, 0.4f}});
    circle(c, {0.82f, 0.88f}, {0.07f, 0.062f});
    polyline(c, {{0.05f, 0.15f}, {0.95f, 0.15f}});
}

} // namespace

void drawOutline(PaintCanvas& canvas, PictureKind kind) {
    // There is no default case: a value outside the four kinds draws nothing.
    switch (kind) {
    case PictureKind::Flower:
        flower(canvas);
        break;
    case PictureKind::Heart:
        heart(canvas);
        break;
    case PictureKind::Star:
        star(canvas);
        break;
    case PictureKind::House:
        house(canvas);
        break;
    }
}

} // namespace toys::paint
