// TitleCard: the card that slides in to announce each throw, holds, and slides away.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace zen {
class Label;
}

namespace games::bowling {

class TitleCard : public zen::Behaviour {
public:
    zen::Ref<zen::Label> label;
    float unitWidth = 640.f; // canvas units per unit of the card's slide

    void onEnable() override;
    void onDisable() override;
    void onShowTitleCard(const std::string& title);
    [[nodiscard]] float x() const; // in slide units: 0 on screen, 3 away to the side

private:
    void slideTo(float x, float duration, float delay, bool thenAway);
    int sub_ = 0;
};

} // namespace games::bowling
