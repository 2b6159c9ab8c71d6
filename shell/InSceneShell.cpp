/*
 * Lays a bar of buttons, a settings panel and a music player over a running scene. addInSceneShell
 * first puts a UIHandler on a new canvas, then ties the buttons, the optional timer and the back
 * key to it. The callbacks hold Refs and test them before use, since a press may arrive once the
 * object has gone. Leaving the scene is one shared callback for button and key, and opening or
 * closing the settings is another, so the different routes to the same action cannot drift apart.
 */
#include "shell/InSceneShell.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/BGMHandler.h"
#include "shell/Comfort.h"
#include "shell/ShareScreenshot.h"
#include "shell/ShellUi.h"

#include <cstdio>
#include <functional>

namespace shell {

using zen::vec2;
namespace palette = zen::ui::palette;

namespace {

// Shows the shell timer as m:ss while the toy runs.
class ShellTimerLabel : public zen::Behaviour {
public:
    zen::Ref<UIHandler> handler;
    zen::Ref<zen::Label> label;
    // Reads the handler's count afresh on each update and keeps no time of its own. For 65 seconds
    // the division gives 1 and the remainder 5, which %02d pads to "1:05".
    void onUpdate() override {
        if (!handler || !label)
            return;
        char text[24];
        std::snprintf(text, sizeof text, "%d:%02d", handler->seconds / 60, handler->seconds % 60);
        label->text = text;
    }
};

// The back key (Escape; the device's back) is the back button, unless a panel of the shell is open:
// then it closes that first. It reads the key as the UI does, so a toy that switched its own touch
// input off does not trap the player.
class ShellBackKey : public zen::Behaviour {
public:
    zen::Ref<zen::SceneObject> panel;
    std::function<void()> back;
    std::function<void()> closePanel;
    void onUpdate() override {
        const zen::InputSystem* input = zen::Input::system();
        if (!input || !input->keyDown(zen::KeyCode::Escape))
            return;
        // An open panel takes the key even if closePanel is unset, so one press never both closes
        // the settings and leaves the scene.
        if (panel && panel->activeSelf()) {
            if (closePanel)
                closePanel();
        } else if (back) {
            back();
        }
    }
};

// Raises the one handler flag that belongs to the toy and leaves the others as they are. Count is
// no toy, so it sets nothing; a new toy needs its own case here.
void setFlag(UIHandler& h, TimedToy toy) {
    switch (toy) {
    case TimedToy::HydraullicPress:
        h.Hydroullic_Press = true;
        break;
    case TimedToy::Juicer:
        h.Juicerr = true;
        break;
    case TimedToy::MazeBall:
        h.MazeBall = true;
        break;
    case TimedToy::PaintingCounter:
        h.FramePainting = true;
        break;
    case TimedToy::CarrotKnife:
        h.VegitableCutting = true;
        break;
    case TimedToy::SoapCutting:
        h.Soap_Cutting = true;
        break;
    case TimedToy::PaperThrowBall:
        h.PaperThrow = true;
        break;
    case TimedToy::Count:
        break;
    }
}

} // namespace

// The source gets its clip, loop and bus before the handler is given it. dontDestroyOnLoad lets
// the object outlast the scene that spawned it, so the music can carry on through a scene change.
zen::SceneObject& addMusicPlayer(zen::Scene& scene) {
    zen::SceneObject& o = scene.spawn("BGM");
    zen::AudioSource& source = o.add<zen::AudioSource>();
    source.setClip("music");
    source.setLoop(true);
    source.setBus(zen::AudioBus::Music);
    BGMHandler& bgm = o.add<BGMHandler>();
    bgm.dontDestroyOnLoad = true;
    bgm.source = source;
    return o;
}

InSceneShell addInSceneShell(zen::Scene& scene, const InSceneShellOptions& options) {
    zen::SceneObject& canvas = zen::ui::canvas(scene, "ShellCanvas", options.sortOrder);
    UIHandler& handler = canvas.add<UIHandler>();
    zen::AudioSource& click = canvas.add<zen::AudioSource>();
    click.setClip("click");
    handler.ButtonClickSound = click;
    if (options.timedToy)
        setFlag(handler, *options.timedToy);

    // The top bar sits in the top 8 % that the toys leave free.
    zen::SceneObject& bar = canvas.spawnChild("ShellBar");
    bar.add<zen::RectTransform>().place(vec2(0.5f, 1.f), vec2(0.f, -12.f), vec2(720.f, 112.f));
    handler.Content = bar;
    const zen::Ref<UIHandler> h(handler);

    zen::SceneObject& back = glyphButton(bar, "BackButton", glyph::kBack, vec2(0.f, 0.5f), vec2(68.f, 0.f));
    // LogsShowExit has to come before LoadScene, while this scene's handler is still the current
    // one. If the handler is gone, the press does nothing.
    const auto goBack = [h] {
        if (!h)
            return;
        h->LogsShowExit();
        h->LoadScene("MainMenu");
    };
    back.get<zen::Button>()->onClick += goBack;
    zen::SceneObject& restart = glyphButton(bar, "RestartButton", glyph::kRestart, vec2(0.f, 0.5f),
                                            vec2(180.f, 0.f), 96.f, palette::kSuccess);
    // The handler is needed just for the click sound. The reload is a static call and goes ahead
    // without it.
    restart.get<zen::Button>()->onClick += [h] {
        if (h && UIHandler::isOnSound && h->ButtonClickSound)
            h->ButtonClickSound->play();
        UIHandler::ReloadCurrentScene();
    };
    // Running x of the right-hand buttons, moved 112 left for each optional one so that no gap is
    // left. With random play and share they sit at -180 and -292; with share alone it takes -180.
    float right = -68.f;
    zen::SceneObject& settings = glyphButton(bar, "SettingsButton", glyph::kSettings, vec2(1.f, 0.5f),
                                             vec2(right, 0.f), 96.f, palette::kLavender);
    if (options.randomPlay) {
        right -= 112.f;
        zen::SceneObject& random = glyphButton(bar, "RandomButton", glyph::kRandom, vec2(1.f, 0.5f),
                                               vec2(right, 0.f), 96.f, palette::kApricot);
        random.get<zen::Button>()->onClick += [] { UIHandler::RandomplayCommon(); };
    }
    if (options.share) {
        right -= 112.f;
        zen::SceneObject& shareButton = glyphButton(bar, "ShareButton", glyph::kShare, vec2(1.f, 0.5f),
                                                    vec2(right, 0.f), 96.f, palette::kSky);
        ShareScreenshot& share = shareButton.add<ShareScreenshot>();
        shareButton.get<zen::Button>()->onClick += [s = zen::Ref<ShareScreenshot>(share)] {
            if (s)
                s->shareScreenshot();
        };
    }
    if (options.showTimer) {
        // A pill under the bar, clear of the buttons however many there are.
        zen::SceneObject& pill = calmHidden(bar.spawnChild("TimePill"));
        pill.add<zen::RectTransform>().place(vec2(0.5f, 0.f), vec2(0.f, -64.f), vec2(160.f, 56.f));
        zen::Image& pillImage = pill.add<zen::Image>();
        // Half the pill's height of 56, which makes its ends fully round.
        pillImage.cornerRadius = 28.f;
        pillImage.color = zen::vec4(1.f, 1.f, 1.f, 0.85f);
        // The pill is display only, so its image must not catch touches meant for the toy beneath
        // it.
        pillImage.raycastTarget = false;
        zen::SceneObject& time = zen::ui::label(pill, "TimeLabel", "0:00", zen::ui::type::kBody);
        time.get<zen::RectTransform>()->stretch();
        time.get<zen::Label>()->face = zen::FontFace::Bold;
        ShellTimerLabel& shown = time.add<ShellTimerLabel>();
        shown.handler = handler;
        shown.label = time.get<zen::Label>();
    }

    SettingsPanel panel = buildSettingsPanel(canvas, handler);
    // Switches the panel and its fade together, with the same click both ways. It is copied into
    // three callbacks, which is why it holds Refs and not references to locals.
    auto open = [p = zen::Ref<zen::SceneObject>(*panel.panel), f = zen::Ref<zen::SceneObject>(*panel.fade),
                 h](bool on) {
        if (h && UIHandler::isOnSound && h->ButtonClickSound)
            h->ButtonClickSound->play();
        if (p)
            p->setActive(on);
        if (f)
            f->setActive(on);
    };
    settings.get<zen::Button>()->onClick += [open] { open(true); };
    panel.close->onClick += [open] { open(false); };
    ShellBackKey& backKey = canvas.add<ShellBackKey>();
    backKey.panel = *panel.panel;
    backKey.back = goBack;
    backKey.closePanel = [open] { open(false); };

    addMusicPlayer(scene);
    // These are plain pointers to objects of the scene. Unlike the Refs above they do not tell
    // when their object is gone, so callers should not keep them past the scene.
    return {&handler, &canvas};
}

} // namespace shell
