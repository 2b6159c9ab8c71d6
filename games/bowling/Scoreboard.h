// Scoreboard: records every scored throw in the thrower's PlayerScore, calls it (strike, spare,
// gutter ball or a count) on the title card and in sound, and keeps the board's marks and totals.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>

namespace games::bowling {

class PlayerScore;

// How one throw is announced and marked.
struct ThrowCall {
    enum class Kind { GutterBall, Strike, Spare, Pins };
    Kind kind = Kind::Pins;
    std::string title; // "Strike!", "Spare!", "Gutter Ball!", "7 Pins!"
    std::string mark;  // "X", "/" or the count
};

// Judges a ball against the pins standing before it; `freshRack` when those were set up together.
[[nodiscard]] ThrowCall callThrow(int score, bool gutterBall, int pinsStanding, bool freshRack);

class Scoreboard : public zen::Behaviour {
public:
    static constexpr int MAX_PLAYERS = 2;
    static constexpr int kFrames = 10;

    float yHeight = 1.f;
    float startPos_x = -261.f, startPos_y = 150.f, scorePos_x = -276.f, scorePos_y = 121.f;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    void onSetScore(int frameIndex, int throwIndex, int score, bool gutterBall, int playerIndex);
    void onGameOver(int vic);

    // The board slides down to yHeight to show a throw, then back up to 2 (not once the game is over).
    void moveDown();
    void moveUp();

    // The score keeper of bowler slot `index`, or null when there is no such slot.
    [[nodiscard]] PlayerScore* getPlayerScore(int index) const;

    // What a board box shows ("" when empty or not a board key).
    [[nodiscard]] std::string boxText(const std::string& key) const;
    // The player line ("Player 1"), empty until the first throw.
    [[nodiscard]] const std::string& playerLine() const { return playerLine_; }
    [[nodiscard]] bool gameOver() const { return m_gameOver; }

    // "f3t1", "f3s": 0-based frame, 1-based throw.
    [[nodiscard]] static std::string throwKey(int frameIndex, int throwNumber);
    [[nodiscard]] static std::string totalKey(int frameIndex);
    // The board keys: two throw boxes and a total per frame, and a third throw box in the tenth.
    [[nodiscard]] static bool isBoardKey(const std::string& key);

    void inspect(zen::Inspector& out) const override;

private:
    void setBox(const std::string& key, std::string text);
    [[nodiscard]] static std::string markKey(const std::string& throwKey, int playerIndex);

    int m_prevScore = 0;
    bool m_gameOver = false;
    int m_playerIndex = 0;
    std::map<std::string, std::string> boxes_; // board key to the text its label shows
    std::string playerLine_;
    std::map<int, zen::Ref<PlayerScore>> m_playerScore;
    std::map<std::string, std::string> m_dictionary;
    int setScoreSub_ = 0, gameOverSub_ = 0;
};

} // namespace games::bowling
