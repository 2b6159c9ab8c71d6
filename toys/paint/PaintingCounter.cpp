/*
 * Turns dragging across the canvas into progress. While the pointer is held, onUpdate casts rays
 * at the cells under its path, and each hit switches that cell's collider off and moves FillBar on
 * by FillAmount. Once the bar reaches kCelebrateAt, the celebrate routine blocks input, waits and
 * reloads the scene; ResetCount reloads it too, with another frame chosen. The static FrameNo and
 * the shell's time counter carry the choice and the play time over to the next instance.
 */
#include "toys/paint/PaintingCounter.h"

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Haptics.h"
#include "shell/LoadSceneSplash.h"
#include "shell/PointerPick.h"
#include "shell/TimeCount.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace toys::paint {

using namespace zen;

namespace {
// Returns a reference, so reads and writes go straight to the shell's counter. It holds whole
// seconds; the fraction lives in timer.
int& carriedTime() {
    return shell::TimeCount::of(shell::TimedToy::PaintingCounter);
}
constexpr float kPickStep = 12.f; // pixels between rays along a drag, finer than any cell
} // namespace

void PaintingCounter::onCreate() {
    timer = static_cast<float>(carriedTime());
    // Matching written_ to the counter keeps the first onUpdate from taking the carried time for
    // an outside change.
    written_ = carriedTime();
}

void PaintingCounter::onStart() {
    Haptics::current().initialise();
    if (!cam)
        cam = Camera::main();
    if (p3d)
        p3d->reset();
    // FrameNo can be past the end: 7 with five frames shows index 4. With no frames the result is
    // 0, so the empty check below must stay.
    const int shown = std::clamp(FrameNo, 0, std::max(0, static_cast<int>(Frame.size()) - 1));
    if (!Frame.empty() && Frame[static_cast<size_t>(shown)])
        ActivePaint(*Frame[static_cast<size_t>(shown)]);
    restShown_ = true;
    if (FillBar)
        FillBar->setValue(0.f, false);
}

void PaintingCounter::ActivePaint(SceneObject& target) {
    for (const auto& f : Frame)
        if (f)
            f->setActive(false);
    target.setActive(true);
}

// Stores f unchecked, since onStart clamps it after the reload.
void PaintingCounter::ResetCount(int f) {
    for (const auto& cell : Pops)
        if (cell)
            if (Collider* c = cell->get<Collider>())
                c->setEnabled(true);
    NoOfPopIts = 0;
    if (FillBar)
        FillBar->setValue(0.f, false);
    FrameNo = f;
    if (shell::UIHandler::isOnSound && uih && uih->ButtonClickSound)
        uih->ButtonClickSound->play();
    startRoutine(reloadSoon());
}

Routine PaintingCounter::reloadSoon() {
    co_await WaitForSeconds{0.1f};
    shell::UIHandler::ReloadCurrentScene();
}

// Takes every cell out of play and out of sight at once. The bar keeps its value; only the count
// returns to zero.
void PaintingCounter::Popss() {
    for (const auto& cell : Pops) {
        if (!cell)
            continue;
        if (Collider* c = cell->get<Collider>())
            c->setEnabled(false);
        if (MeshRenderer* r = cell->get<MeshRenderer>())
            r->setEnabled(false);
    }
    NoOfPopIts = 0;
    interactable = true;
}

// Needs a valid cam, which onUpdate checks first. Returns false when the ray meets nothing on mask
// within 1000 units.
bool PaintingCounter::countCell(vec2 screen) {
    const std::optional<RaycastHit> hit = shell::pick(*cam, screen, 1000.f, mask);
    if (!hit || !hit->object)
        return false;
    // A counted cell loses its collider, so it cannot count again.
    if (Collider* c = hit->object->get<Collider>())
        c->setEnabled(false);
    ++NoOfPopIts;
    if (TextCounter)
        TextCounter->text = std::to_string(NoOfPopIts);
    if (SquezSound && shell::UIHandler::isOnSound)
        SquezSound->play();
    if (FillBar)
        FillBar->setValue(FillBar->value() + FillAmount, false);
    return true;
}

void PaintingCounter::countCellsAlong(vec2 from, vec2 to) {
    // The brush paints the whole path of a fast drag, so the cells under it count too.
    const float length = glm::length(to - from);
    // A 30 pixel drag gives 3 rays, 10 pixels apart. A still pointer has length 0, and the minimum
    // of 1 avoids dividing by zero and still tests its position. The loop starts at 1 because the
    // starting point belongs to the previous frame.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kPickStep)));
    for (int i = 1; i <= steps; ++i)
        countCell(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
}

void PaintingCounter::onUpdate() {
    if (restShown_) {
        // After every first frame, so the chooser's stored unlocks have opened their buttons.
        restShown_ = false;
        const size_t shown = static_cast<size_t>(std::max(FrameNo, 0));
        if (shown < Btns.size() && Btns[shown])
            Btns[shown]->interactable = false;
    }
    const bool held = Input::getMouseButton(0);
    const vec2 pointer = Input::mousePosition();
    if (held && interactable && cam) {
        // A release and a new press can fall between two frames; checking for a fresh press keeps
        // the two strokes from being joined by a line of counted cells.
        if (wasHeld_ && !Input::getMouseButtonDown(0))
            countCellsAlong(lastPointer_, pointer);
        else
            countCell(pointer);
    }
    // Recorded even while input is blocked, so a later stroke doesn't start from an outdated
    // position.
    wasHeld_ = held;
    lastPointer_ = pointer;

    if (FillBar && FillBar->value() >= kCelebrateAt && !celebrating_)
        startRoutine(celebrate());

    if (isTimerRunning) {
        // The shell's reset on leaving lands in the frame before this one's write: it wins.
        if (carriedTime() != written_)
            timer = static_cast<float>(carriedTime());
        timer += Time::deltaTime();
        // Both get the same whole second, so a difference in the next frame means something else
        // wrote the counter. At 12.4 s both hold 12; if the shell then sets 0, timer restarts from
        // 0.
        written_ = carriedTime() = static_cast<int>(std::floor(timer));
    }
}

Routine PaintingCounter::celebrate() {
    // One celebration: the first reload would end any others started after it anyway.
    celebrating_ = true;
    // Stops cells from counting during the wait, while the bar stays full. celebrating_ is what
    // keeps onUpdate from starting this routine again in each of those frames.
    interactable = false;
    NoOfPopIts = 0;
    if (!shell::LoadSceneSplash::LowEndDevices && Celebrations)
        Celebrations->setActive(true);
    for (const auto& b : buttons)
        if (b)
            b->interactable = false;
    co_await WaitForSeconds{kCelebrationSeconds};
    interactable = true;
    shell::UIHandler::ReloadCurrentScene();
}

void PaintingCounter::inspect(Inspector& out) const {
    out.field("NoOfPopIts", NoOfPopIts);
    out.field("FrameNo", FrameNo);
    out.field("progress", FillBar ? FillBar->value() : 0.f);
    out.field("interactable", interactable);
    out.field("celebrating", celebrating_);
}

} // namespace toys::paint
