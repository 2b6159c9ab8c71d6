// UnderGameOver: the trigger under a board (or the maze). The ball falling onto it ends the board:
// in the boards scene a short celebration, then the next board; elsewhere the scene starts again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace games::maze {

class UnderGameOver : public zen::Behaviour {
public:
    static constexpr int kBoardCount = 3;
    bool firstCollision = true;
    zen::Ref<zen::SceneObject> PArticles, CompleteShatter;
    bool lowEndDevice = false;

    void onTriggerEnter(const zen::Trigger& t) override;
    void onCollisionEnter(const zen::Collision& c) override;
    void inspect(zen::Inspector& out) const override { out.field("firstCollision", firstCollision); }

private:
    void fallen();
    zen::Routine advance();
};

} // namespace games::maze
