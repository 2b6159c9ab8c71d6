/*
 * Gives the desk scenes their common pieces: a root and UI panel per toy, the count card, reset
 * button and hint placed on that panel, the tabs that switch toys, and a small particle burst. A
 * scene makes its DeskToyParts first, fills them, and then passes them all to addToySwitch, which
 * leaves one toy active.
 */
#include "toys/desk/DeskStage.h"

#include "engine/core/Scene.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "toys/desk/ToySwitch.h"

#include <algorithm>

namespace toys::desk {

using namespace zen;
namespace palette = zen::ui::palette;

DeskToyParts toyParts(Scene& scene, SceneObject& canvas, const std::string& name) {
    DeskToyParts parts;
    // The root stands in the scene and the panel under the canvas, so hiding a toy means switching
    // both. The panel fills its parent, which lets its children anchor to the canvas edges.
    parts.root = &scene.spawn(name);
    parts.panel = &canvas.spawnChild(name + "UI");
    parts.panel->add<RectTransform>().stretch();
    return parts;
}

Label& countCard(SceneObject& panel, const std::string& caption, float fromTop) {
    SceneObject& card = ui::panel(panel, "CountCard", {260.f, 118.f});
    // Offsets from a top anchor count downward as negatives, hence the sign on fromTop.
    card.get<RectTransform>()->place({0.5f, 1.f}, {0.f, -fromTop}, {260.f, 118.f});
    SceneObject& count = ui::label(card, "Count", "0", ui::type::kTitle);
    count.get<RectTransform>()->place({0.5f, 1.f}, {0.f, -8.f}, {240.f, 66.f});
    count.get<Label>()->face = FontFace::Bold;
    SceneObject& text = ui::label(card, "Caption", caption, ui::type::kCaption, palette::kTextSecondary);
    text.get<RectTransform>()->place({0.5f, 0.f}, {0.f, 14.f}, {250.f, 30.f});
    return *count.get<Label>();
}

SceneObject& resetButton(SceneObject& panel, std::string name, float fromTop) {
    SceneObject& b = ui::button(panel, std::move(name), "Reset", {132.f, 88.f}, palette::kLavender);
    // Lines up with a count card given the same fromTop: 15 is half the difference of their
    // heights (118 - 88), and x = 214 leaves a gap of 18 between the card's edge at 130 and the
    // button's at 148.
    b.get<RectTransform>()->place({0.5f, 1.f}, {214.f, -fromTop - 15.f}, {132.f, 88.f});
    b.find("Label")->get<Label>()->maxSize = ui::type::kCaption + 4.f;
    return b;
}

SceneObject& hint(SceneObject& panel, const std::string& text, float fromBottom) {
    SceneObject& h = ui::label(panel, "Tutorial", text, ui::type::kBody, palette::kTextSecondary);
    h.get<RectTransform>()->place({0.5f, 0.f}, {0.f, fromBottom}, {660.f, 44.f});
    return h;
}

ToySwitch& addToySwitch(Scene& scene, SceneObject& canvas, const std::vector<std::string>& labels,
                        const std::vector<DeskToyParts>& toys, int buildIndex, float at, bool top) {
    ToySwitch& sw = scene.spawn("ToySwitch").add<ToySwitch>();
    // Tabs narrow once four or more would run off a portrait screen.
    const float pitch = std::min(200.f, 640.f / static_cast<float>(std::max<size_t>(labels.size(), 1)));
    // Three tabs keep the full pitch of 200 and make a card 632 wide; four shrink to 160 and make
    // it 672, which is also the upper limit for more.
    const float width = pitch * static_cast<float>(labels.size()) + 32.f;
    SceneObject& card = ui::panel(canvas, "ToyTabs", {width, 104.f});
    card.get<RectTransform>()->place({0.5f, top ? 1.f : 0.f}, {0.f, top ? -at : at}, {width, 104.f});
    const Ref<ToySwitch> self(sw);
    for (size_t i = 0; i < labels.size(); ++i) {
        SceneObject& b =
            ui::button(card, "Tab_" + labels[i], labels[i], {pitch - 12.f, 80.f}, palette::kCard);
        // Centres the row: three tabs get -1, 0 and 1, four get -1.5 to 1.5. The subtraction
        // cannot wrap, as the loop body needs at least one label.
        const float offset = static_cast<float>(i) - 0.5f * static_cast<float>(labels.size() - 1);
        b.get<RectTransform>()->place({0.5f, 0.5f}, {pitch * offset, 0.f}, {pitch - 12.f, 80.f});
        // The tab's index is also the toy's index, so labels and toys must come in the same order.
        b.get<Button>()->onClick += [self, i] {
            if (self)
                self->show(static_cast<int>(i));
        };
        sw.tabs.emplace_back(*b.get<Button>());
    }
    for (const DeskToyParts& t : toys)
        sw.toys.push_back({*t.root, *t.panel});
    // The remembered toy shows from the build, so the others never run a first frame unseen.
    const int remembered = ToySwitch::shown[static_cast<size_t>(buildIndex)];
    // A remembered index that is negative or past the last toy falls back to the first. The build
    // index must be a valid position in ToySwitch::shown.
    const int chosen = remembered >= 0 && remembered < static_cast<int>(toys.size()) ? remembered : 0;
    for (size_t t = 0; t < toys.size(); ++t) {
        toys[t].root->setActive(static_cast<int>(t) == chosen);
        toys[t].panel->setActive(static_cast<int>(t) == chosen);
    }
    return sw;
}

ParticleSystem& bitsBurst(SceneObject& object, int count, vec4 from, vec4 to, float speed, float gravity,
                          bool playOnEnable) {
    // The speed given is the upper bound: 2 sends bits out at 1 to 2.
    return addBurst(object, {.count = count,
                             .duration = 1.2f,
                             .coneAngle = 55.f,
                             .speed = {speed * 0.5f, speed},
                             .lifetime = {0.5f, 0.9f},
                             .size = {0.05f, 0.11f},
                             .endSizeScale = 0.6f,
                             .gravityModifier = gravity,
                             .startColor = from,
                             .endColor = to,
                             .playOnEnable = playOnEnable});
}

} // namespace toys::desk
