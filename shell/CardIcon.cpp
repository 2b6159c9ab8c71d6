/*
 * Chooses a motif from a card's title and draws it from circles and rounded rectangles. motifFor
 * does the choosing; paint fits a 100-unit square into the node, derives dark and light tones from
 * the accent and draws the motif through Pen, which turns units into pixels. Shapes are laid down
 * back to front, so the order of the calls within a motif is part of the picture.
 */
#include "shell/CardIcon.h"

#include "engine/ui/UiStyle.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace shell {

using zen::vec2;
using zen::vec3;
using zen::vec4;

// The first group with a match wins, so order matters: "Balloon" also contains "ball" and must be
// tested before the Ball group. The matches are plain substrings, so a short word such as "pen" is
// found inside longer ones too, as in "Open".
IconMotif CardIcon::motifFor(std::string_view title, int buildIndex) {
    std::string t(title);
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto has = [&t](const char* w) { return t.find(w) != std::string::npos; };
    if (has("pop it") || has("bubble") || has("popcorn"))
        return IconMotif::Bubbles;
    if (has("spinner") || has("fan") || has("dial") || has("flower") || has("telephone"))
        return IconMotif::Spinner;
    if (has("balloon") || has("soft") || has("squish"))
        return IconMotif::Balloon;
    if (has("maze"))
        return IconMotif::Maze;
    if (has("cube") || has("break") || has("wall") || has("smash"))
        return IconMotif::Cube;
    if (has("dice") || has("memory"))
        return IconMotif::Dice;
    if (has("piano") || has("xylo") || has("drum") || has("flute") || has("keyboard") || has("lights"))
        return IconMotif::Keys;
    if (has("knife") || has("carv") || has("cutting") || has("slicer") || has("trimmer") || has("sharpen") ||
        has("screw") || has("pen") || has("desk"))
        return IconMotif::Blade;
    if (has("ball") || has("bowling") || has("throw") || has("bottle") || has("magnet") || has("stone"))
        return IconMotif::Ball;
    // Titles without a keyword are spread by build index: 6 % 4 = 2 gives Stack, which no keyword
    // leads to. The cast makes a negative index large and positive, so the remainder stays in
    // range.
    constexpr IconMotif kAny[] = {IconMotif::Bubbles, IconMotif::Spinner, IconMotif::Stack, IconMotif::Ball};
    return kAny[static_cast<size_t>(buildIndex) % std::size(kAny)];
}

namespace {

struct Pen {
    zen::UiPainter& painter;
    vec2 centre;
    float unit; // pixels per icon unit (the icon is 100 units across)
    vec4 mul;

    // A square whose corner radius is half its side comes out as a circle. At 2 pixels per unit, r
    // = 10 gives a 40 pixel square with radius 20.
    void circle(vec2 c, float r, vec4 color) const {
        zen::ShapeStyle s;
        s.color = color * mul;
        s.radius = r * unit;
        const vec2 p = centre + c * unit;
        painter.shape({p - vec2(r * unit), p + vec2(r * unit)}, s);
    }
    void rect(vec2 c, vec2 size, float radius, vec4 color) const {
        zen::ShapeStyle s;
        s.color = color * mul;
        s.radius = radius * unit;
        const vec2 p = centre + c * unit;
        painter.shape({p - size * 0.5f * unit, p + size * 0.5f * unit}, s);
    }
};

vec4 darken(vec4 c, float f) {
    return vec4(vec3(c) * f, c.a);
}
// Moves each colour channel the fraction f of its way to white: 0.5 with f = 0.45 becomes 0.725.
// Alpha is kept.
vec4 lighten(vec4 c, float f) {
    return vec4(glm::mix(vec3(c), vec3(1.f), f), c.a);
}

} // namespace

