/*
 * Runs the pump as two values that change by fixed steps per frame: addvaluesmr is the handle's
 * travel and addvalue the air in the balloon. While a finger holds the pump and pressed is true,
 * both rise; otherwise air leaks and, once the finger lifts, the handle climbs back. A full
 * balloon starts releaseBalloon, which holds Stop up so that onUpdate leaves the shapes alone
 * while the next balloon is fitted. The same BaloonIndex selects the blend shape, the colour and
 * the release template.
 */
#include "toys/tactile/BalloonPump.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"
#include "shell/LoadSceneSplash.h"
#include "shell/PointerPick.h"
#include "toys/tactile/BalloonShapes.h"

#include <string>

namespace toys::tactile {

using namespace zen;

void BalloonPump::onStart() {
    Haptics::current().initialise();
    cam = Camera::main();
    const vec4 colour = colourOf(BaloonIndex);
    tint(BalloonColor, colour);
    if (ParticleColor)
        ParticleColor->startColor = colour;
    // The field starts at 100, so it is cleared here to begin with the handle up and a whole
    // stroke available.
    addvaluesmr = 0.f;
    setHandleShape(0.f);
    if (CounterText)
        CounterText->text = std::to_string(Counter);
}

void BalloonPump::onUpdate() {
    const std::vector<vec2> held = shell::heldPointers(false);
    const bool isHeld = !held.empty();
    // pressed means that the handle may still go down, not that a finger is down. Ten frames of a
    // stroke add 8 to the air and 50 to the travel, while ten frames of leaking take back only
    // 1.7, so steady pumping gains.
    if (isHeld && pressed) {
        // A stroke in progress: air goes in only while the finger pushes the handle down on the pump.
        if (!cam || Stop || !shell::pick(*cam, held.front(), 100.f, mask))
            return;
        if (addvalue < 100.f) {
            addvalue += kAirPerFrame;
            if (needle)
                needle->SetBool("needle", true);
        }
        if (addvaluesmr < 100.f)
            addvaluesmr += kHandlePerFrame;
        setHandleShape(addvaluesmr);
        setInflationShape(addvalue);
        // At the bottom of the travel the stroke ends, and holding on gives no more air. The
        // finger has to lift before the handle rises and pressed is set again.
        if (addvaluesmr >= kFullShape)
            pressed = false;
        if (addvalue >= kFullShape)
            startRoutine(releaseBalloon());
        if (playairpumpSound)
            startRoutine(hiss());
        return;
    }
    if (Stop)
        return;
    if (addvalue > 0.f) {
        addvalue -= kLeakPerFrame;
        if (needle)
            needle->SetBool("needle", false);
    }
    setInflationShape(addvalue);
    if (addvaluesmr > 0.f && !isHeld)
        addvaluesmr -= kHandlePerFrame;
    if (addvaluesmr < 99.f && !isHeld)
        pressed = true;
    setHandleShape(addvaluesmr);
}

// Sends the full balloon off and fits the next one over about 1.3 s. Everything about the old
// balloon must be done before BaloonIndex moves on, as its tint and template are both looked up by
// that index.
Routine BalloonPump::releaseBalloon() {
    Stop = true;
    ++Counter;
    if (CounterText)
        CounterText->text = std::to_string(Counter);
    setInflationShape(0.f);
    setHandleShape(0.f);
    // Tinted before the copy is made: BalloonFloat gives each released balloon its own material on
    // creation, so later tints do not reach those already in the air.
    tint(BalloonColorOfUpper, colourOf(BaloonIndex));
    if (static_cast<size_t>(BaloonIndex) < Baloons.size()) {
        const vec3 at = BaloonPosition ? BaloonPosition->transform().position() : transform().position();
        Resources::instantiate(Baloons[BaloonIndex], at, quat(1.f, 0.f, 0.f, 0.f));
    } else {
        ZEN_LOG_ERROR("balloons", "no release template for balloon %d (%zu given); nothing floats off",
                      BaloonIndex, Baloons.size());
    }
    // Steps through 0 to 5 and wraps, so balloon 5 is followed by balloon 0.
    BaloonIndex = BaloonIndex < kColourCount - 1 ? BaloonIndex + 1 : 0;
    pressed = false;
    addvalue = 0.f;
    // The air has gone with the balloon; the gauge would otherwise stay up until the next stroke.
    if (needle)
        needle->SetBool("needle", false);

    co_await WaitForSeconds{0.3};
    const vec4 colour = colourOf(BaloonIndex);
    tint(BalloonColor, colour);
    if (ParticleColor) {
        ParticleColor->startColor = colour;
        if (!shell::LoadSceneSplash::LowEndDevices)
            ParticleColor->play();
    }
    if (Balloon) {
        // The fresh balloon pops onto the nozzle.
        Balloon->object().transform().setLocalScale(vec3(0.4f));
        Tween::scale(Ref<SceneObject>(Balloon->object()), 1.f, 0.35f).ease(Ease::OutBack);
    }

    co_await WaitForSeconds{1.0};
    // The stroke state is restored before Stop is lowered, so a finger already on the pump begins
    // a full stroke from the top.
    addvaluesmr = 0.f;
    pressed = true;
    Stop = false;
    setHandleShape(0.f);
}

// playairpumpSound acts as a gate: onUpdate asks on each frame of a stroke, but the sound restarts
// only after 0.35 s have passed.
Routine BalloonPump::hiss() {
    if (AirPump)
        AirPump->play();
    playairpumpSound = false;
    co_await WaitForSeconds{0.35};
    playairpumpSound = true;
}

void BalloonPump::setHandleShape(float value) {
    if (SMR)
        SMR->setBlendWeight(0, shapeWeight(value));
}

void BalloonPump::setInflationShape(float value) {
    if (!Balloon)
        return;
    // Only the current balloon's shape is ever inflated; the others stay flat.
    for (int i = 0; i < kColourCount; ++i)
        Balloon->setBlendWeight(i, i == BaloonIndex ? shapeWeight(value) : 0.f);
}

void BalloonPump::tint(const std::shared_ptr<Material>& material, vec4 colour) {
    if (material)
        material->color = colour;
}

// An index outside the list falls back to the first built-in colour. The warning is given once for
// the whole pump, whichever index was missing first.
vec4 BalloonPump::colourOf(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < BallonsColor.size())
        return BallonsColor[index];
    if (!warnedColours_) {
        ZEN_LOG_WARN("balloons", "balloon %d has no colour (%zu given); using the first of the cycle", index,
                     BallonsColor.size());
        warnedColours_ = true;
    }
    return balloonColours()[0];
}

void BalloonPump::inspect(Inspector& out) const {
    out.field("Counter", Counter);
    out.field("BaloonIndex", BaloonIndex);
    out.field("addvalue", addvalue);
    out.field("addvaluesmr", addvaluesmr);
    out.field("pressed", pressed);
    out.field("Stop", Stop);
}

} // namespace toys::tactile
