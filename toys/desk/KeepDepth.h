// KeepDepth: keeps an end piece (a pencil's tip, its ferrule and eraser) its own length on a parent
// whose z scale is its length, so only the body shortens as the pencil is sharpened.
#pragma once

#include "engine/core/Engine.h"

namespace toys::desk {

class KeepDepth : public zen::Behaviour {
public:
    bool atFarEnd = false; // sits at the parent's far end (local z = 1) rather than its origin

    void onStart() override { follow(); }
    void onLateUpdate() override { follow(); }

private:
    void follow();
};

} // namespace toys::desk
