// ScrewTargetPosition: one screw of the board. The driver's tip snaps onto it while in its zone;
// each frame the controller sees a button held, the screw turns and moves one step in or out.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace toys::workshop {

class ScrewTighter;

class ScrewTargetPosition : public zen::Behaviour {
public:
    static constexpr float kStep = 0.01f;       // depth per driven frame
    static constexpr float kTurn = 100.f;       // degrees per driven frame
    static constexpr float kSeatedDepth = 3.3f; // past this the screw is home
    static constexpr float kEnabledLocalDepth = 40.f;

    float Z = 3.35f;            // deepest world depth it may be driven to
    float ResetPosition = 2.5f; // shallowest world depth it may be backed out to
    zen::Ref<zen::SceneObject> ScrewPosition;
    zen::Ref<zen::SceneObject> Screw; // the driver's carrier while it is in the zone
    bool Job = false;
    zen::Ref<ScrewTighter> ST;
    zen::Ref<zen::AudioSource> AS; // engage click
    bool Complete = false;
    bool PlayAudio = false;

    // Moved in from where it was shown (the reset button appears once a screw is).
    [[nodiscard]] bool driven() const;

    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerStay(const zen::Trigger& other) override;
    void onTriggerExit(const zen::Trigger& other) override;
    void inspect(zen::Inspector& out) const override;

private:
    float shownDepth_ = 0.f;
};

} // namespace toys::workshop
