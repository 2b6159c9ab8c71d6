#include "toys/desk/DiamondSpawns.h"

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <string>

namespace toys::desk {

using namespace zen;

void DiamondSpawns::onStart() {
    Counter = 1;
}

void DiamondSpawns::onEnable() {
    // A crush cut short by a switch to the other toy finishes when this one shows again.
    if (started() && Pressed)
        startRoutine(PressFalse());
}

void DiamondSpawns::onUpdate() {
    timer += Time::deltaTime();
    // While the press is coming down a new diamond would miss the crush and be left behind.
    if (Pressed || !Input::getMouseButtonUp(0) || timer < switchInterval)
        return;
    timer = 0.f;
    isSwitching = true;
    dropDiamond();
}

void DiamondSpawns::dropDiamond() {
    if (TextCout)
        TextCout->text = std::to_string(Counter);
    ++Counter;
    if (!Diamonds.empty()) {
        const auto& kind = Diamonds[static_cast<size_t>(Random::range(0, static_cast<int>(Diamonds.size())))];
        const vec3 at = SpawnPoint ? SpawnPoint->transform().position() : transform().position();
        if (SceneObject* d = Resources::instantiate(kind, at, quat(1.f, 0.f, 0.f, 0.f)))
            NoOfDiamonds.emplace_back(*d);
    }
    if (Counter > 5) {
        if (Button)
            Button->setActive(true);
        Pressed = false;
    }
}

void DiamondSpawns::DestroyParticless() {
    if (Pressed)
        return; // one crush at a time: a second would clear the pile's flag before the first lands
    Pressed = true;
    if (Crush)
        Crush->setActive(true);
    startRoutine(PressFalse());
}

Routine DiamondSpawns::PressFalse() {
    co_await WaitForSeconds{kPressDown};
    for (const auto& d : NoOfDiamonds)
        if (d) {
            if (Shards) {
                // Each gem bursts into glitter of its own colour.
                if (const MeshRenderer* r = d->get<MeshRenderer>(); r && r->material)
                    Shards->startColor = vec4(vec3(r->material->color), 1.f);
                // Out from under the press's front edge, toward the player.
                const vec3 at = d->transform().position();
                Shards->transform().setPosition({at.x, at.y + 0.1f, std::min(at.z, 0.f) - 0.9f});
                Shards->emit(14);
            }
            d->destroy();
        }
    if (CrunchSound)
        CrunchSound->play();
    co_await WaitForSeconds{kPressUp};
    NoOfDiamonds.clear();
    Pressed = false;
    if (Crush)
        Crush->setActive(false);
    if (Button)
        Button->setActive(false);
    Counter = 1;
    if (TextCout)
        TextCout->text = "0";
}

void DiamondSpawns::inspect(Inspector& out) const {
    out.field("Counter", Counter);
    out.field("diamonds", static_cast<int>(NoOfDiamonds.size()));
    out.field("Pressed", Pressed);
}

} // namespace toys::desk
