// SphereBall: a thrown ball; the first touch of a standing pane breaks it and counts it.
#pragma once

#include "engine/core/Component.h"

namespace toys::glass {

class SphereBall : public zen::Behaviour {
public:
    void onCollisionEnter(const zen::Collision& hit) override;
};

// DestroyGlasses: a catcher; a pane that reaches it is taken away and counts one broken pane.
class DestroyGlasses : public zen::Behaviour {
public:
    void onCollisionEnter(const zen::Collision& hit) override;
};

} // namespace toys::glass
