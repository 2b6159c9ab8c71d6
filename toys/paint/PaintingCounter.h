// PaintingCounter: the frame painting's progress. The canvas is divided into cells; the held
// pointer counts each cell it passes once and fills the bar, and at 96 % the picture is celebrated
// for 3 s before the scene reloads. The chosen frame and the play time outlive the reload.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/paint/PaintSurface.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "shell/UIHandler.h"

#include <cstdint>
#include <vector>

namespace zen {
class Camera;
}

namespace toys::paint {

class PaintingCounter : public zen::Behaviour {
public:
    static constexpr float kCelebrateAt = 0.96f;
    static constexpr float kCelebrationSeconds = 3.f;
    static inline int32_t FrameNo = 0;

    zen::Ref<zen::Camera> cam;
    uint32_t mask = zen::kAllLayers;
    int32_t NoOfPopIts = 0;
    zen::Ref<zen::Label> TextCounter;
    zen::Ref<zen::AudioSource> SquezSound;
    zen::Ref<zen::SceneObject> Celebrations;
    std::vector<zen::Ref<zen::SceneObject>> Pops;
    zen::Ref<zen::PaintSurface> p3d;
    zen::Ref<zen::Slider> FillBar;
    float FillAmount = 0.f;
    std::vector<zen::Ref<zen::SceneObject>> Frame;
    std::vector<zen::Ref<zen::Button>> buttons;
    float timer = 0.f;
    bool isTimerRunning = true, interactable = true;
    zen::Ref<shell::UIHandler> uih;
    std::vector<zen::Ref<zen::Button>> Btns;

    void ResetCount(int f);
    void ActivePaint(zen::SceneObject& target);
    void Popss();
    void ResetCounter(int count) { NoOfPopIts = count; }
    void Timeer() { timer = 0.f; }

    [[nodiscard]] bool celebrating() const { return celebrating_; }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    int written_ = 0; // the carried-over time as this toy last wrote it
    void countCellsAlong(zen::vec2 from, zen::vec2 to);
    bool countCell(zen::vec2 screen);
    zen::Routine celebrate();
    zen::Routine reloadSoon();

    bool celebrating_ = false;
    bool restShown_ = false;
    bool wasHeld_ = false;
    zen::vec2 lastPointer_{0.f};
};

} // namespace toys::paint
