// What the desk scenes' toys share as they are built: each toy's world root and UI panel, the
// count card, the switch tabs, a burst of bits, and the ad-lock and reset buttons' looks.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

#include <string>
#include <vector>

namespace zen {
class Label;
class Scene;
class SceneObject;
} // namespace zen

namespace shell {
class UIHandler;
}

namespace toys::desk {

class ToySwitch;

struct DeskToyParts {
    zen::SceneObject* root = nullptr;  // the toy's objects in the world
    zen::SceneObject* panel = nullptr; // its UI, a full-screen child of the scene's canvas
    shell::UIHandler* handler = nullptr;
};

DeskToyParts toyParts(zen::Scene& scene, zen::SceneObject& canvas, const std::string& name);

// A card under the shell's top buttons with a big count and its caption; returns the count label.
zen::Label& countCard(zen::SceneObject& panel, const std::string& caption, float fromTop = 132.f);
// A small button at the count card's right that resets the count.
zen::SceneObject& resetButton(zen::SceneObject& panel, std::string name, float fromTop = 132.f);
// A hint low on the screen, hidden by the toy once it has been used.
zen::SceneObject& hint(zen::SceneObject& panel, const std::string& text, float fromBottom);

// The tabs of the in-scene switch, one per toy, in a card `fromBottom` pixels up (or from the top
// when `top` is set); the toy remembered for this scene shows at once.
ToySwitch& addToySwitch(zen::Scene& scene, zen::SceneObject& canvas, const std::vector<std::string>& labels,
                        const std::vector<DeskToyParts>& toys, int buildIndex, float at, bool top = false);

// A one-shot burst of small bits (shavings, chips, glitter) on `object`, waiting for play().
zen::ParticleSystem& bitsBurst(zen::SceneObject& object, int count, zen::vec4 from, zen::vec4 to, float speed,
                               float gravity, bool playOnEnable = false);

} // namespace toys::desk
