/*
 * Builds the settings panel in code, along with the round buttons and fade layers it uses.
 * buildSettingsPanel makes the fade and the card, then has buildRow add one line per switch. Each
 * row links three parties: the button passes clicks to a ToggleSliderMusic, the slider holds the
 * track, text and knob it drives, and the UIHandler receives the row's pair of icons. The fade and
 * the card both come back inactive, for the caller to show.
 */
#include "shell/ShellUi.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/PanelSlideIn.h"
#include "shell/ToggleSliderMusic.h"
#include "shell/UIHandler.h"

namespace shell {

using zen::vec2;
using zen::vec4;
namespace palette = zen::ui::palette;

zen::SceneObject& glyphButton(zen::SceneObject& parent, std::string name, const char* glyphText, vec2 anchor,
                              vec2 position, float size, vec4 color) {
    zen::SceneObject& b = zen::ui::button(parent, std::move(name), glyphText, vec2(size), color);
    // The rect and the image are used unchecked, so zen::ui::button has to supply both; only the
    // label is allowed to be missing.
    zen::RectTransform& rt = *b.get<zen::RectTransform>();
    rt.place(anchor, position, vec2(size));
    rt.pivot = vec2(0.5f);
    // Half the side as radius turns the square into a circle: 36 for a size of 72.
    b.get<zen::Image>()->cornerRadius = size * 0.5f;
    if (auto* label = b.find("Label"))
        if (auto* l = label->get<zen::Label>()) {
            // Both sizes are set, so that the upper limit matches the chosen font size.
            l->maxSize = size * 0.5f;
            l->fontSize = size * 0.5f;
        }
    return b;
}

zen::SceneObject& fadeLayer(zen::SceneObject& parent, std::string name) {
    zen::SceneObject& f = parent.spawnChild(std::move(name));
    f.add<zen::RectTransform>().stretch();
    zen::Image& img = f.add<zen::Image>();
    // At an alpha of 0.45 the screen behind stays visible.
    img.color = vec4(0.17f, 0.18f, 0.26f, 0.45f);
    f.setActive(false);
    return f;
}

namespace {

// The type does two jobs: it tells the slider which setting it switches and picks the icon slot in
// UIHandler.
struct SwitchRow {
    const char* name;
    const char* title;
    const char* glyph;
    int type;
};

// One row: a glyph in an on and an off look, the title, and a sliding switch on the right.
void buildRow(zen::SceneObject& card, const SwitchRow& row, float y, UIHandler& handler) {
    zen::SceneObject& line = card.spawnChild(std::string(row.name) + "Row");
    line.add<zen::RectTransform>().place(vec2(0.5f, 1.f), vec2(0.f, y), vec2(560.f, 104.f));

    // Index 0 is the off look and index 1 the on look; the pair handed to the handler below keeps
    // this order.
    zen::SceneObject* looks[2] = {};
    for (int on = 0; on < 2; ++on) {
        zen::SceneObject& icon = line.spawnChild(std::string(row.name) + (on ? "IconOn" : "IconOff"));
        icon.add<zen::RectTransform>().place(vec2(0.f, 0.5f), vec2(8.f, 0.f), vec2(80.f));
        zen::Image& tile = icon.add<zen::Image>();
        tile.cornerRadius = 22.f;
        tile.color = on ? palette::kSky : palette::kTrack;
        // The icon only displays the state, so it takes no pointer hits.
        tile.raycastTarget = false;
        zen::SceneObject& g = zen::ui::label(icon, "Glyph", row.glyph, 40.f,
                                             on ? palette::kTextOnAccent : palette::kTextSecondary);
        g.get<zen::RectTransform>()->stretch();
        looks[on] = &icon;
    }
    zen::SceneObject& title = zen::ui::label(line, "Title", row.title, zen::ui::type::kBody);
    title.get<zen::RectTransform>()->place(vec2(0.f, 0.5f), vec2(112.f, 0.f), vec2(260.f, 56.f));
    title.get<zen::Label>()->alignment = zen::HAlign::Left;

    // The switch: a pill track in two looks and a white knob that glides between its ends.
    zen::SceneObject& sw = line.spawnChild(row.name);
    sw.add<zen::RectTransform>().place(vec2(1.f, 0.5f), vec2(-8.f, 0.f), vec2(124.f, 72.f));
    zen::Image& hit = sw.add<zen::Image>();
    // Fully transparent: this image gives the whole 124 by 72 switch a surface to press, while the
    // tracks and the knob above it turn their own raycasts off.
    hit.color = vec4(1.f, 1.f, 1.f, 0.f);
    zen::Button& button = sw.add<zen::Button>();
    button.bounce = false;
    ToggleSliderMusic& slider = sw.add<ToggleSliderMusic>();
    slider.toggleType = row.type;
    slider.UIHandler = handler;
    // Both tracks fill the same area and differ in colour and text. Each is handed to the slider,
    // which needs the two looks to switch between them.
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
        // The text sits on the side the knob leaves free: left of centre for ON, right of centre
        // for OFF.
        text.get<zen::RectTransform>()->place(vec2(0.5f), vec2(on ? -30.f : 30.f, 0.f), vec2(60.f, 40.f));
        (on ? slider.toggleOn : slider.toggleOff) = &t;
        (on ? slider.onText : slider.offText) = text.get<zen::Label>();
    }
    zen::SceneObject& knob = sw.spawnChild("Knob");
    // The knob starts at the off end. At -26 and 60 wide it spans -56 to 4 in a track reaching
    // from -62 to 62, which leaves a margin of 6, the same as above and below it.
    zen::RectTransform& kr = knob.add<zen::RectTransform>().place(vec2(0.5f), vec2(-26.f, 0.f), vec2(60.f));
    kr.pivot = vec2(0.5f);
    zen::Image& k = knob.add<zen::Image>();
    k.cornerRadius = 30.f;
    k.shadow = true;
    k.raycastTarget = false;
    slider.knob = kr;
    // The slider is held by reference and checked, since the click may come after it is gone.
    button.onClick += [s = zen::Ref<ToggleSliderMusic>(slider)] {
        if (s)
            s->OnClickToggle();
    };

