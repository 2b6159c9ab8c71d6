// HubRecorder: writes down every bowling hub notification a test cares about, in order.
#pragma once

#include "games/bowling/BaseGameManager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace games::bowling::test {

// Turns each notification into one line of text, so that a test can compare the order of events
// across different kinds with a plain vector of strings.
class HubRecorder {
public:
    HubRecorder() {
        using B = BaseGameManager;
        listen(B::onShowTitleCard, [this](const std::string& t) { add("title:" + t); });
        listen(B::onStrike, [this] { add("strike"); });
        listen(B::onSpare, [this] { add("spare"); });
        listen(B::onGutterUI, [this] { add("gutter"); });
        listen(B::onPinKnockDown, [this](int n) { add("knock:" + std::to_string(n)); });
        // Flattens the five arguments into one line: a strike on the very first ball reads
        // "score:0,1,10,lane,0".
        listen(B::onSetScore, [this](int f, int t, int s, bool g, int p) {
            add("score:" + std::to_string(f) + "," + std::to_string(t) + "," + std::to_string(s) + "," +
                (g ? "gutter" : "lane") + "," + std::to_string(p));
        });
        listen(B::onPlayerTurn, [this](int p) { add("turn:" + std::to_string(p)); });
        listen(B::onGameOver, [this](int v) { add("gameover:" + std::to_string(v)); });
        listen(B::onResetPin, [this] { add("resetPins"); });
        listen(B::onRemovePin, [this] { add("removePins"); });
        listen(B::onSetPins, [this](bool up) { add(up ? "setPins:up" : "setPins:down"); });
        listen(B::onSweepPins, [this] { add("sweep"); });
        listen(B::onFadeOut, [this] { add("fadeOut"); });
        listen(B::onFadeIn, [this] { add("fadeIn"); });
        listen(B::onResetPlayer, [this](int p) { add("resetPlayer:" + std::to_string(p)); });
    }
    // The callbacks hold a pointer to this recorder and the hub's events outlive it, so any left
    // subscribed would write into a dead object.
    ~HubRecorder() {
        for (auto& undo : unsubscribe_)
            undo();
    }
    // A copy would hold the same undo list and drop the subscriptions of the original, whose
    // callbacks still write to the original.
    HubRecorder(const HubRecorder&) = delete;
    HubRecorder& operator=(const HubRecorder&) = delete;

    std::vector<std::string> lines;

    // The lines that begin with `prefix`, with the prefix cut off.
    [[nodiscard]] std::vector<std::string> with(const std::string& prefix) const {
        std::vector<std::string> out;
        // rfind from position 0 can match at the start of the line and nowhere else.
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l.substr(prefix.size()));
        return out;
    }
    // Matches whole lines, so count("score:") is 0 even when scores were recorded; use with() for
    // lines that carry values.
    [[nodiscard]] long count(const std::string& line) const {
        return std::count(lines.begin(), lines.end(), line);
    }
    void clear() { lines.clear(); }

private:
    void add(std::string line) { lines.push_back(std::move(line)); }
    // The argument types are deduced from the event, and the lambda is wrapped to fit them. The
    // event is kept by reference for the later unsubscribe, so it has to outlive the recorder.
    template <class... A, class F> void listen(zen::Event<A...>& event, F fn) {
        const int id = event.subscribe(std::function<void(A...)>(fn));
        unsubscribe_.push_back([&event, id] { event.unsubscribe(id); });
    }
    std::vector<std::function<void()>> unsubscribe_;
};

} // namespace games::bowling::test
