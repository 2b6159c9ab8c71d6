/*
 * Puts a small addition sum in front of an action and runs that action only when the right answer
 * is pressed. showParentalGate builds the backdrop, card and buttons under a layer, and has the
 * gate draw its numbers before the labels read them. Each answer button passes its index to the
 * gate, which compares the value there with the sum. Answering and cancelling both end in the same
 * close step, which marks the gate closed and destroys the whole tree.
 */
#include "ads/house/ParentalGate.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"

#include <algorithm>
#include <string>
#include <utility>

namespace ads::house {

using zen::vec2;
using zen::vec4;
namespace palette = zen::ui::palette;
namespace type = zen::ui::type;

void ParentalGate::ask(zen::RandomStream& rng) {
    a = rng.range(11, 20);
    b = rng.range(3, 10);
    const int sum = a + b;
    // Every slot starts as the sum; slots 1 and 2 are then overwritten, leaving slot 0 right until
    // the shuffle.
    answers = {sum, sum, sum};
    // Two wrong answers, each a different small step off the sum.
    const int near = rng.range(1, 4);
    answers[1] = sum + (rng.chance(0.5f) ? near : -near);
    int far = rng.range(1, 4);
    // Repeats only when both wrong answers match. With 14 + 5 = 19 and a first wrong answer of 21,
    // drawing +2 again gives 21; far then steps from 2 to 3, so the next try is 22 or 16. A
    // changed step cannot collide, so two passes are the most it takes.
    do {
        answers[2] = sum + (rng.chance(0.5f) ? far : -far);
        far = far % 3 + 1;
    } while (answers[2] == answers[1]);
    // Shuffles from the last slot down, so the right answer can land in any position.
    for (int i = 2; i > 0; --i)
        std::swap(answers[static_cast<size_t>(i)], answers[static_cast<size_t>(rng.range(0, i + 1))]);
}

void ParentalGate::answer(int index) {
    // One answer counts: later presses and indexes outside the array are ignored.
    if (closed_ || index < 0 || index >= static_cast<int>(answers.size()))
        return;
    passed_ = answers[static_cast<size_t>(index)] == a + b;
    ZEN_LOG_INFO("ads", "parental gate %s", passed_ ? "passed" : "answered wrongly; nothing opens");
    // Copied out before close() destroys the object that holds onPassed; the callback then runs
    // with the gate already closed. An empty onPassed is allowed.
    std::function<void()> then = passed_ ? onPassed : nullptr;
    close();
    if (then)
        then();
}

void ParentalGate::cancel() {
    if (!closed_)
        close();
}

void ParentalGate::close() {
    // Set before destroy(), so any further answer or cancel does nothing.
    closed_ = true;
    object().destroy();
}

void ParentalGate::inspect(zen::Inspector& out) const {
    out.field("question", std::to_string(a) + " + " + std::to_string(b));
    out.field("passed", passed_);
}

ParentalGate& showParentalGate(zen::SceneObject& layer, zen::RandomStream& rng,
                               std::function<void()> onPassed) {
    zen::SceneObject& root = layer.spawnChild("ParentalGate");
    root.add<zen::RectTransform>().stretch();
    root.add<zen::Image>().color = vec4(0.17f, 0.18f, 0.26f, 0.6f); // keeps every tap behind the card
    ParentalGate& gate = root.add<ParentalGate>();
    gate.onPassed = std::move(onPassed);
    // Must come before the labels and buttons below, which copy the numbers into their text.
    gate.ask(rng);

    zen::SceneObject& card = zen::ui::panel(root, "Card", vec2(600.f, 520.f));
    card.get<zen::RectTransform>()->pivot = vec2(0.5f);
    card.get<zen::Image>()->raycastTarget = true;
    auto text = [&](const char* name, std::string value, float size, vec4 color, float y, bool bold) {
        zen::SceneObject& l = zen::ui::label(card, name, std::move(value), size, color);
        l.get<zen::RectTransform>()->place(vec2(0.5f, 1.f), vec2(0.f, y), vec2(540.f, size * 1.6f));
        l.get<zen::Label>()->face = bold ? zen::FontFace::Bold : zen::FontFace::Regular;
        l.get<zen::Label>()->raycastTarget = false;
    };
    text("Title", "Ask a grown-up", type::kHeading, palette::kText, -40.f, true);
    text("Body", "This opens a page outside the app. To go on, solve:", type::kBody, palette::kTextSecondary,
         -110.f, false);
    text("Question", std::to_string(gate.a) + " + " + std::to_string(gate.b) + " = ?", type::kTitle,
         palette::kText, -196.f, true);
    // The handlers test this reference before each use instead of holding a bare pointer to the
    // gate.
    const zen::Ref<ParentalGate> g(gate);
    for (int i = 0; i < 3; ++i) {
        zen::SceneObject& b = zen::ui::button(card, "Answer" + std::to_string(i),
                                              std::to_string(gate.answers[static_cast<size_t>(i)]),
                                              vec2(160.f, 96.f), palette::kPrimary);
        // Offsets of -180, 0 and 180 leave 20 units between buttons 160 wide.
        b.get<zen::RectTransform>()->place(vec2(0.5f, 0.f), vec2((i - 1) * 180.f, 140.f), vec2(160.f, 96.f));
        b.get<zen::Button>()->onClick += [g, i] {
            if (g)
                g->answer(i);
        };
    }
    zen::SceneObject& cancel =
        zen::ui::button(card, "GateCancel", "Cancel", vec2(240.f, 80.f), palette::kTextSecondary);
    cancel.get<zen::RectTransform>()->place(vec2(0.5f, 0.f), vec2(0.f, 32.f), vec2(240.f, 80.f));
    cancel.get<zen::Button>()->onClick += [g] {
        if (g)
            g->cancel();
    };
    // The reference is good only until the gate is answered or cancelled, since either destroys
    // its object.
    return gate;
}

} // namespace ads::house
