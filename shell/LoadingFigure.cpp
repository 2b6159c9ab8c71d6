/*
 * Draws a chain of four bones as round joints and dots, posed afresh from the clock on each paint.
 * play() resets the clock, animate() advances it and paint() turns it into a phase; no bone angles
 * are stored between frames.
 */
#include "shell/LoadingFigure.h"

#include "engine/core/Log.h"
#include "engine/ui/UiStyle.h"

#include <cmath>
#include <numbers>

namespace shell {

namespace {
constexpr float kCycle = 1.6f; // seconds of one loop
} // namespace

bool LoadingFigure::play(int track, const std::string& name, bool loop) {
    // A refused request changes nothing, so an animation already running goes on.
    if (track != 0 || name != "animation") {
        ZEN_LOG_WARN("loading", "no animation '%s' on track %d (expected 'animation' on track 0)",
                     name.c_str(), track);
        return false;
    }
    playing_ = true;
    loop_ = loop;
    time_ = 0.f;
    return true;
}

void LoadingFigure::animate(float dt) {
    if (!playing_)
        return;
    time_ += dt;
    // A looping clock simply keeps growing and paint() wraps it. A single run stops at exactly
    // 1.6, which wraps to phase 0, so the figure rests in its starting pose.
    if (time_ >= kCycle && !loop_) {
        time_ = kCycle;
        playing_ = false;
    }
}

void LoadingFigure::paint(zen::UiPainter& painter, const zen::UiNode& node) {
    // Forward kinematics: each bone's angle swings a little later than its parent's, so the chain
    // curls like a wave; joints and dots along the bones draw it.
    const float phase = std::fmod(time_, kCycle) / kCycle * 2.f * std::numbers::pi_v<float>;
    const float len = boneLength * node.scale;
    // Starts half the straight length left of centre: 4 bones of 46 units put the first joint 92
    // units to the left.
    zen::vec2 at(node.screen.center().x - len * kBones * 0.5f, node.screen.center().y);
    float angle = 0.f;
    const zen::vec4 tints[kBones + 1] = {zen::ui::palette::kPink, zen::ui::palette::kApricot,
                                         zen::ui::palette::kButter, zen::ui::palette::kMint,
                                         zen::ui::palette::kSky};
    // Four bones have five joints, so the last pass draws its joint and stops. Radii shrink from
    // 14 to 8.
    for (int b = 0; b <= kBones; ++b) {
        const float r = (14.f - b * 1.5f) * node.scale;
        zen::ShapeStyle joint;
        joint.color = tints[b] * drawnColor();
        joint.radius = r;
        painter.shape({at - zen::vec2(r), at + zen::vec2(r)}, joint);
        if (b == kBones)
            break;
        // The angle accumulates, so each bone inherits the bend of those before it.
        angle += 0.55f * std::sin(phase - b * 0.9f);
        const zen::vec2 dir(std::cos(angle), std::sin(angle));
        // Three dots at a quarter, half and three quarters of the bone, leaving the ends to the
        // joints.
        for (int d = 1; d < 4; ++d) {
            const zen::vec2 p = at + dir * (len * d / 4.f);
            const float dr = 4.f * node.scale;
            zen::ShapeStyle dot;
            dot.color = zen::vec4(zen::vec3(tints[b]) * 0.8f, 0.9f) * drawnColor();
            dot.radius = dr;
            painter.shape({p - zen::vec2(dr), p + zen::vec2(dr)}, dot);
        }
        at += dir * len;
    }
}

void LoadingFigure::inspect(zen::Inspector& out) const {
    out.field("playing", playing_);
    out.field("time", time_);
}

} // namespace shell
