// WoodWinds: the wind instruments. A finger on a hole starts its note, which sustains while the
// finger stays down and is released when that finger lifts or slides onto the release area; several
// fingers hold several notes. One instrument shows at a time; Next and Back step through those not
// behind an ad lock, and the item buttons choose one directly.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

#include <cstdint>
#include <map>
#include <vector>

namespace toys::music {

class PlayWoodWindsMusic;

class WoodWinds : public zen::Behaviour {
public:
    zen::Ref<zen::Camera> cam;
    uint32_t mask = 0;                                   // holes and keys
    uint32_t mask2 = 0;                                  // the release area
    std::vector<zen::Ref<zen::AudioSource>> Clips;       // sources on objects with box colliders
    std::vector<zen::Ref<zen::AudioSource>> ClipsSphere; // sources on objects with sphere colliders
    bool Interactable = false;
    std::vector<zen::Ref<zen::SceneObject>> WoodWindsIntruments;
    zen::Ref<zen::AudioSource> AS; // change sound
    int32_t currentIndex = 0;
    zen::Ref<zen::SceneObject> AdsBtn1, AdsBtn2; // lock covers of the locked instruments' buttons
    zen::Ref<zen::Button> woodwinds1, woodwinds2;
    int32_t woodwinds = 0;
    std::vector<zen::Ref<zen::Button>> Btns;
    // Per instrument, the lock cover that keeps it out of Next and Back while shown (null: free).
    std::vector<zen::Ref<zen::SceneObject>> InstrumentLocks;

    void GunNoFunction(int gunno);
    // An item button: shows instrument `index` and holds its button in.
    void Choose(int index);

    void Next();
    void Back();
    void SelectInstrument(zen::Ref<zen::SceneObject> Woodwind);
    void ChangeWoodWinds(int a);

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    void show(int index);
    void hideAll();
    [[nodiscard]] bool locked(int index) const;
    void step(int direction);
    void releaseAll();
    void releaseFinger(int finger);
    void press(int finger, zen::vec2 screen);
    // The holes each finger started, so lifting one finger lets only its notes go.
    std::map<int, std::vector<zen::Ref<zen::SceneObject>>> held_;
};

} // namespace toys::music
