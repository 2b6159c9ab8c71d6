// LoadingFigure: a small 2D skeleton drawn with round joints, whose bones swing through named
// looping animations; the loading screen plays "animation" on track 0.
#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace shell {

class LoadingFigure : public zen::Graphic, public zen::UiAnimated {
public:
    [[nodiscard]] zen::UiAnimated* asAnimated() override { return this; }
    static constexpr int kBones = 4;
    float boneLength = 46.f; // canvas units
    zen::vec4 jointColor{1.f};

    // Only "animation" exists; another name is logged and leaves the figure still.
    bool play(int track, const std::string& name, bool loop);
    [[nodiscard]] bool playing() const { return playing_; }
    [[nodiscard]] float time() const { return time_; }

    void animate(float dt) override;
    void paint(zen::UiPainter& painter, const zen::UiNode& node) override;
    void inspect(zen::Inspector& out) const override;

private:
    bool playing_ = false, loop_ = true;
    float time_ = 0.f;
};

} // namespace shell
