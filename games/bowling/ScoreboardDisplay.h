// ScoreboardDisplay: the board as the player sees it: a strip of ten frames across the top of the
// screen whose boxes show the Scoreboard's marks and totals, sliding in as the board comes down.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>

namespace zen {
class Label;
class RectTransform;
} // namespace zen

namespace games::bowling {

class Scoreboard;

class ScoreboardDisplay : public zen::Behaviour {
public:
    zen::Ref<Scoreboard> board;
    zen::Ref<zen::Label> remaining;        // the throws left in the frame
    float shownY = -14.f, hiddenY = 170.f; // the strip's offset from the top of the screen

    void onCreate() override;
    void onLateUpdate() override;

    // The label of a board key ("f0t1", "f9t3", "f4s"), named by its 1-based frame ("f1t1").
    [[nodiscard]] zen::Label* boxLabel(const std::string& boardKey) const;

private:
    void build();
    std::map<std::string, zen::Ref<zen::Label>> labels_; // by board key
    zen::Ref<zen::Label> player_;
    zen::Ref<zen::RectTransform> rect_;
};

} // namespace games::bowling
