/*
 * Turns touches, or the mouse when there are none, into held notes on the one instrument that is
 * showing. Each frame a finger's ray may start a hole, which is then listed under that finger in
 * held_ with its collider off until the finger lifts or meets the release area. Changing
 * instrument first lets every note go and hides all instruments, then shows one. Stepping passes
 * over locked instruments, while an item button goes straight to its index; both end by updating
 * the buttons.
 */
#include "toys/music/WoodWinds.h"

#include "engine/input/Input.h"
#include "shell/PointerPick.h"
#include "toys/music/ItemButtons.h"
#include "toys/music/PlayWoodWindsMusic.h"

namespace toys::music {

using namespace zen;

void WoodWinds::onStart() {
    show(currentIndex);
}

void WoodWinds::onUpdate() {
    std::vector<int> down;
    bool sawTouch = false;
    for (const Touch& t : Input::touches()) {
        sawTouch = true;
        const bool over = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A tap that begins and ends within one frame still sounds: it is pressed here and
        // released just below.
        if (!over || t.beganThisFrame)
            press(t.fingerId, t.position);
        if (over)
            releaseFinger(t.fingerId);
        else
            down.push_back(t.fingerId);
    }
    // The mouse stands in as finger 0, only in frames without touches, so one contact is not
    // handled twice.
    if (!sawTouch) {
        if (Input::getMouseButton(0) || Input::getMouseButtonDown(0))
            press(0, Input::mousePosition());
        if (Input::getMouseButtonUp(0) || !Input::getMouseButton(0))
            releaseFinger(0);
    }
    if (down.empty() && !Input::getMouseButton(0))
        Interactable = false;
}

void WoodWinds::press(int finger, vec2 screen) {
    if (!cam)
        cam = Camera::main();
    if (!cam)
        return;
    if (const std::optional<RaycastHit> hit = shell::pick(*cam, screen, 100.f, mask); hit && hit->object) {
        if (PlayWoodWindsMusic* hole = hit->object->get<PlayWoodWindsMusic>()) {
            Interactable = true;
            hole->PlayMusic();
            if (hit->collider)
                hit->collider->setEnabled(false); // held: the next finger's ray passes on
            // A sliding finger gathers holes here and keeps them all sounding. As their colliders
            // are off, later frames do not start them again.
            held_[finger].push_back(hit->object);
            shell::hapticPop();
        }
    }
    if (Interactable && shell::pick(*cam, screen, 100.f, mask2))
        releaseFinger(finger);
}

void WoodWinds::releaseFinger(int finger) {
    auto it = held_.find(finger);
    if (it == held_.end())
        return;
    for (const Ref<SceneObject>& o : it->second)
        if (o) {
            // Release ends the note; turning the collider on again is what lets the hole be played
            // anew.
            if (PlayWoodWindsMusic* hole = o->get<PlayWoodWindsMusic>())
                hole->Release();
            if (Collider* c = o->get<Collider>())
                c->setEnabled(true);
        }
    held_.erase(it);
}

void WoodWinds::releaseAll() {
    // Walks every source, not held_, so no collider stays off. Ending the loop lets a sounding
    // clip run out.
    for (auto* list : {&Clips, &ClipsSphere})
        for (const Ref<AudioSource>& s : *list)
            if (s) {
                s->setLoop(false);
                if (Collider* c = s->object().get<Collider>())
                    c->setEnabled(true);
            }
    held_.clear();
}

void WoodWinds::hideAll() {
    // Must come before hiding, or a hole held during the change would come back with its collider
    // off.
    releaseAll();
    for (const Ref<SceneObject>& w : WoodWindsIntruments)
        if (w)
            w->setActive(false);
}

void WoodWinds::show(int index) {
    hideAll();
    if (index >= 0 && index < static_cast<int>(WoodWindsIntruments.size()) &&
        WoodWindsIntruments[static_cast<size_t>(index)])
        WoodWindsIntruments[static_cast<size_t>(index)]->setActive(true);
}

bool WoodWinds::locked(int index) const {
    return index >= 0 && index < static_cast<int>(InstrumentLocks.size()) &&
           InstrumentLocks[static_cast<size_t>(index)] &&
           InstrumentLocks[static_cast<size_t>(index)]->activeInHierarchy();
}

// A locked instrument is passed over, so stepping never plays what has not been opened.
void WoodWinds::step(int direction) {
    int to = currentIndex + direction;
    // With four instruments and 2 and 3 locked, Next from 1 tries 2, 3 and then 4, which is past
    // the end, so nothing changes.
    while (to >= 0 && to < static_cast<int>(WoodWindsIntruments.size()) && locked(to))
        to += direction;
    if (to < 0 || to >= static_cast<int>(WoodWindsIntruments.size()))
        return;
    currentIndex = to;
    show(currentIndex);
    if (AS)
        AS->play();
    GunNoFunction(currentIndex);
}

void WoodWinds::Next() {
    step(1);
}

void WoodWinds::Back() {
    step(-1);
}

void WoodWinds::GunNoFunction(int gunno) {
    woodwinds = gunno;
    // Runs before the cover checks so that theirs is the last word on interactable.
    pressOnlyOthers(Btns, gunno);
    // A button still under its ad cover stays shut until the cover lifts.
    if (AdsBtn1 && AdsBtn1->activeInHierarchy() && woodwinds1)
        woodwinds1->interactable = false;
    if (AdsBtn2 && AdsBtn2->activeInHierarchy() && woodwinds2)
        woodwinds2->interactable = false;
}

void WoodWinds::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(WoodWindsIntruments.size()))
        return;
    currentIndex = index;
    // Plays the change sound and shows the instrument but leaves currentIndex alone, hence the
    // assignment above.
    SelectInstrument(WoodWindsIntruments[static_cast<size_t>(index)]);
    GunNoFunction(index);
}

void WoodWinds::SelectInstrument(Ref<SceneObject> Woodwind) {
    hideAll();
    if (AS)
        AS->play();
    if (Woodwind)
        Woodwind->setActive(true);
}

void WoodWinds::ChangeWoodWinds(int a) {
    hideAll();
    if (a == 1 && WoodWindsIntruments.size() > 1 && WoodWindsIntruments[1])
        WoodWindsIntruments[1]->setActive(true);
}

void WoodWinds::inspect(Inspector& out) const {
    out.field("currentIndex", currentIndex);
    out.field("Interactable", Interactable);
    out.field("woodwinds", woodwinds);
}

} // namespace toys::music
