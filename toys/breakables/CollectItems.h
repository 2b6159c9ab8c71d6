// CollectItems: a held finger on a colour's collector sends that colour's heap away; two seconds
// after it vanishes a fresh heap drops in. Each colour runs its own cycle.
#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "toys/breakables/InstantiateBalls.h"

#include <array>
#include <cstdint>

namespace toys::breakables {

class CollectItems : public zen::Behaviour {
public:
    static inline CollectItems* instance = nullptr;
    static constexpr float kSendAway = 0.15f, kRefill = 2.f;

    zen::Ref<zen::Camera> cam;
    uint32_t MaskYellow = 0, MaskGreen = 0, MaskBlue = 0, MaskRed = 0;
    std::array<zen::Ref<InstantiateBalls>, 4> IB; // yellow, green, blue, red
    bool HitYellow = false, HitGreen = false, HitBlue = false, HitRed = false;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void inspect(zen::Inspector& out) const override;

private:
    bool& hit(int type);
    zen::Routine collect(int type);
};

} // namespace toys::breakables
