// BalloonDestroy: the balloon popping wall. Every balloon touched bursts with a puff and a pop; when
// the sixteen of a group are burst, confetti falls for 2 s and another group, chosen at random, takes
// its place. Five texture sets dress the balloons (four behind rewarded videos), and the shared
// stress meter rises with every burst.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "shell/StressMeter.h"
#include "shell/kit/PressFeedback.h"
#include "toys/tactile/ActiveBallons.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace toys::tactile {

class BalloonDestroy : public zen::Behaviour {
public:
    static constexpr int kGroupSize = 16;
    static constexpr float kCelebrationSeconds = 2.f;
    // Balloons burst in the current group. Static: it outlives a scene change until the wall's first
    // frame resets it.
    static inline int NoOfBallons = 0;

    zen::Ref<zen::Camera> cam;
    uint32_t mask = zen::kAllLayers;
    std::string Destroy_Particle; // template name of the burst puff
    std::vector<zen::Ref<zen::SceneObject>> Balloons;
    std::vector<zen::Ref<zen::SceneObject>> AllBalloons;
    zen::Ref<zen::SceneObject> lastActivatedObject;
    zen::Ref<zen::AudioSource> BalloonBlastSound;
    // The stress meter's fields (StressBar, Knob, Emojis, DecreasePoint, bar1..bar5 and the burst
    // effect) live on the shared meter, which the wall drives.
    zen::Ref<shell::StressMeter> stressMeter;
    zen::Ref<zen::AudioSource> ConfettisSound;
    zen::Ref<zen::SceneObject> CompleteParticle;
    std::vector<zen::Ref<ActiveBallons>> AB;
    zen::Ref<zen::Label> Counter;
    zen::Ref<zen::SceneObject> Ads1, Ads2, Ads3, Ads4;
    zen::Ref<zen::Button> Button1, Button2, Button3, Button4;
    bool Stop = false;
    // Texture set k: entry i is the texture of BaloonsMat[i].
    std::vector<std::shared_ptr<zen::Texture>> Variation1, Variation2, Variation3, Variation4, Variation5;
    std::vector<std::shared_ptr<zen::Material>> BaloonsMat;

    void ChangeTexture1() { changeTexture(1); }
    void ChangeTexture2() { changeTexture(2); }
    void ChangeTexture3() { changeTexture(3); }
    void ChangeTexture4() { changeTexture(4); }
    void ChangeTexture5() { changeTexture(5); }
    // Shows group `Select` alone, with all its balloons, and starts its count from 0.
    void BalloonSelector(int Select);
    void ActivateRandomObject();
    void ValueChangeCheck();
    void endvalue();
    // The texture set applied last, 1..5.
    [[nodiscard]] int textureSet() const { return textureSet_; }

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    void changeTexture(int set);
    void showGroup(const zen::Ref<zen::SceneObject>& group);
    void burst(zen::SceneObject& balloon);
    kit::PressFeedback feedback_;
    void showCount();
    zen::Routine celebrate();
    int textureSet_ = 0;
};

} // namespace toys::tactile
