/*
 * Builds the shell's shared widgets in code: round glyph buttons, a dimming layer and the whole
 * settings card. buildSettingsPanel stacks the card's rows from the top down. Each row starts as a
 * rowLine; switch rows add glyphTiles at the left and a slidingSwitch at the right, while level
 * rows hold a slider. Switches and sliders are given the UIHandler passed in, which also receives
 * the tiles of the sound, music and vibration rows. Card and fade are returned hidden, and showing
 * them is left to the caller.
 */
#include "shell/ShellUi.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "shell/ComfortSwitch.h"
#include "shell/PanelSlideIn.h"
#include "shell/ToggleSliderMusic.h"
#include "shell/UIHandler.h"
#include "shell/VolumeSlider.h"

#include <algorithm>
#include <vector>

namespace shell {

using zen::vec2;
using zen::vec4;
namespace palette = zen::ui::palette;

zen::SceneObject& glyphButton(zen::SceneObject& parent, std::string name, const char* glyphText, vec2 anchor,
                              vec2 position, float size, vec4 color) {
    zen::SceneObject& b = zen::ui::button(parent, std::move(name), glyphText, vec2(size), color);
    zen::RectTransform& rt = *b.get<zen::RectTransform>();
    rt.place(anchor, position, vec2(size));
    rt.pivot = vec2(0.5f);
    // Half the size as radius turns the square into a circle: 96 gives 48.
    b.get<zen::Image>()->cornerRadius = size * 0.5f;
    // The glyph's label is found by its child name; if there is none, the text size stays as the
    // factory made it.
    if (auto* label = b.find("Label"))
        if (auto* l = label->get<zen::Label>()) {
            l->maxSize = size * 0.5f;
            l->fontSize = size * 0.5f;
        }
    return b;
}

zen::SceneObject& fadeLayer(zen::SceneObject& parent, std::string name) {
    zen::SceneObject& f = parent.spawnChild(std::move(name));
    f.add<zen::RectTransform>().stretch();
    zen::Image& img = f.add<zen::Image>();
    // Unlike the decorative images below, this one leaves raycastTarget at its default, since the
    // layer has to catch taps.
    img.color = vec4(0.17f, 0.18f, 0.26f, 0.45f);
    f.setActive(false);
    return f;
}

namespace {

constexpr float kCardWidth = 620.f, kRowWidth = 560.f;
constexpr float kRowHeight = 88.f, kSliderRowHeight = 60.f;

// The glyph tile of a row in an on and an off look; returns the pair (off, on).
std::vector<zen::Ref<zen::SceneObject>> glyphTiles(zen::SceneObject& line, const std::string& name,
                                                   const char* glyphText) {
    // Index 0 is the off look and index 1 the on look. Both sit on the same spot and neither is
    // hidden here, so whoever receives the pair must show one at a time.
    std::vector<zen::Ref<zen::SceneObject>> looks;
    for (int on = 0; on < 2; ++on) {
        zen::SceneObject& icon = line.spawnChild(name + (on ? "IconOn" : "IconOff"));
        icon.add<zen::RectTransform>().place(vec2(0.f, 0.5f), vec2(8.f, 0.f), vec2(72.f));
        zen::Image& tile = icon.add<zen::Image>();
        tile.cornerRadius = 20.f;
        tile.color = on ? palette::kSky : palette::kTrack;
        tile.raycastTarget = false;
        zen::SceneObject& g = zen::ui::label(icon, "Glyph", glyphText, 36.f,
                                             on ? palette::kTextOnAccent : palette::kTextSecondary);
        g.get<zen::RectTransform>()->stretch();
        looks.emplace_back(icon);
    }
    return looks;
}

// Adds an empty row to the card. y is measured from the card's top edge and is negative downwards;
// a null titleText leaves the title out, as the level rows do.
zen::SceneObject& rowLine(zen::SceneObject& card, const std::string& name, const char* titleText, float y,
                          float height) {
    zen::SceneObject& line = card.spawnChild(name + "Row");
    line.add<zen::RectTransform>().place(vec2(0.5f, 1.f), vec2(0.f, y), vec2(kRowWidth, height));
    if (titleText) {
        zen::SceneObject& title = zen::ui::label(line, "Title", titleText, zen::ui::type::kBody);
        // The title starts at 100, clear of the glyph tile, which spans 8 to 80.
        title.get<zen::RectTransform>()->place(vec2(0.f, 0.5f), vec2(100.f, 0.f), vec2(300.f, 56.f));
        title.get<zen::Label>()->alignment = zen::HAlign::Left;
    }
    return line;
}

// The sliding switch at the right of a row: a pill track in two looks and a white knob that glides
// between its ends. S is the switch's behaviour (what it stands for).
template <class S> S& slidingSwitch(zen::SceneObject& line, const std::string& name, UIHandler& handler) {
    // S must offer UIHandler, toggleOn, toggleOff, onText, offText, knob and OnClickToggle, or the
    // template does not compile.
    zen::SceneObject& sw = line.spawnChild(name);
    sw.add<zen::RectTransform>().place(vec2(1.f, 0.5f), vec2(-8.f, 0.f), vec2(124.f, 72.f));
    zen::Image& hit = sw.add<zen::Image>();
    // Fully transparent: this image is the press area of the whole switch, and the track and knob
    // images decline raycasts so that they do not take its taps.
    hit.color = vec4(1.f, 1.f, 1.f, 0.f);
    hit.cornerRadius = 36.f;
    zen::Button& button = sw.add<zen::Button>();
    button.bounce = false;
    S& slider = sw.add<S>();
    slider.UIHandler = handler;
    for (int on = 0; on < 2; ++on) {
        zen::SceneObject& track = sw.spawnChild(on ? "TrackOn" : "TrackOff");
        track.add<zen::RectTransform>().stretch();
        zen::Image& t = track.add<zen::Image>();
        t.cornerRadius = 36.f;
        t.color = on ? palette::kSuccess : palette::kTrack;
        t.raycastTarget = false;
        zen::SceneObject& text =
            zen::ui::label(track, on ? "OnText" : "OffText", on ? "ON" : "OFF", zen::ui::type::kCaption,
                           on ? palette::kTextOnAccent : palette::kTextSecondary);
        // Each word sits on the side its knob position leaves free: OFF is right of centre because
        // the knob starts at the left.
        text.get<zen::RectTransform>()->place(vec2(0.5f), vec2(on ? -30.f : 30.f, 0.f), vec2(60.f, 40.f));
        (on ? slider.toggleOn : slider.toggleOff) = &t;
        (on ? slider.onText : slider.offText) = text.get<zen::Label>();
    }
    zen::SceneObject& knob = sw.spawnChild("Knob");
    // The off position: a 60 wide knob centred at -26 reaches -56, which leaves 6 units to the
    // track's edge at -62.
    zen::RectTransform& kr = knob.add<zen::RectTransform>().place(vec2(0.5f), vec2(-26.f, 0.f), vec2(60.f));
    kr.pivot = vec2(0.5f);
    zen::Image& k = knob.add<zen::Image>();
    k.cornerRadius = 30.f;
    k.shadow = true;
    k.raycastTarget = false;
    slider.knob = kr;
    // The click holds a Ref and tests it, so a press after the switch is gone does nothing.
    button.onClick += [s = zen::Ref<S>(slider)] {
        if (s)
            s->OnClickToggle();
    };
    return slider;
}

struct SwitchRow {
    const char* name;
    const char* title;
    const char* glyph;
    // Serves both as the switch's toggleType and as the choice of the handler list that gets the
    // tiles: 0 sound, 1 vibration, anything else music.
    int type;
};

// A settings switch row: the glyph in its two looks, the title and the switch.
void switchRow(zen::SceneObject& card, const SwitchRow& row, float y, UIHandler& handler) {
    zen::SceneObject& line = rowLine(card, row.name, row.title, y, kRowHeight);
    std::vector<zen::Ref<zen::SceneObject>> pair = glyphTiles(line, row.name, row.glyph);
    slidingSwitch<ToggleSliderMusic>(line, row.name, handler).toggleType = row.type;
    switch (row.type) {
    case 0:
        handler.SoundONOff = pair;
        break;
    case 1:
        handler.VibrateON = pair;
        break;
    default:
        handler.MusicON = pair;
        break;
    }
}

// The level under a switch, in line with the row's title.
void levelRow(zen::SceneObject& card, const char* name, int volumeType, float y, UIHandler& handler) {
    zen::SceneObject& line = rowLine(card, name, nullptr, y, kSliderRowHeight);
    zen::SceneObject& s = zen::ui::slider(line, name, 0.f, 1.f, 1.f, vec2(448.f, 48.f));
    s.get<zen::RectTransform>()->place(vec2(0.f, 0.5f), vec2(100.f, 0.f), vec2(448.f, 48.f));
    VolumeSlider& level = s.add<VolumeSlider>();
    // Numbered apart from toggleType: the music level is 1 here, while 1 is vibration among the
    // switches and music is 2.
    level.volumeType = volumeType;
    level.UIHandler = handler;
    level.slider = s.get<zen::Slider>();
}

void comfortRow(zen::SceneObject& card, const char* name, const char* title, const char* glyphText,
                ComfortSwitch::Setting setting, float y, UIHandler& handler) {
    zen::SceneObject& line = rowLine(card, name, title, y, kRowHeight);
    std::vector<zen::Ref<zen::SceneObject>> looks = glyphTiles(line, name, glyphText);
    ComfortSwitch& sw = slidingSwitch<ComfortSwitch>(line, name, handler);
    sw.setting = setting;
    // The tile shows the setting's state as the sound rows do; the switch keeps it in step.
    sw.tiles = looks;
}

// Keeps a card whole on a short screen (a landscape toy): it shrinks to fit, never grows.
class FitOnScreen : public zen::Behaviour {
public:
    // Runs each frame while the card is on screen, so it follows a resize or rotation, and also
    // overrides any other scale set on the card earlier in the frame.
    void onLateUpdate() override {
        zen::RectTransform* rt = object().get<zen::RectTransform>();
        if (!rt || !rt->onScreen())
            return;
        // Four percent of the parent stays free as a margin.
        const zen::vec2 room = rt->parentRect().size() * 0.96f;
        // Measured against the unscaled sizeDelta, so last frame's scale does not feed back. For a
        // 932 high card in a parent 720 high, 691.2 / 932 gives about 0.74, if the width allows
        // it.
        const float fit = std::min({1.f, room.x / rt->sizeDelta.x, room.y / rt->sizeDelta.y});
        // A parent that has no size yet would give 0 and collapse the card, so full scale is used
        // instead.
        rt->scale = fit > 0.f ? fit : 1.f;
    }
};

} // namespace

SettingsPanel buildSettingsPanel(zen::SceneObject& parent, UIHandler& handler) {
    SettingsPanel out;
    // Made before the card because the fade belongs behind it.
    out.fade = &fadeLayer(parent, "SettingFade");
    constexpr float kTop = -124.f, kGap = 8.f;
    // Must match the rows below: six switch rows, two level rows, the 48 high heading, a gap after
    // each of these nine, and 40 at the bottom. That is 124 + 528 + 120 + 48 + 72 + 40 = 932; a
    // new row needs its height and gap added here.
    const float height = -kTop + 6.f * kRowHeight + 2.f * kSliderRowHeight + 48.f + 9.f * kGap + 40.f;
    zen::SceneObject& card = zen::ui::panel(parent, "Setting", vec2(kCardWidth, height));
    out.panel = &card;
    // A centred pivot lets FitOnScreen shrink the card about its middle.
    card.get<zen::RectTransform>()->pivot = vec2(0.5f);
    card.add<PanelSlideIn>();
    card.add<FitOnScreen>();
    zen::SceneObject& title = zen::ui::label(card, "Title", "Settings", zen::ui::type::kHeading);
    title.get<zen::RectTransform>()->place(vec2(0.5f, 1.f), vec2(0.f, -40.f), vec2(400.f, 64.f));
    title.get<zen::Label>()->face = zen::FontFace::Bold;

    float y = kTop;
    // Each row's top edge, one under the other.
    auto next = [&](float h) {
        // Returns the current top, then moves down by the row and its gap: the first 88 high row
        // gets -124 and the next starts at -220. The order of the calls is therefore the order on
        // the card.
        const float top = y;
        y -= h + kGap;
        return top;
    };
    switchRow(card, {"SoundSwitch", "Sound", glyph::kSound, 0}, next(kRowHeight), handler);
    levelRow(card, "SoundLevel", 0, next(kSliderRowHeight), handler);
    switchRow(card, {"MusicSwitch", "Music", glyph::kMusic, 2}, next(kRowHeight), handler);
    levelRow(card, "MusicLevel", 1, next(kSliderRowHeight), handler);
    switchRow(card, {"VibrateSwitch", "Vibration", glyph::kVibrate, 1}, next(kRowHeight), handler);

    zen::SceneObject& heading =
        zen::ui::label(card, "ComfortHeading", "Comfort", zen::ui::type::kCaption, palette::kTextSecondary);
    // The heading takes a 48 high slot but is set 8 lower within it, nearer to the comfort rows it
    // introduces.
    heading.get<zen::RectTransform>()->place(vec2(0.5f, 1.f), vec2(0.f, next(48.f) - 8.f),
                                             vec2(kRowWidth - 16.f, 40.f));
    heading.get<zen::Label>()->alignment = zen::HAlign::Left;
    heading.get<zen::Label>()->face = zen::FontFace::Bold;
    comfortRow(card, "CalmSwitch", "Calm mode", glyph::kCalm, ComfortSwitch::Setting::Calm, next(kRowHeight),
               handler);
    comfortRow(card, "MotionSwitch", "Reduced motion", glyph::kMotion, ComfortSwitch::Setting::ReducedMotion,
               next(kRowHeight), handler);
    comfortRow(card, "FlashSwitch", "Flash limit", glyph::kFlash, ComfortSwitch::Setting::FlashLimit,
               next(kRowHeight), handler);

    zen::SceneObject& close = glyphButton(card, "SettingClose", glyph::kClose, vec2(1.f, 1.f),
                                          vec2(-52.f, -52.f), 72.f, palette::kCoral);
    // No click is attached here; the caller connects the button to whatever hides the card and the
    // fade.
    out.close = close.get<zen::Button>();
    card.setActive(false);
    return out;
}

} // namespace shell
