// KeyBoard: the typing toy. A finger on a key types its name (backspace, enter and space edit; the
// blank keys only click) onto the screen above, then waits `wait` seconds before the next key. The
// text is capped, and the screen shows its last lines so the cursor always stays in the box.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"

#include <cstdint>
#include <string>
#include <vector>

namespace toys::music {

class KeyBoard : public zen::Behaviour {
public:
    static constexpr size_t kMaxLength = 600; // bytes of text kept; the oldest go first past this

    zen::Ref<zen::Label> textCanvas;
    std::string sentenceBuilder;
    zen::Ref<zen::Camera> cam;
    uint32_t mask = 0, backspace = 0, Enter = 0, nothing = 0, Space = 0;
    zen::Ref<zen::AudioSource> AS;
    zen::Ref<zen::ParticleSystem> PS;
    std::vector<zen::ClipPtr> audio;
    float ZPositionOfParticle = -0.6f;
    float wait = 0.15f;
    bool Stop = false;

    void AppendToSentence(const std::string& keyPressed);
    void UpdateTextCanvas();
    void RemoveLastCharacter();
    void AddNewLine();
    // What the screen shows now: the visible tail of the text and the cursor.
    [[nodiscard]] std::string shownText() const;

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    void feedback(zen::SceneObject& key);
    zen::Routine pause();
    [[nodiscard]] zen::RaycastHit* hitOn(uint32_t layers, zen::RaycastHit& out) const;
};

} // namespace toys::music