void CardIcon::paint(zen::UiPainter& painter, const zen::UiNode& node) {
    const float side = std::min(node.screen.size().x, node.screen.size().y);
    vec4 mul = drawnColor();
    vec4 a = accent;
    if (muted) {
        // Weighs the channels into one brightness and moves it halfway to 0.85, so pure red
        // becomes a grey of 0.575. This comes before the tones are derived, so dark and light turn
        // grey as well.
        const float g = 0.3f * a.r + 0.59f * a.g + 0.11f * a.b;
        a = vec4(vec3(glm::mix(g, 0.85f, 0.5f)), a.a);
    }
    const Pen pen{painter, node.screen.center(), side / 100.f, mul};
    const vec4 white(1.f), dark = darken(a, 0.72f), light = lighten(a, 0.45f);
    switch (motif) {
    case IconMotif::Bubbles:
        pen.rect({0, 0}, {84, 84}, 22, a);
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x) {
                pen.circle({x * 25.f, y * 25.f - 1.5f}, 10.5f, dark);
                pen.circle({x * 25.f, y * 25.f}, 10.f, light);
                pen.circle({x * 25.f - 3.f, y * 25.f + 3.f}, 3.f, lighten(a, 0.85f));
            }
        break;
    case IconMotif::Spinner:
        for (int k = 0; k < 3; ++k) {
            // The lobes stand at 90, 210 and 330 degrees.
            const float ang = std::numbers::pi_v<float> * (0.5f + k * 2.f / 3.f);
            const vec2 p(std::cos(ang) * 28.f, std::sin(ang) * 28.f);
            // The bars are not rotated: each is an upright box from hub to lobe with a margin of
            // 11 around it, so the top one is 22 by 50.
            pen.rect(p * 0.5f, {std::abs(p.x) + 22.f, std::abs(p.y) + 22.f}, 11, a);
            pen.circle(p, 19.f, a);
            pen.circle(p, 9.f, light);
        }
        pen.circle({0, 0}, 17.f, dark);
        pen.circle({0, 0}, 8.f, white);
        break;
    case IconMotif::Balloon:
        pen.rect({0, -34}, {3, 26}, 1.5f, darken(a, 0.6f));
        pen.rect({0, -20}, {12, 8}, 3, dark);
        pen.rect({0, 6}, {60, 58}, 29, a);
        pen.circle({0, 14}, 30.f, a);
        pen.circle({-12, 22}, 8.f, lighten(a, 0.7f));
        break;
    case IconMotif::Maze:
        pen.rect({0, 0}, {86, 86}, 16, dark);
        pen.rect({0, 0}, {72, 72}, 10, light);
        pen.rect({-12, 12}, {48, 8}, 4, dark);
        pen.rect({12, -12}, {48, 8}, 4, dark);
        pen.rect({-24, -20}, {8, 32}, 4, dark);
        pen.rect({24, 20}, {8, 32}, 4, dark);
        pen.circle({-24, 26}, 7.f,
                   zen::ui::palette::kCoral * (muted ? vec4(0.8f, 0.8f, 0.8f, 1.f) : vec4(1.f)));
        break;
    case IconMotif::Cube: {
        // The + 3 in the index keeps the remainder from going negative, as x + y runs from -2 to
        // 2: (-1, -1) gives 1, light, and (1, 1) gives 5 % 3 = 2, dark.
        const std::array<vec4, 3> faces{a, light, dark};
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
                pen.rect({x * 26.f, y * 26.f}, {23, 23}, 6, faces[static_cast<size_t>((x + y + 3) % 3)]);
        break;
    }
    case IconMotif::Dice:
        pen.rect({2, -3}, {76, 76}, 18, dark);
        pen.rect({0, 0}, {76, 76}, 18, white);
        for (vec2 p : {vec2(-20, 20), vec2(0, 0), vec2(20, -20), vec2(20, 20), vec2(-20, -20)})
            pen.circle(p, 7.f, a);
        break;
    case IconMotif::Keys:
        pen.rect({0, 0}, {88, 70}, 12, dark);
        for (int k = 0; k < 5; ++k)
            pen.rect({-32.f + k * 16.f, -4}, {13, 56}, 4, white);
        // Leaving out 2 makes the gap seen on a piano: the black keys sit at -24, -8 and 24, with
        // none at 8.
        for (int k : {0, 1, 3})
            pen.rect({-24.f + k * 16.f, 10}, {9, 30}, 3, darken(a, 0.45f));
        break;
    case IconMotif::Blade:
        pen.rect({-14, 0}, {60, 20}, 10, zen::vec4(0.86f, 0.88f, 0.93f, 1.f));
        pen.rect({-14, 6}, {60, 6}, 3, white);
        pen.rect({28, 0}, {34, 24}, 10, a);
        pen.rect({28, 0}, {26, 6}, 3, dark);
        break;
    case IconMotif::Ball:
        pen.rect({0, -36}, {60, 8}, 4, vec4(0.f, 0.f, 0.f, 0.12f));
        pen.circle({0, 4}, 34.f, a);
        // The smaller accent disc drawn next covers most of this one and leaves a light crescent
        // on the side it is shifted to.
        pen.circle({-6, -2}, 30.f, light);
        pen.circle({0, 4}, 26.f, a);
        pen.circle({-12, 18}, 8.f, lighten(a, 0.8f));
        break;
    case IconMotif::Stack:
        pen.rect({0, -26}, {80, 22}, 11, dark);
        pen.rect({0, 0}, {64, 22}, 11, a);
        pen.rect({0, 26}, {48, 22}, 11, light);
        break;
    }
}

void CardIcon::inspect(zen::Inspector& out) const {
    out.field("motif", static_cast<int>(motif));
    out.field("muted", muted);
}

} // namespace shell
