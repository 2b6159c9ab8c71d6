// The behaviours that apply stored unlock keys on a scene's first frame: the toy and animal pop-it
// boards and the breaking belt, whose chosen belt survives its reload.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

#include <array>
#include <string>
#include <vector>

namespace shell {

// Hides lock cover k and makes board k pressable for each "<prefix>k<suffix>" key that holds 1.
void applyUnlockKeys(const char* prefix, const char* suffix,
                     const std::vector<zen::Ref<zen::SceneObject>>& covers,
                     const std::vector<zen::Ref<zen::Button>>& boards);
// The same with the keys spelled out, one per cover ("fanUnlock" has no number).
void applyUnlockKeys(const std::vector<std::string>& keys,
                     const std::vector<zen::Ref<zen::SceneObject>>& covers,
                     const std::vector<zen::Ref<zen::Button>>& boards);

class UnlockToysFidgetAfterReward : public zen::Behaviour {
public:
    std::array<zen::Ref<zen::SceneObject>, 6> AdsBtn;
    std::array<zen::Ref<zen::Button>, 6> Popit;
    void onStart() override;
};

class UnlockAnimalFidgetAfterReward : public zen::Behaviour {
public:
    std::array<zen::Ref<zen::SceneObject>, 2> AdsBtn;
    std::array<zen::Ref<zen::Button>, 2> Popit;
    void onStart() override;
};

class breakitemsunlock : public zen::Behaviour {
public:
    zen::Ref<zen::SceneObject> AdsBtn1;
    zen::Ref<zen::Button> belt2;
    std::vector<zen::Ref<zen::SceneObject>> belts, fogs;
    static inline int beltNo = 0;

    void Restart(int belt);
    void onStart() override;

private:
    zen::Routine reloadSoon();
};

} // namespace shell
