// BaseGameManager: the bowling event hub. Every bowling behaviour talks to the others only through
// these notifications; handlers are added on enable and removed on disable (subscribe/unsubscribe).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <string>

namespace zen {
class Transform;
}

namespace games::bowling {

class BaseGameManager {
public:
    BaseGameManager() = delete;

    // Notifications, each called in registration order; raising one with no handler does nothing.
    static inline zen::Event<int, int> onSpawnPlayers;       // nomHumans, nomAI; nothing raises it
    static inline zen::Event<bool, int, int, int> onConnect; // offlineMode, levelToLoad, nomPlayers, nomAI
    static inline zen::Event<bool> onSetPins;                // pinsUp
    static inline zen::Event<> onSweepPins;
    static inline zen::Event<> onDisconnect;
    // frameIndex (0-based), throwIndex (1-based), score (pins of this ball), gutterBall, playerIndex
    static inline zen::Event<int, int, int, bool, int> onSetScore;
    static inline zen::Event<const std::string&> onButtonPress; // buttonID
    static inline zen::Event<zen::Transform*> onSetActiveBall;  // borrowed for the call
    static inline zen::Event<int> onResetPlayer;                // playerIndex
    static inline zen::Event<int> onPlayerTurn;                 // playerIndex
    static inline zen::Event<> onFadeOut;
    static inline zen::Event<> onFadeIn;
    static inline zen::Event<> onFireBall;
    static inline zen::Event<> onGameStart;
    static inline zen::Event<const std::string&> onShowTitleCard; // title
    static inline zen::Event<int> onGameOver;                     // victory
    static inline zen::Event<> onResetPin;
    static inline zen::Event<> onRemovePin;
    static inline zen::Event<> onPinDown;
    static inline zen::Event<const std::string&> onBallHitBowlingPit; // trigger id
    static inline zen::Event<int> onPinKnockDown;                     // pins of the throw
    static inline zen::Event<> onGutterBall;
    static inline zen::Event<> onSpare;
    static inline zen::Event<> onGutterUI;
    static inline zen::Event<> onStrike;
    static inline zen::Event<> onToggleAudio;
    static inline zen::Event<zen::vec3, zen::vec3, float> onFlick; // start, end, pow (swipe seconds)

    static void connect(bool offlineMode, int lvl, int nomPlayers, int nomAI) {
        onConnect(offlineMode, lvl, nomPlayers, nomAI);
    }
    static void setPins(bool pinsUp) { onSetPins(pinsUp); }
    static void sweepPins() { onSweepPins(); }
    static void disconnect() { onDisconnect(); }
    static void setScore(int frameIndex, int throwIndex, int score, bool gutterBall, int playerIndex) {
        onSetScore(frameIndex, throwIndex, score, gutterBall, playerIndex);
    }
    static void buttonPress(const std::string& buttonID) { onButtonPress(buttonID); }
    static void setActiveBall(zen::Transform* t) { onSetActiveBall(t); }
    static void resetPlayer(int playerIndex) { onResetPlayer(playerIndex); }
    static void playersTurn(int playerIndex) { onPlayerTurn(playerIndex); }
    static void fadeOut() { onFadeOut(); }
    static void fadeIn() { onFadeIn(); }
    static void fireBall() { onFireBall(); }
    static void startGame() { onGameStart(); }
    static void showTitleCard(const std::string& title) { onShowTitleCard(title); }
    static void gameover(int vic) { onGameOver(vic); }
    static void resetPins() { onResetPin(); }
    static void removePins() { onRemovePin(); }
    static void pinDown() { onPinDown(); }
    static void ballHitBowlingPit(const std::string& id) { onBallHitBowlingPit(id); }
    static void pinKnockDown(int score) { onPinKnockDown(score); }
    static void gutterBall() { onGutterBall(); }
    static void spareUI() { onSpare(); }
    static void gutterBallUI() { onGutterUI(); }
    static void strikeUI() { onStrike(); }
    static void toggleAudio() { onToggleAudio(); }
    static void flick(zen::vec3 start, zen::vec3 end, float pow) { onFlick(start, end, pow); }
};

} // namespace games::bowling
