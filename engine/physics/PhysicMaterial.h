// PhysicMaterial: how a collider's surface rubs and bounces. Shared by value; each collider holds a copy.
#pragma once

namespace zen {

enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.f; // 0 keeps no speed on impact, 1 keeps all of it
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

// The value two touching surfaces use: the mode that ranks later in the enum wins (as Maximum
// beats Multiply beats Minimum beats Average), so the result does not depend on which is "first".
[[nodiscard]] float combineMaterial(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb);

} // namespace zen
