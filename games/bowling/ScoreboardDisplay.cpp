/*
 * Builds a row of cells once and then copies the board's state into them on every late update.
 * build files each label under the key the Scoreboard uses for the same box, so the refresh is a
 * plain walk over labels_ with no table of its own. The strip's vertical place is worked out from
 * the board object's height, so the board's tween drives both and no second animation is needed.
 */
#include "games/bowling/ScoreboardDisplay.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "games/bowling/GameScript.h"
#include "games/bowling/Scoreboard.h"

#include <algorithm>

namespace games::bowling {

namespace {
namespace palette = zen::ui::palette;
// The name cell, nine frames and the wider tenth add up to 128 + 9 * 104 + 136 = 1200 units.
constexpr float kNameWidth = 128.f, kFrameWidth = 104.f, kLastWidth = 136.f, kHeight = 118.f;

// Makes an empty bold label and returns a reference to the component, which belongs to the new
// scene object. Scoreboard::boxText is a different function: it returns a box's text.
zen::Label& boxText(zen::SceneObject& parent, const std::string& name, float size, zen::vec2 anchor,
                    zen::vec2 at, zen::vec2 box) {
    zen::SceneObject& o = zen::ui::label(parent, name, "", size, palette::kText);
    o.get<zen::RectTransform>()->place(anchor, at, box);
    auto* l = o.get<zen::Label>();
    l->face = zen::FontFace::Bold;
    l->wrap = false;
    return *l;
}
} // namespace

// rect_ has to be set before build, which ends by sizing the strip through it.
void ScoreboardDisplay::onCreate() {
    if (auto* r = object().get<zen::RectTransform>())
        rect_ = *r;
    build();
}

void ScoreboardDisplay::build() {
    zen::SceneObject& name = zen::ui::panel(object(), "PlayerCell", {kNameWidth - 8.f, kHeight});
    name.get<zen::RectTransform>()->place({0.f, 0.5f}, {4.f, 0.f}, {kNameWidth - 8.f, kHeight});
    name.get<zen::Image>()->color = palette::kPrimary;
    zen::SceneObject& player =
        zen::ui::label(name, "PLAYER", "", zen::ui::type::kCaption, palette::kTextOnAccent);
    player.get<zen::RectTransform>()->stretch({6.f, 6.f, 6.f, 6.f});
    player.get<zen::Label>()->face = zen::FontFace::Bold;
    player.get<zen::Label>()->wrap = false;
    player.get<zen::Label>()->bestFit = true;
    player.get<zen::Label>()->maxSize = zen::ui::type::kBody;
    player_ = *player.get<zen::Label>();

    // `x` is the left edge of the next cell. Cells are 6 narrower than their step and shifted by
    // 3, which leaves a gap between neighbours.
    float x = kNameWidth;
    for (int n = 1; n <= Scoreboard::kFrames; ++n) {
        const bool last = n == Scoreboard::kFrames;
        const float w = last ? kLastWidth : kFrameWidth;
        zen::SceneObject& cell = zen::ui::panel(object(), "Frame" + std::to_string(n), {w - 6.f, kHeight});
        cell.get<zen::RectTransform>()->place({0.f, 0.5f}, {x + 3.f, 0.f}, {w - 6.f, kHeight});
        cell.get<zen::Image>()->shadow = false;
        zen::SceneObject& number = zen::ui::label(cell, "Number", std::to_string(n), zen::ui::type::kMinimum,
                                                  palette::kTextSecondary);
        number.get<zen::RectTransform>()->place({0.f, 1.f}, {6.f, -4.f}, {26.f, 24.f});
        number.get<zen::Label>()->alignment = zen::HAlign::Left;
        const int throws = last ? 3 : 2;
        for (int j = 1; j <= throws; ++j) {
            // Boxes are placed from the cell's right edge, 33 apart and 30 wide. Two throws give
            // offsets -38 and -5; the tenth frame's three give -71, -38 and -5.
            const float boxX = -5.f - static_cast<float>(throws - j) * 33.f;
            zen::SceneObject& box = cell.spawnChild("Box" + std::to_string(j));
            box.add<zen::RectTransform>().place({1.f, 1.f}, {boxX, -6.f}, {30.f, 36.f});
            zen::Image& bg = box.add<zen::Image>();
            bg.color = zen::ui::hex(0xEEF0F8);
            bg.cornerRadius = 8.f;
            const std::string labelName = "f" + std::to_string(n) + "t" + std::to_string(j);
            zen::Label& l = boxText(box, labelName, 22.f, {0.5f, 0.5f}, {0.f, 0.f}, {30.f, 36.f});
            // The object is named by the 1-based frame but filed under the 0-based key: "f1t1" is
            // stored as "f0t1". Filing it by `n` would show each frame's marks one cell off.
            labels_[Scoreboard::throwKey(n - 1, j)] = l;
        }
        zen::Label& total =
            boxText(cell, "f" + std::to_string(n) + "s", 36.f, {0.5f, 0.f}, {0.f, 8.f}, {w - 12.f, 52.f});
        labels_[Scoreboard::totalKey(n - 1)] = total;
        x += w;
    }
    // With `x` now at 1200, the strip becomes 1204 by 126.
    if (rect_)
        rect_->sizeDelta = {x + 4.f, kHeight + 8.f};
}

// Null for a key that build made no label for, such as "f0t3".
zen::Label* ScoreboardDisplay::boxLabel(const std::string& boardKey) const {
    const auto it = labels_.find(boardKey);
    return it == labels_.end() ? nullptr : it->second.get();
}

// The label above the lane is refreshed even without a board; the rest needs one.
void ScoreboardDisplay::onLateUpdate() {
    if (remaining && GameScript::ins)
        remaining->text = "Balls left in the frame: " + GameScript::ins->remainingThrow();
    if (!board)
        return;
    for (auto& [key, label] : labels_)
        if (label)
            label->text = board->boxText(key);
    // Before the first throw the board has no player line, so the first bowler is shown.
    if (player_)
        player_->text = board->playerLine().empty() ? "Player 1" : board->playerLine();
    // The board object's height is the slide: 2 is put away, yHeight is in view.
    if (rect_) {
        const float y = board->transform().position().y;
        // `t` is 0 at height 2 and 1 at yHeight. With yHeight 1 and the board at 1.5, `t` is 0.5
        // and the offset is 170 - 184 * 0.5 = 78. The 0.01 floor prevents a division by zero when
        // yHeight is 2.
        const float t = std::clamp((2.f - y) / std::max(0.01f, 2.f - board->yHeight), 0.f, 1.f);
        rect_->anchoredPosition.y = hiddenY + (shownY - hiddenY) * t;
    }
}

} // namespace games::bowling
