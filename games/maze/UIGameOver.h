// UIGameOver: the result scene. A finished run shows its time, its score and the goal's picture and
// is entered in the top three once; opened any other way it only shows the table.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Button;
class Image;
class Label;
class RectTransform;
class SceneObject;
} // namespace zen

namespace games::maze {

class UIGameOver : public zen::Behaviour {
public:
    zen::Ref<zen::Button> gameOverOK;
    zen::Ref<zen::Image> SSImage;
    zen::Ref<zen::SceneObject> SSImageObj;
    zen::Ref<zen::Label> resultText;
    zen::Ref<zen::Label> HScores;
    zen::Ref<zen::RectTransform> resultCard; // moves to the middle when there is no picture beside it

    void onStart() override;
    void onUpdate() override; // the back key acts as OK
    void inspect(zen::Inspector& out) const override;

private:
    int score_ = -1;
};

} // namespace games::maze