    std::vector<zen::Ref<zen::SceneObject>> pair{zen::Ref<zen::SceneObject>(*looks[0]),
                                                 zen::Ref<zen::SceneObject>(*looks[1])};
    // The pair replaces what the handler held, so a second panel built for the same handler takes
    // over its icons.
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

} // namespace

SettingsPanel buildSettingsPanel(zen::SceneObject& parent, UIHandler& handler) {
    SettingsPanel out;
    out.fade = &fadeLayer(parent, "SettingFade");
    zen::SceneObject& card = zen::ui::panel(parent, "Setting", vec2(620.f, 540.f));
    out.panel = &card;
    card.add<PanelSlideIn>();
    zen::SceneObject& title = zen::ui::label(card, "Title", "Settings", zen::ui::type::kHeading);
    title.get<zen::RectTransform>()->place(vec2(0.5f, 1.f), vec2(0.f, -40.f), vec2(400.f, 64.f));
    title.get<zen::Label>()->face = zen::FontFace::Bold;
    const SwitchRow rows[] = {{"SoundSwitch", "Sound", glyph::kSound, 0},
                              {"VibrateSwitch", "Vibration", glyph::kVibrate, 1},
                              {"MusicSwitch", "Music", glyph::kMusic, 2}};
    // The rows land at -140, -264 and -388; a step of 124 with rows 104 high leaves 20 between
    // them.
    float y = -140.f;
    for (const SwitchRow& r : rows) {
        buildRow(card, r, y, handler);
        y -= 124.f;
    }
    zen::SceneObject& close = glyphButton(card, "SettingClose", glyph::kClose, vec2(1.f, 1.f),
                                          vec2(-52.f, -52.f), 72.f, palette::kCoral);
    // No click action is attached here; the caller gets the button to add its own.
    out.close = close.get<zen::Button>();
    // Hidden last, once the card has all its rows and its close button.
    card.setActive(false);
    return out;
}

} // namespace shell
