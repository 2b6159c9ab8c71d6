/*
 * Counts presses on the bubbles of the chosen board and restarts that board once its total is
 * reached. Each frame onUpdate polls for presses first, then compares NoOfPopIts with the total
 * kept by the board at index pop. A full count starts a timed routine, kidsReset in the kids scene
 * and boardReset elsewhere, which zeroes the count and refreshes the board. Choosing a board also
 * zeroes the count, so it refers to one board at a time.
 */
#include "toys/tactile/AnimalFidget.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Haptics.h"
#include "toys/tactile/NoOfPops.h"

namespace toys::tactile {

using namespace zen;

void AnimalFidget::onStart() {
    cam = Camera::main();
    Haptics::current().initialise();
    RenderSettings::current().shadowDistance = 30.f;
    if (meter && meter->Knob)
        meter->Knob->texture = meter->Emojis[0];
    // Built after cam is assigned, because the camera is read here.
    feedback_ = {.camera = cam, .mask = mask, .sound = PopItSound, .meter = meter};
}

// A bad index, an empty slot and an object without NoOfPops all give null, so the caller has one
// test to make.
NoOfPops* AnimalFidget::board(int index) const {
    if (index < 0 || index >= static_cast<int>(Popit.size()) || !Popit[static_cast<size_t>(index)])
        return nullptr;
    return Popit[static_cast<size_t>(index)]->get<NoOfPops>();
}

void AnimalFidget::onUpdate() {
    const int scene = object().scene().buildIndex();
    const bool known = scene == kToysScene || scene == kAnimalScene || scene == kKidsScene;
    // The condition is false in other scenes and while boardReset holds interactable down. In the
    // kids scene a press leaves the position alone.
    feedback_.poll(interactable && known, [&](const RaycastHit& hit) {
        Transform& t = hit.object->transform();
        const vec3 at = t.localPosition();
        if (scene == kToysScene)
            t.setLocalPosition(vec3(at.x, at.y, kToysPressedDepth));
        else if (scene == kAnimalScene)
            t.setLocalPosition(vec3(at.x, at.y, kAnimalPressedDepth));
        if (auto* anim = hit.object->get<PopItAnimation>())
            anim->setEnabled(true);
        // With its collider off, a pressed bubble cannot be hit again, so it adds one to the
        // count.
        hit.collider->setEnabled(false);
        ++NoOfPopIts;
        return true;
    });
    // Returning on a null board also keeps a bad pop from reaching the Popit indexing below.
    const NoOfPops* current = board(pop);
    if (!current || NoOfPopIts < current->noofpopits)
        return;
    confetti.play();
    if (scene == kKidsScene) {
        startRoutine(kidsReset(Popit[static_cast<size_t>(pop)]));
    } else {
        startRoutine(boardReset(Popit[static_cast<size_t>(pop)]));
        if (Clapping)
            Clapping->play();
    }
}

// The board that finished is the one restored, even if another is chosen meanwhile.
Routine AnimalFidget::boardReset(Ref<SceneObject> done) {
    interactable = false;
    NoOfPopIts = 0;
    PopItAnimation* flip = done ? done->get<PopItAnimation>() : nullptr;
    if (flip)
        flip->setEnabled(true);
    // The bubbles are restored at 0.5 s, midway through the flip, which is stopped at 1 s.
    co_await WaitForSeconds{0.5};
    if (done)
        if (auto* b = done->get<NoOfPops>())
            b->OnEnabler();
    co_await WaitForSeconds{0.5};
    if (done) {
        if (auto* f = done->get<PopItAnimation>())
            f->setEnabled(false);
        done->setActive(false);
        done->setActive(true);
    }
    interactable = true;
    if (Clapping)
        Clapping->stop();
}

Routine AnimalFidget::kidsReset(Ref<SceneObject> done) {
    if (Clapping)
        Clapping->play();
    NoOfPopIts = 0;
    // Flip[0] serves whichever board finished; without it the waits and the restore still run.
    Ref<PopItAnimation> flip = Flip.empty() ? Ref<PopItAnimation>() : Flip[0];
    if (flip)
        flip->setEnabled(true);
    co_await WaitForSeconds{0.5};
    if (done)
        if (auto* b = done->get<NoOfPops>())
            b->OnEnabler();
    co_await WaitForSeconds{0.5};
    if (flip)
        flip->setEnabled(false);
    if (done) {
        done->setActive(false);
        done->setActive(true);
    }
    if (Clapping)
        Clapping->stop();
}

void AnimalFidget::ActiveObject(SceneObject& Target) {
    if (!interactable)
        return;
    // Hiding comes before showing, because Target may itself be in Popit.
    for (const Ref<SceneObject>& b : Popit)
        if (b)
            b->setActive(false);
    Target.setActive(true);
    if (auto* b = Target.get<NoOfPops>())
        pop = b->PopNo;
    NoOfPopIts = 0;
    if (shell::UIHandler::isOnSound && uih && uih->ButtonClickSound)
        uih->ButtonClickSound->play();
}

void AnimalFidget::GunNoFunction(int gunno) {
    woodwinds = gunno;
    for (const Ref<Button>& b : Btns)
        if (b)
            b->interactable = true;
    // A number outside Btns leaves all the buttons usable.
    if (gunno >= 0 && gunno < static_cast<int>(Btns.size()) && Btns[static_cast<size_t>(gunno)])
        Btns[static_cast<size_t>(gunno)]->interactable = false;
}

void AnimalFidget::RandomPopIt() {
    if (Popit.empty())
        return;
    // An empty slot can be drawn; onUpdate then finds no board and stops early.
    pop = Random::range(0, static_cast<int>(Popit.size()));
    NoOfPopIts = 0;
    if (Popit[static_cast<size_t>(pop)])
        Popit[static_cast<size_t>(pop)]->setActive(true);
}

void AnimalFidget::ValueChangeCheck() {
    if (meter)
        meter->ValueChangeCheck();
}

void AnimalFidget::endvalue() {
    if (meter)
        meter->endvalue();
}

void AnimalFidget::inspect(Inspector& out) const {
    out.field("NoOfPopIts", NoOfPopIts);
    out.field("pop", pop);
    out.field("interactable", interactable);
    out.field("woodwinds", woodwinds);
}

} // namespace toys::tactile
