// The first two scenes: the splash (consent and loading screen) and the main menu with its catalogue.
#include "app/BootScenes.h"

#include "ads/AdsController.h"
#include "ads/RemoteConfigController.h"
#include "ads/sdk/LocalAdNetwork.h"
#include "ads/sdk/NativeAdPlugin.h"
#include "app/HouseAds.h"
#include "app/ScenePlan.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/ReviewService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/BannerStrip.h"
#include "shell/CardIcon.h"
#include "shell/DeactivateSelf.h"
#include "shell/Favorites.h"
#include "shell/InSceneShell.h"
#include "shell/LoadSceneSplash.h"
#include "shell/LoadingScene.h"
#include "shell/MainMenu.h"
#include "shell/PanelSlideIn.h"
#include "shell/PlaytimeTracker.h"
#include "shell/ShellUi.h"

#include <algorithm>
#include <cmath>

namespace app {

using zen::vec2;
using zen::vec4;
namespace palette = zen::ui::palette;
namespace type = zen::ui::type;

namespace {

// [SECTION] shared bits

zen::RectTransform& rectOf(zen::SceneObject& o) {
    // The object must already have a RectTransform, since the result of get is dereferenced
    // directly.
    return *o.get<zen::RectTransform>();
}

zen::SceneObject& text(zen::SceneObject& parent, std::string name, std::string value, float size, vec2 anchor,
                       vec2 position, vec2 box, vec4 color = palette::kText, bool bold = false) {
    zen::SceneObject& o = zen::ui::label(parent, std::move(name), std::move(value), size, color);
    rectOf(o).place(anchor, position, box);
    o.get<zen::Label>()->face = bold ? zen::FontFace::Bold : zen::FontFace::Regular;
    return o;
}

zen::AudioSource& clickSource(zen::SceneObject& o) {
    zen::AudioSource& s = o.add<zen::AudioSource>();
    s.setClip("click");
    return s;
}

// Declared here because promotedScenes() needs it before the menu part defines it.
bool built(int buildIndex);

// The house ads promote the scenes the menu lists and that exist.
std::vector<ads::sdk::PromotedScene> promotedScenes() {
    // The network calls this for each creative it makes, so the list is built afresh from the plan
    // and the catalogue as they are at that moment.
    std::vector<ads::sdk::PromotedScene> out;
    for (const PlannedScene& s : scenePlan())
        if (s.section != MenuSection::None && built(s.buildIndex))
            out.push_back({s.buildIndex, s.title});
    return out;
}

ads::AdsController& spawnAds(zen::Scene& scene, bool adsOnScreen) {
    // The orchestrator carries its settings, so it sits in the first scene and lives on, with the
    // network that serves it on the same object.
    zen::SceneObject& object = scene.spawn("AdsController");
    ads::sdk::LocalAdNetwork& network = object.add<ads::sdk::LocalAdNetwork>();
    network.configPath = ads::userDataFile(ads::sdk::AdNetworkConfig::kFileName);
    network.scenes = promotedScenes;
    // Without a window nobody could close a card, so headless runs let the network settle each ad.
    if (adsOnScreen)
        object.add<HouseAdsOwner>().attach(network);

    ads::RemoteConfigController& config =
        scene.spawn("RemoteConfigController").add<ads::RemoteConfigController>();
    config.dontDestroyOnLoad = true;
    // The adjacent raw strings join into a single JSON object, so the first piece has to end in
    // its comma for the joined text to stay valid.
    config.defaultParams = {
        {"AdConfigParam", R"({"interGap":25,"appOpenGap":20,"collapseGap":20,"showNative":true,)"
                          R"("showCollapse":true,"baitRate":0.05,"showInter":true})"},
        {"TestDevices", "[]"},
    };

    ads::AdsController& ads = object.add<ads::AdsController>();
    ads.dontDestroyOnLoad = true;
    ads.mediation = zen::Ref<ads::sdk::MediationSdk>(network);
    // The factory holds a Ref to the network, so plugins are made on demand and each one gets the
    // same network.
    ads.createNativeAdPlugin = [n = zen::Ref<ads::sdk::LocalAdNetwork>(network)] {
        return std::make_unique<ads::sdk::NativeAdPlugin>(n);
    };
    return ads;
}

// [SECTION] splash

zen::SceneObject& buildConsentPanel(zen::SceneObject& canvas, shell::LoadSceneSplash& splash) {
    // The button handlers hold this Ref instead of the raw reference and test it, so a press after
    // the controller is gone does nothing.
    const zen::Ref<shell::LoadSceneSplash> s(splash);
    zen::SceneObject& card = zen::ui::panel(canvas, "PrivacyPanel", vec2(620.f, 820.f));
    rectOf(card).place(vec2(0.5f), vec2(0.f, -60.f), vec2(620.f, 820.f));
    rectOf(card).pivot = vec2(0.5f);
    zen::SceneObject& badge = card.spawnChild("Badge");
    badge.add<zen::RectTransform>().place(vec2(0.5f, 1.f), vec2(0.f, -40.f), vec2(120.f));
    zen::Image& bi = badge.add<zen::Image>();
    bi.cornerRadius = 60.f;
    bi.color = palette::kMint;
    bi.raycastTarget = false;
    text(badge, "Glyph", "\u2713", 64.f, vec2(0.5f), vec2(0.f), vec2(120.f), palette::kTextOnAccent, true);

    text(card, "Title", "Before we start", type::kHeading, vec2(0.5f, 1.f), vec2(0.f, -184.f),
         vec2(540.f, 64.f), palette::kText, true);
    zen::SceneObject& body =
        text(card, "Body",
             "Zentovo keeps your settings and scores on this device and shows ads to stay free. "
             "Please read how we handle your data and tick the box to agree.",
             type::kBody, vec2(0.5f, 1.f), vec2(0.f, -264.f), vec2(540.f, 180.f), palette::kTextSecondary);
    body.get<zen::Label>()->lineSpacing = 1.15f;

    zen::SceneObject& link = card.spawnChild("PrivacyLink");
    link.add<zen::RectTransform>().place(vec2(0.5f, 1.f), vec2(0.f, -456.f), vec2(360.f, 64.f));
    // The image draws nothing at alpha 0; it is there to give the button an area of 360 by 64
    // units.
    link.add<zen::Image>().color = vec4(1.f, 1.f, 1.f, 0.f);
    link.add<zen::Button>().onClick += [s] {
        if (s)
            s->OpenLink("privacy");
    };
    text(link, "Label", "Privacy Policy", type::kBody, vec2(0.5f), vec2(0.f), vec2(360.f, 56.f),
         palette::kPrimary, true);

    // The tick box: a rounded square whose check mark shows once tapped; it cannot be unticked.
    zen::SceneObject& row = card.spawnChild("TickRow");
    row.add<zen::RectTransform>().place(vec2(0.5f, 1.f), vec2(0.f, -540.f), vec2(540.f, 72.f));
    zen::SceneObject& box = row.spawnChild("TickBox");
    box.add<zen::RectTransform>().place(vec2(0.f, 0.5f), vec2(0.f), vec2(72.f));
    zen::Image& boxImage = box.add<zen::Image>();
    boxImage.cornerRadius = 18.f;
    boxImage.color = palette::kTrack;
    box.add<zen::Button>().onClick += [s] {
        if (s)
            s->TickActive();
    };
    zen::SceneObject& tick = box.spawnChild("Tick");
    // An inset of 6 on the four sides leaves 60 by 60 of the 72 box, the size of the check mark's
    // own text box.
    tick.add<zen::RectTransform>().stretch(vec4(6.f));
    zen::Image& ti = tick.add<zen::Image>();
    ti.cornerRadius = 14.f;
    ti.color = palette::kSuccess;
    // The tick covers most of the box, so it must let taps through to the button beneath it.
    ti.raycastTarget = false;
    text(tick, "Mark", "\u2713", 44.f, vec2(0.5f), vec2(0.f), vec2(60.f), palette::kTextOnAccent, true);
    tick.setActive(false);
    zen::SceneObject& agree = text(row, "Agree", "I have read and agree", type::kBody, vec2(0.f, 0.5f),
                                   vec2(96.f, 0.f), vec2(440.f, 56.f));
    agree.get<zen::Label>()->alignment = zen::HAlign::Left;

    // Continue is two buttons in nearly the same place: this grey one is inert, and the green one
    // starts hidden and calls Updater(). The controller is handed only the green one, as
    // CountinueGreen.
    zen::SceneObject& grey =
        zen::ui::button(card, "ContinueGrey", "Continue", vec2(480.f, 104.f), palette::kDisabled);
    rectOf(grey).place(vec2(0.5f, 0.f), vec2(0.f, 44.f), vec2(480.f, 104.f));
    grey.get<zen::Button>()->interactable = false;
    zen::SceneObject& green =
        zen::ui::button(card, "CountinueGreen", "Continue", vec2(480.f, 104.f), palette::kSuccess);
    rectOf(green).place(vec2(0.5f, 0.f), vec2(0.f, 40.f), vec2(480.f, 104.f));
    green.get<zen::Button>()->onClick += [s] {
        if (s)
            s->Updater();
    };
    green.setActive(false);

    splash.Tick = tick;
    splash.CountinueGreen = green;
    return card;
}

// Builds the loading screen inactive, with its LoadingScene on the screen object itself, so the
// percentage, bar and text it is given come to life together when the object is switched on.
zen::SceneObject& buildLoadingScreen(zen::SceneObject& canvas) {
    zen::SceneObject& screen = canvas.spawnChild("Loading");
    screen.add<zen::RectTransform>().stretch();
    // The background takes taps so that nothing beneath the loading screen can be pressed while it
    // is up.
    zen::ui::background(screen, palette::kLilacTop, palette::kLilacBottom).get<zen::Image>()->raycastTarget =
        true;
    text(screen, "Logo", "Zentovo", 96.f, vec2(0.5f), vec2(0.f, 260.f), vec2(600.f, 130.f), palette::kText,
         true);
    text(screen, "Tagline", "Little toys for busy hands", type::kBody, vec2(0.5f), vec2(0.f, 170.f),
         vec2(600.f, 48.f), palette::kTextSecondary);

    zen::SceneObject& figure = screen.spawnChild("LoadingFigure");
    figure.add<zen::RectTransform>().place(vec2(0.5f), vec2(0.f, -20.f), vec2(320.f, 200.f));
    shell::LoadingFigure& anim = figure.add<shell::LoadingFigure>();
    anim.raycastTarget = false;

    zen::SceneObject& track = screen.spawnChild("BarTrack");
    track.add<zen::RectTransform>().place(vec2(0.5f), vec2(0.f, -200.f), vec2(480.f, 28.f));
    zen::Image& tr = track.add<zen::Image>();
    // Half the track's height of 28 gives round ends. The bar inside loses 4 on each side, so it
    // is 20 high and its radius of 10 does the same.
    tr.cornerRadius = 14.f;
    tr.color = vec4(1.f, 1.f, 1.f, 0.8f);
    tr.raycastTarget = false;
    zen::SceneObject& bar = track.spawnChild("Bar");
    bar.add<zen::RectTransform>().stretch(vec4(4.f));
    zen::Image& fill = bar.add<zen::Image>();
    fill.cornerRadius = 10.f;
    fill.color = palette::kPrimary;
    // Progress shows through fillAmount, which starts at 0, and not by resizing the bar;
    // LoadingScene gets this image as barImage.
    fill.fillMethod = zen::FillMethod::Horizontal;
    fill.fillAmount = 0.f;
    fill.raycastTarget = false;

    zen::SceneObject& percent = text(screen, "Percent", "0%", type::kHeading, vec2(0.5f), vec2(0.f, -264.f),
                                     vec2(240.f, 64.f), palette::kText, true);
    zen::SceneObject& blink = text(screen, "LoadingText", "Loading...", type::kBody, vec2(0.5f),
                                   vec2(0.f, -330.f), vec2(400.f, 48.f), palette::kTextSecondary);

    shell::LoadingScene& loading = screen.add<shell::LoadingScene>();
    loading.animLoading = anim;
    loading.loading_text = percent.get<zen::Label>();
    loading.loadlevelname = "MainMenu";
    loading.barImage = fill;
    loading.text_1 = blink.get<zen::Label>();
    screen.setActive(false); // the splash shows it once consent is settled
    return screen;
}

// [SECTION] menu

constexpr float kCardWidth = 316.f, kCardHeight = 300.f, kGap = 24.f, kHeaderHeight = 96.f;
// Shared palette, indexed by a running number modulo its length: cards, favourite rows and bubbles
// start again at pink after the seventh.
constexpr vec4 kTiles[] = {palette::kPink, palette::kApricot,  palette::kButter, palette::kMint,
                           palette::kSky,  palette::kLavender, palette::kCoral};

// The one test for whether a planned scene can be opened: the catalogue has an entry at its index
// and that entry has a builder. Cards, favourite rows and house ads rely on it.
bool built(int buildIndex) {
    const zen::SceneEntry* e = zen::SceneCatalogue::byIndex(buildIndex);
    return e && e->builder;
}

// Moves the highlight pill under the tab that matches the list's position.
class MenuTabs : public zen::Behaviour {
public:
    zen::Ref<shell::MainMenu> menu;
    zen::Ref<zen::RectTransform> pill;
    zen::Ref<zen::Label> toysText, gamesText;
    // Same offsets as the centres of the two tabs made in buildMainMenu(); changing one place
    // means changing the other.
    float toysX = -150.f, gamesX = 150.f;
    void onLateUpdate() override {
        if (!menu || !pill)
            return;
        const float span = menu->ToysCatagory - menu->GamesCatagory;
        // t goes from 0 at Toys to 1 at Games. With Toys at 1, Games at 0.4 and the list at 0.7, t
        // is 0.5 and the pill sits at x 0, midway. Scrolling past the Games position clamps to 1,
        // and a span of 0 gives t 0 instead of a division by zero.
        const float t =
            span > 0.f ? std::clamp((menu->ToysCatagory - menu->scrollValue()) / span, 0.f, 1.f) : 0.f;
        pill->anchoredPosition.x = toysX + (gamesX - toysX) * t;
        if (toysText)
            toysText->color = glm::mix(palette::kTextOnAccent, palette::kTextSecondary, t);
        if (gamesText)
            gamesText->color = glm::mix(palette::kTextSecondary, palette::kTextOnAccent, t);
    }
    void inspect(zen::Inspector& out) const override {
        out.field("pillX", pill ? pill->anchoredPosition.x : 0.f);
    }
};

// Shows the in-app review dialog the review service asks for and hands the answer back.
class ReviewDialog : public zen::Behaviour {
public:
    zen::Ref<zen::SceneObject> panel;
    void onStart() override {
        // The handler captures the panel's Ref and not this, and the id is kept so onDestroy() can
        // end the subscription: the service outlives the menu scene.
        id_ = zen::ReviewService::current().dialogRequested.subscribe([p = panel] {
            if (p)
                p->setActive(true);
        });
        // A dialog still waiting from the last visit of the menu is shown again, or it could never close.
        if (zen::ReviewService::current().dialogOpen() && panel)
            panel->setActive(true);
    }
    // id_ is 0 until onStart() has subscribed, so a dialog destroyed earlier has nothing to undo.
    void onDestroy() override {
        if (id_)
            zen::ReviewService::current().dialogRequested.unsubscribe(id_);
    }
    // Receives 1 to 5 from the stars and 0 from the Not now button. The panel is hidden first, so
    // it is already closed when the service hears the answer.
    void answer(int stars) {
        if (panel)
            panel->setActive(false);
        zen::ReviewService::current().answer(stars);
    }

private:
    int id_ = 0;
};

// Soft bubbles drifting up behind the menu: decoration for full-quality devices only.
class MenuBubbles : public zen::Graphic, public zen::UiAnimated {
public:
    [[nodiscard]] zen::UiAnimated* asAnimated() override { return this; }
    void animate(float dt) override { time_ += dt; }
    void paint(zen::UiPainter& painter, const zen::UiNode& node) override {
        constexpr int kCount = 9;
        const vec2 size = node.screen.size();
        for (int i = 0; i < kCount; ++i) {
            // Fixed lanes and speeds: the same picture for the same time, no random state.
            const float lane = (i + 0.5f) / kCount;
            // (i * 7) % 5 runs 0, 2, 4, 1, 3 and repeats, which gives speeds from 18 to 54 before
            // scaling, with neighbours that differ.
            const float speed = 18.f + 9.f * static_cast<float>((i * 7) % 5);
            // (i * 3) % 4 runs 0, 3, 2, 1 and repeats, so the radii lie between 22 and 64 before
            // scaling.
            const float r = (22.f + 14.f * static_cast<float>((i * 3) % 4)) * node.scale;
            // Wraps over the screen height plus a diameter and starts a radius outside it: with
            // height 1280 and r 22, y goes from -22 to 1302, so a bubble is fully out of view when
            // it jumps back. The i * 157 term spreads the starting heights.
            const float y =
                std::fmod(time_ * speed * node.scale + i * 157.f * node.scale, size.y + 2.f * r) - r;
            // Each bubble sways up to 18 scaled units either side of its lane; adding i puts them
            // out of step.
            const float x = lane * size.x + std::sin(time_ * 0.6f + i) * 18.f * node.scale;
            zen::ShapeStyle st;
            st.color = kTiles[static_cast<size_t>(i) % std::size(kTiles)] * vec4(1.f, 1.f, 1.f, 0.16f) *
                       drawnColor();
            st.radius = r;
            const vec2 c = node.screen.min + vec2(x, y);
            painter.shape({c - vec2(r), c + vec2(r)}, st);
        }
    }

private:
    float time_ = 0.f;
};

// The heart on a card: filled when the scene is a favourite.
class FavoriteHeart : public zen::Behaviour {
public:
    std::string sceneName;
    zen::Ref<zen::Label> glyph;
    // Colours the heart from the stored favourites. buildCard() sets sceneName and glyph only
    // after adding the component, so this reading cannot move into a constructor.
    void onStart() override { refresh(); }
    // The result of the toggle is dropped because refresh() asks Favorites again, so the heart
    // shows what the store holds.
    void toggle() {
        (void)shell::Favorites::toggle(sceneName);
        refresh();
    }
    void refresh() {
        if (glyph)
            glyph->color = shell::Favorites::contains(sceneName) ? palette::kPink : palette::kDisabled;
    }
};

// The favourites panel's rows, rebuilt each time it opens.
class FavoriteList : public zen::Behaviour {
public:
    zen::Ref<shell::MainMenu> menu;
    zen::Ref<zen::SceneObject> rows, empty;
    static constexpr int kMaxRows = 5;
    void onEnable() override {
        // Without the rows object there is nothing to fill; buildMainMenu() assigns it after the
        // component was added.
        if (!rows)
            return;
        for (size_t i = 0; i < rows->childCount(); ++i)
            rows->child(i).destroy();
        int n = 0;
        for (const std::string& name : shell::Favorites::list()) {
            const PlannedScene* planned = nullptr;
            for (const PlannedScene& p : scenePlan())
                planned = name == p.name ? &p : planned;
            // Names without a plan entry, scenes that are not built, and favourites beyond the
            // fifth row are skipped; a skipped name uses up no row.
            if (!planned || !built(planned->buildIndex) || n == kMaxRows)
                continue;
            zen::SceneObject& row =
                zen::ui::button(*rows, "FavRow_" + name, planned->title, vec2(520.f, 80.f),
                                kTiles[static_cast<size_t>(n) % std::size(kTiles)]);
            // Rows are 80 high on a step of 96, leaving 16 between. Five of them take 4 * 96 + 80
            // = 464 of the 500 high Rows object, so a larger kMaxRows needs a taller panel.
            rectOf(row).place(vec2(0.5f, 1.f), vec2(0.f, -n * 96.f), vec2(520.f, 80.f));
            row.get<zen::Button>()->onClick += [m = menu, name] {
                if (m)
                    m->LoadScene(name);
            };
            ++n;
        }
        // n counts rows made, not names stored, so the hint also appears when none of the stored
        // favourites can be opened.
        if (empty)
            empty->setActive(n == 0);
    }
};

// Builds one menu card at the given offset from the top centre of the content. n is the running
// card number that picks the tile colour. A scene that is not built still gets a card, but an
// inert one: no press handler, no heart, a grey tile, a muted icon and a chip.
zen::SceneObject& buildCard(zen::SceneObject& content, const PlannedScene& s, vec2 at, int n,
                            shell::MainMenu& menu) {
    const bool exists = built(s.buildIndex);
    zen::SceneObject& card =
        zen::ui::panel(content, std::string("Card_") + s.name, vec2(kCardWidth, kCardHeight));
    rectOf(card).place(vec2(0.5f, 1.f), at, vec2(kCardWidth, kCardHeight));
    zen::Button& button = card.add<zen::Button>();
    button.interactable = exists;
    button.disabledColor = vec4(1.f); // the card shows "Coming soon" instead of greying out whole
    if (exists)
        button.onClick += [m = zen::Ref<shell::MainMenu>(menu), name = std::string(s.name)] {
            if (m)
                m->LoadScene(name);
        };

    const vec4 tileColor = kTiles[static_cast<size_t>(n) % std::size(kTiles)];
    zen::SceneObject& tile = card.spawnChild("Tile");
    // Taking 36 off the card's width leaves a margin of 18 on either side, the same as the offset
    // from the top.
    tile.add<zen::RectTransform>().place(vec2(0.5f, 1.f), vec2(0.f, -18.f), vec2(kCardWidth - 36.f, 196.f));
    zen::Image& ti = tile.add<zen::Image>();
    ti.cornerRadius = 18.f;
    ti.gradient = true;
    // Mixed 55 percent towards white at the top and 25 percent at the bottom, so the tile deepens
    // downwards in its own hue; unbuilt scenes get two fixed greys.
    ti.colorTop = exists ? glm::mix(tileColor, vec4(1.f), 0.55f) : vec4(0.95f, 0.95f, 0.96f, 1.f);
    ti.color = exists ? glm::mix(tileColor, vec4(1.f), 0.25f) : vec4(0.9f, 0.9f, 0.92f, 1.f);
    ti.raycastTarget = false;
    zen::SceneObject& iconObject = tile.spawnChild("Icon");
    // A card still to come leaves room under its icon for the "Coming soon" chip.
    iconObject.add<zen::RectTransform>().place(vec2(0.5f), vec2(0.f, exists ? 0.f : 18.f),
                                               vec2(exists ? 150.f : 120.f));
    shell::CardIcon& icon = iconObject.add<shell::CardIcon>();
    icon.motif = shell::CardIcon::motifFor(s.title, s.buildIndex);
    icon.accent = glm::mix(tileColor, vec4(0.f, 0.f, 0.f, 1.f), 0.06f);
    icon.muted = !exists;
    icon.raycastTarget = false;

    if (exists) {
        zen::SceneObject& heart = tile.spawnChild(std::string("Fav_") + s.name);
        heart.add<zen::RectTransform>().place(vec2(1.f, 1.f), vec2(-10.f, -10.f), vec2(64.f));
        zen::Image& hi = heart.add<zen::Image>();
        hi.cornerRadius = 32.f;
        hi.color = vec4(1.f, 1.f, 1.f, 0.9f);
        FavoriteHeart& fh = heart.add<FavoriteHeart>();
        fh.sceneName = s.name;
        fh.glyph = text(heart, "Glyph", shell::glyph::kHeart, 34.f, vec2(0.5f), vec2(0.f, -1.f), vec2(64.f),
                        palette::kDisabled)
                       .get<zen::Label>();
        heart.add<zen::Button>().onClick += [h = zen::Ref<FavoriteHeart>(fh)] {
            if (h)
                h->toggle();
        };
    }
    zen::SceneObject& title =
        text(card, "Title", s.title, type::kBody, vec2(0.5f, 0.f), vec2(0.f, 28.f),
             vec2(kCardWidth - 32.f, 52.f), exists ? palette::kText : palette::kTextSecondary, true);
    // Long titles shrink between kBody and kMinimum to stay on one line; wrapping is off because
    // the box is only 52 high.
    title.get<zen::Label>()->bestFit = true;
    title.get<zen::Label>()->maxSize = type::kBody;
    title.get<zen::Label>()->minSize = type::kMinimum;
    title.get<zen::Label>()->wrap = false;
    if (!exists) {
        zen::SceneObject& chip = tile.spawnChild("Soon");
        chip.add<zen::RectTransform>().place(vec2(0.5f, 0.f), vec2(0.f, 12.f), vec2(170.f, 40.f));
        zen::Image& ci = chip.add<zen::Image>();
        ci.cornerRadius = 20.f;
        ci.color = vec4(1.f, 1.f, 1.f, 0.9f);
        ci.raycastTarget = false;
        text(chip, "Label", "Coming soon", type::kCaption, vec2(0.5f), vec2(0.f), vec2(170.f, 40.f),
             palette::kTextSecondary);
    }
    return card;
}

// Lays the section's cards two by two from `y` (negative, from the top); returns the y below them.
float layoutSection(zen::SceneObject& content, const char* heading, MenuSection section, float y, int& n,
                    shell::MainMenu& menu) {
    // The running y only goes down. Three cards from y -8: the header takes it to -104, a full row
    // sits at -104, the third card at -428, and -752 is returned.
    zen::SceneObject& h = text(content, std::string("Header_") + heading, heading, type::kHeading,
                               vec2(0.5f, 1.f), vec2(0.f, y - 20.f), vec2(660.f, 64.f), palette::kText, true);
    h.get<zen::Label>()->alignment = zen::HAlign::Left;
    y -= kHeaderHeight;
    int column = 0;
    for (const PlannedScene& s : scenePlan()) {
        if (s.section != section)
            continue;
        // Card centres at -170 and 170: half of 316 + 24 either side, which leaves the gap of 24
        // in the middle.
        const float x = column == 0 ? -(kCardWidth + kGap) * 0.5f : (kCardWidth + kGap) * 0.5f;
        // n is passed by reference and goes on from Toys to Games, so the tile colours do not
        // start over in the second section.
        buildCard(content, s, vec2(x, y), n++, menu);
        if (++column == 2) {
            column = 0;
            y -= kCardHeight + kGap;
        }
    }
    // A last row with one card has not moved y yet; without this the next section would overlap
    // it.
    if (column != 0)
        y -= kCardHeight + kGap;
    return y;
}

// Returns the card, not the layer that shows and hides it: callers put content in the card and
// hand its parent to the menu. The layer starts inactive, so dialogs are closed when the scene
// opens.
zen::SceneObject& dialogCard(zen::SceneObject& canvas, std::string name, vec2 size) {
    // A dimmed full screen that swallows taps, holding the card in its middle.
    zen::SceneObject& layer = canvas.spawnChild(std::move(name));
    layer.add<zen::RectTransform>().stretch();
    layer.add<zen::Image>().color = vec4(0.17f, 0.18f, 0.26f, 0.45f);
    zen::SceneObject& card = zen::ui::panel(layer, "Card", size);
    rectOf(card).pivot = vec2(0.5f);
    card.add<shell::PanelSlideIn>();
    layer.setActive(false);
    return card;
}

} // namespace

void startAdsPastTheSplash(zen::Scene& scene, bool adsOnScreen) {
    if (scene.engine().findObjectOfType<ads::sdk::LocalAdNetwork>())
        return; // the splash, or an earlier scene of this run, set them up
    // Only a developer's or a test's run starts past the splash (--scene). It has no consent panel to
    // pass, so consent is taken as given for this run alone: nothing is stored, and the next ordinary
    // launch on the device still asks.
    spawnAds(scene, adsOnScreen).GrantConsent();
    ZEN_LOG_DEBUG("ads", "run started in '%s', past the splash: consent taken as given for this run",
                  scene.name().c_str());
}

void buildSplash(zen::Scene& scene, bool adsOnScreen) {
    // The splash's controller comes first, so its first frame settles consent before the screen wakes.
    shell::LoadSceneSplash& splash = scene.spawn("Splash").add<shell::LoadSceneSplash>();
    spawnAds(scene, adsOnScreen);
    zen::SceneObject& canvas = zen::ui::canvas(scene, "Canvas");
    zen::ui::background(canvas, palette::kWarmTop, palette::kWarmBottom);
    text(canvas, "Logo", "Zentovo", 80.f, vec2(0.5f, 1.f), vec2(0.f, -120.f), vec2(600.f, 110.f),
         palette::kText, true);
    splash.ClickSound = clickSource(canvas);
    splash.PrivacyPanel = buildConsentPanel(canvas, splash);
    splash.Loading = buildLoadingScreen(canvas);
    splash.PrivacyLinkPanel = shell::buildLinkPanel(canvas);
}

// The handlers wired here call back into shell::MainMenu, which gets its objects through public
// fields. A new dialog therefore has to be both built and assigned to the menu in this function.
void buildMainMenu(zen::Scene& scene) {
    zen::SceneObject& canvas = zen::ui::canvas(scene, "Canvas");
    canvas.get<zen::Canvas>()->arrowKeysNavigate = true; // a menu: the arrows walk its cards
    // The shell first: its first frame loads the switches before the menu's first frame may force one.
    shell::UIHandler& handler = canvas.add<shell::UIHandler>();
    handler.shellDuties = false;
    handler.ButtonClickSound = clickSource(canvas);
    shell::MainMenu& menu = scene.spawn("MainMenu").add<shell::MainMenu>();
    menu.UIHandler = handler;
    shell::addMusicPlayer(scene);
    // One tracker for the whole launch: made on the first menu visit, kept across scenes after it.
    if (!scene.engine().findObjectOfType<shell::PlaytimeTracker>()) {
        zen::SceneObject& playtime = scene.spawn("Playtime");
        playtime.add<shell::PlaytimeTracker>();
        playtime.add<shell::DontDestroy>();
    }

    zen::ui::background(canvas, palette::kWarmTop, palette::kWarmBottom);
    zen::SceneObject& bubbles = canvas.spawnChild("Bubbles");
    bubbles.add<zen::RectTransform>().stretch();
    bubbles.add<MenuBubbles>().raycastTarget = false;
    bubbles.setActive(false);
    menu.Particles = {zen::Ref<zen::SceneObject>(bubbles)};
    // The title, tabs, list and buttons hang under this one object, while the dialogs are children
    // of the canvas, so the main part can be treated on its own through menu.handle.
    zen::SceneObject& main = canvas.spawnChild("Handle");
    main.add<zen::RectTransform>().stretch();
    menu.handle = main;

    // Header: the title, favourites and settings.
    text(main, "Title", "Zentovo", type::kTitle, vec2(0.f, 1.f), vec2(40.f, -44.f), vec2(400.f, 80.f),
         palette::kText, true)
        .get<zen::Label>()
        ->alignment = zen::HAlign::Left;
    zen::SceneObject& favButton =
        shell::glyphButton(main, "FavoriteButton", shell::glyph::kHeart, vec2(1.f, 1.f), vec2(-172.f, -84.f),
                           88.f, palette::kPink);
    zen::SceneObject& setButton =
        shell::glyphButton(main, "SettingsButton", shell::glyph::kSettings, vec2(1.f, 1.f),
                           vec2(-68.f, -84.f), 88.f, palette::kLavender);

    // Tabs: a pill track with a glider under the active section.
    zen::SceneObject& tabs = main.spawnChild("Tabs");
    tabs.add<zen::RectTransform>().place(vec2(0.5f, 1.f), vec2(0.f, -156.f), vec2(620.f, 88.f));
    zen::Image& tabTrack = tabs.add<zen::Image>();
    tabTrack.cornerRadius = 44.f;
    tabTrack.color = vec4(1.f, 1.f, 1.f, 0.85f);
    tabTrack.shadow = true;
    tabTrack.raycastTarget = false;
    zen::SceneObject& pill = tabs.spawnChild("TabPill");
    // Starts at -150, the toysX of MenuTabs, so the pill is already under Toys before the first
    // late update.
    zen::RectTransform& pillRect =
        pill.add<zen::RectTransform>().place(vec2(0.5f), vec2(-150.f, 0.f), vec2(296.f, 72.f));
    pillRect.pivot = vec2(0.5f);
    zen::Image& pi = pill.add<zen::Image>();
    pi.cornerRadius = 36.f;
    pi.color = palette::kPrimary;
    pi.raycastTarget = false;
    zen::Label* tabLabels[2] = {};
    // One pass per tab, 0 for Toys and 1 for Games. k is captured by value, since the handler runs
    // after the loop has ended.
    for (int k = 0; k < 2; ++k) {
        zen::SceneObject& tab = tabs.spawnChild(k == 0 ? "ToysTab" : "GamesTab");
        tab.add<zen::RectTransform>()
            .place(vec2(0.5f), vec2(k == 0 ? -150.f : 150.f, 0.f), vec2(296.f, 72.f))
            .pivot = vec2(0.5f);
        tab.add<zen::Image>().color = vec4(1.f, 1.f, 1.f, 0.f);
        zen::Button& b = tab.add<zen::Button>();
        b.bounce = false;
        b.onClick += [m = zen::Ref<shell::MainMenu>(menu), k] {
            if (!m)
                return;
            if (k == 0)
                m->ToysClick();
            else
                m->GamesClick();
        };
        tabLabels[k] = text(tab, "Label", k == 0 ? "Toys" : "Games", type::kButton, vec2(0.5f), vec2(0.f),
                            vec2(280.f, 60.f), palette::kTextOnAccent, true)
                           .get<zen::Label>();
    }

    // The catalogue list, from below the tabs to above the random-play button, which sits above the
    // bottom banner's strip.
    constexpr float kBannerSpace = shell::kBannerStripHeight;
    // The lower margin stacks the banner strip, the random button's offset of 16 and height of 96,
    // and another 16 of gap. A change to that button's size or place has to be made here too.
    constexpr float kListTop = 220.f, kListBottom = 128.f + kBannerSpace;
    // Height of the visible list on a 1280 high canvas; it sizes the view here and sets the scroll
    // range used for GamesCatagory further down.
    const float viewHeight = 1280.f - kListTop - kListBottom;
    zen::SceneObject& list = zen::ui::scrollView(main, "Catalogue", vec2(720.f, viewHeight), 100.f);
    zen::RectTransform& listRect = rectOf(list);
    listRect.anchorMin = vec2(0.f, 0.f);
    listRect.anchorMax = vec2(1.f, 1.f);
    listRect.pivot = vec2(0.5f);
    // With the anchors at the parent's corners sizeDelta is relative to the parent's size, so the
    // two margins come off the height. The next line shifts the centre by half their difference:
    // with a lower margin of 228 it would move up by 4.
    listRect.sizeDelta = vec2(0.f, -(kListTop + kListBottom));
    listRect.anchoredPosition = vec2(0.f, (kListBottom - kListTop) * 0.5f);
    // Content, and Scrollbar further down, must be the names scrollView() gives its children,
    // because both lookups are dereferenced directly.
    zen::SceneObject& content = *list.find("Content");
    int n = 0;
    float y = -8.f;
    y = layoutSection(content, "Toys", MenuSection::Toys, y, n, menu);
    const float gamesTop = -y;
    y = layoutSection(content, "Games", MenuSection::Games, y - 8.f, n, menu);
    // The 24 is room below the last row. The height has to come from the final y, or the last
    // cards could not be scrolled into view.
    const float contentHeight = -y + 24.f;
    rectOf(content).sizeDelta = vec2(0.f, contentHeight);
    menu.ScrollList = list.get<zen::ScrollView>();
    menu.Scroller = list.find("Scrollbar")->get<zen::ScrollBar>();
    menu.ToysCatagory = 1.f;
    // Scroll value 1 is the top and 0 the end. With Toys ending 1000 down, content of 3000 and a
    // view of 1000, the range is 2000 and the value is 1 - 1000 / 2000 = 0.5. The floor of 1
    // avoids dividing by zero or by a negative range when everything fits, and the clamp keeps the
    // target within the scroll range.
    menu.GamesCatagory = std::clamp(1.f - gamesTop / std::max(contentHeight - viewHeight, 1.f), 0.f, 1.f);
    menu.RT = listRect;

    zen::SceneObject& random =
        zen::ui::button(main, "RandomPlay", std::string(shell::glyph::kRandom) + "  Random play",
                        vec2(420.f, 96.f), palette::kApricot);
    rectOf(random).place(vec2(0.5f, 0.f), vec2(0.f, 16.f + kBannerSpace), vec2(420.f, 96.f));
    random.get<zen::Button>()->onClick += [] { shell::MainMenu::Randomplay(); };

    MenuTabs& glide = main.add<MenuTabs>();
    glide.menu = menu;
    glide.pill = pillRect;
    glide.toysText = tabLabels[0];
    glide.gamesText = tabLabels[1];
    // The objects the menu holds as one group; the Stay button of the quit dialog switches them
    // back on.
    menu.MainMenuBtns = {zen::Ref<zen::SceneObject>(favButton), zen::Ref<zen::SceneObject>(setButton),
                         zen::Ref<zen::SceneObject>(tabs), zen::Ref<zen::SceneObject>(random)};
    // Copied into the handlers below, which test it first, so a press that comes when the menu is
    // gone does nothing.
    const zen::Ref<shell::MainMenu> m(menu);

    // Settings.
    shell::SettingsPanel settings = shell::buildSettingsPanel(canvas, handler);
    menu.Setting = *settings.panel;
    menu.fade = *settings.fade;
    setButton.get<zen::Button>()->onClick += [m] {
        if (m)
            m->ExitSetting(true);
    };
    settings.close->onClick += [m] {
        if (m)
            m->ExitSetting(false);
    };

    // Favourites.
    zen::SceneObject& fav = dialogCard(canvas, "Favorite", vec2(620.f, 680.f));
    text(fav, "Title", "Favourites", type::kHeading, vec2(0.5f, 1.f), vec2(0.f, -40.f), vec2(400.f, 64.f),
         palette::kText, true);
    zen::SceneObject& favEmpty =
        text(fav, "Empty",
             std::string(shell::glyph::kHeart) +
                 "\nTap the heart on a toy you love and it will wait for you here.",
             type::kBody, vec2(0.5f), vec2(0.f, -20.f), vec2(520.f, 200.f), palette::kTextSecondary);
    zen::SceneObject& favRows = fav.spawnChild("Rows");
    favRows.add<zen::RectTransform>().place(vec2(0.5f, 1.f), vec2(0.f, -140.f), vec2(520.f, 500.f));
    // Sits on the layer and not on the card, because the layer is what gets switched on: its
    // onEnable() then rebuilds the rows at each opening.
    FavoriteList& favList = fav.parent()->add<FavoriteList>();
    favList.menu = menu;
    favList.rows = favRows;
    favList.empty = favEmpty;
    zen::SceneObject& favClose =
        shell::glyphButton(fav, "FavoriteClose", shell::glyph::kClose, vec2(1.f, 1.f), vec2(-52.f, -52.f),
                           72.f, palette::kCoral);
    menu.Favorite = fav.parent();
    auto showFav = [m](bool open) {
        if (m)
            m->FavoritePanel(open);
    };
    favButton.get<zen::Button>()->onClick += [showFav] { showFav(true); };
    favClose.get<zen::Button>()->onClick += [showFav] { showFav(false); };

    // Quit confirmation, opened by the back key.
    zen::SceneObject& quit = dialogCard(canvas, "Quit", vec2(600.f, 420.f));
    text(quit, "Title", "Leaving so soon?", type::kHeading, vec2(0.5f, 1.f), vec2(0.f, -48.f),
         vec2(520.f, 64.f), palette::kText, true);
    text(quit, "Body", "Your toys will be right here when you come back.", type::kBody, vec2(0.5f, 1.f),
         vec2(0.f, -124.f), vec2(520.f, 100.f), palette::kTextSecondary);
    zen::SceneObject& yes = zen::ui::button(quit, "QuitYes", "Quit", vec2(250.f, 96.f), palette::kDanger);
    // Centres 135 either side of the middle with widths of 250 leave 20 between the two buttons.
    rectOf(yes).place(vec2(0.5f, 0.f), vec2(135.f, 40.f), vec2(250.f, 96.f));
    rectOf(yes).pivot = vec2(0.5f, 0.f);
    yes.get<zen::Button>()->onClick += [m] {
        if (m)
            m->QuitYes();
    };
    zen::SceneObject& no = zen::ui::button(quit, "QuitCancel", "Stay", vec2(250.f, 96.f), palette::kPrimary);
    rectOf(no).place(vec2(0.5f, 0.f), vec2(-135.f, 40.f), vec2(250.f, 96.f));
    rectOf(no).pivot = vec2(0.5f, 0.f);
    // CancelQuit leaves the menu buttons hidden, so the button brings them back itself.
    no.get<zen::Button>()->onClick += [m] {
        if (!m)
            return;
        m->CancelQuit();
        for (const auto& b : m->MainMenuBtns)
            if (b)
                b->setActive(true);
    };
    menu.Quit = quit.parent();

    // The in-app review dialog.
    zen::SceneObject& review = dialogCard(canvas, "ReviewPanel", vec2(620.f, 420.f));
    text(review, "Title", "Enjoying Zentovo?", type::kHeading, vec2(0.5f, 1.f), vec2(0.f, -48.f),
         vec2(520.f, 64.f), palette::kText, true);
    ReviewDialog& dialog = canvas.add<ReviewDialog>(); // listens while the dialog is hidden
    dialog.panel = review.parent();
    // (star - 3) * 104 places the five stars at -208, -104, 0, 104 and 208; with a size of 88
    // there are 16 between them.
    for (int star = 1; star <= 5; ++star) {
        zen::SceneObject& b =
            shell::glyphButton(review, "Star" + std::to_string(star), shell::glyph::kStar, vec2(0.5f),
                               vec2((star - 3) * 104.f, 10.f), 88.f, palette::kWarning);
        // Both captures are copies: the star number is this button's rating, and the Ref guards
        // against a dialog that is gone.
        b.get<zen::Button>()->onClick += [d = zen::Ref<ReviewDialog>(dialog), star] {
            if (d)
                d->answer(star);
        };
    }
    zen::SceneObject& later =
        zen::ui::button(review, "ReviewLater", "Not now", vec2(260.f, 88.f), palette::kTextSecondary);
    rectOf(later).place(vec2(0.5f, 0.f), vec2(0.f, 36.f), vec2(260.f, 88.f));
    // 0 stands for closing without a rating. It still goes through answer(), or the service would
    // go on counting the dialog as open.
    later.get<zen::Button>()->onClick += [d = zen::Ref<ReviewDialog>(dialog)] {
        if (d)
            d->answer(0);
    };
}

} // namespace app
