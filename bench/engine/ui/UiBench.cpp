// Benchmarks for engine/ui: a menu screen of cards in a scroll view should lay out and build its
// draw list in well under a millisecond, so the UI costs little of a 16 ms frame.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Measures UI cost at three depths: rebuilding the draw list alone, a whole engine frame around
// the same menu, and laying out one paragraph without any menu. The first two each build their own
// Menu before the timed loop, so creating the cards is not counted.
constexpr int kCards = 68; // one per scene, as the main menu shows them

struct Menu {
    zen::Engine engine;
    // Not owned: it points to the system held by engine.
    zen::UiSystem* ui = nullptr;
    Menu() {
        engine.addSystem(std::make_unique<zen::InputSystem>());
        ui = &engine.addSystem(std::make_unique<zen::UiSystem>());
        zen::SceneObject& canvas = zen::ui::canvas(engine.activeScene(), "Canvas");
        zen::ui::background(canvas);
        // Two cards per row at 300 each: 34 rows make 10200, far taller than the 1100 view. The
        // integer division drops a row if kCards is odd.
        zen::SceneObject& list = zen::ui::scrollView(canvas, "List", {720.f, 1100.f}, kCards / 2 * 300.f);
        // Relies on scrollView having made a child of this name, as the result is dereferenced at
        // once.
        zen::SceneObject& content = *list.find("Content");
        for (int i = 0; i < kCards; ++i) {
            zen::SceneObject& card = zen::ui::panel(content, "Card" + std::to_string(i), {320.f, 280.f});
            // Even cards hang from the left edge, odd ones from the right. Card 5 is in row 2 on
            // the right, at y = -20 - 600 = -620.
            card.get<zen::RectTransform>()->place(
                {i % 2 ? 1.f : 0.f, 1.f}, {i % 2 ? -24.f : 24.f, -20.f - 300.f * static_cast<float>(i / 2)},
                {320.f, 280.f});
            zen::SceneObject& title = zen::ui::label(card, "Title", "Scene number " + std::to_string(i));
            title.get<zen::RectTransform>()->place({0.5f, 0.f}, {0.f, 20.f}, {280.f, 60.f});
            zen::ui::button(card, "Play", "Play", {200.f, 88.f});
        }
        // Runs one frame up front so that first-frame work stays out of the timings.
        engine.frame(1.0 / 60.0);
    }
};

void BM_RebuildMenu(benchmark::State& state) {
    Menu menu;
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.ui->rebuild().indices.size());
    state.counters["vertices"] = static_cast<double>(menu.ui->drawList().vertices.size());
    // What a software rasteriser pays for per frame, beside the pixels.
    state.counters["triangles"] = static_cast<double>(menu.ui->drawList().indices.size() / 3);
}
BENCHMARK(BM_RebuildMenu)->Unit(benchmark::kMicrosecond);

void BM_MenuFrame(benchmark::State& state) {
    Menu menu;
    for (auto _ : state)
        menu.engine.frame(1.0 / 60.0);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// The font lookup and the decoding happen once, so only layoutText is timed.
void BM_WrapParagraph(benchmark::State& state) {
    zen::Font& font = zen::Font::get(zen::FontFace::Regular);
    auto text = zen::decodeUtf8("Pop every bubble on the sheet before the timer runs out; the last one "
                                "always makes the loudest sound, so save it for the end.");
    for (auto _ : state)
        benchmark::DoNotOptimize(zen::layoutText(font, text, 28.f, 400.f).lines.size());
}
BENCHMARK(BM_WrapParagraph)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
