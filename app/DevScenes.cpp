/*
 * Registers developer scenes from kFirstDevIndex upwards: one showcase of rendering and controls,
 * then a scene for each house ad format. An ad scene is the ordinary main menu plus one
 * HouseAdDemo object. The builder only notes which format is wanted; the component creates its
 * presenter and shows the ad when it starts, and keeps the presenter until the component is
 * destroyed.
 */
#include "app/DevScenes.h"

#include "ads/house/HousePresenter.h"
#include "app/BootScenes.h"
#include "app/HouseAds.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/CardIcon.h"

#include <memory>

namespace app {

namespace {

using namespace zen;

// Every kind of thing a toy scene shows: lit primitives with a shadow, a particle burst, text and
// the common controls.
void buildShowcase(Scene& scene) {
    SceneObject& cam = scene.spawn("Camera");
    cam.add<Camera>().setPerspective(40.f).setBackgroundGradient(colorFromHex("#EAF4FB"),
                                                                 colorFromHex("#D6E8F7"));
    cam.transform().setPosition({0, 6.f, -13});
    // From height 6, a view tilted down 24 degrees meets the ground about 6 / tan 24° = 13.5 units
    // ahead, near z = 0.5, which is amid the toys.
    cam.transform().setEulerAngles({24, 0, 0});
    SceneObject& sun = scene.spawn("Sun");
    sun.add<Light>().shadows = true;
    sun.transform().setRotation(lookRotation(vec3(1.f, -1.2f, 0.4f)));
    scene.spawn("Ground").add<MeshRenderer>().set(primitives::plane({30, 30}),
                                                  Material::silicone(colorFromHex("#F6E3D3")));
    // Each height in `at` rests its shape on the ground at y = 0: the ball's equals its radius,
    // 0.8, the box's is half of 1.4, the ring's is its tube radius, 0.22, and the cone's is half
    // of 1.2. Change a size and its height must follow.
    const struct {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        const char* color;
        vec3 at;
    } toys[] = {
        {"Ball", primitives::sphere(0.8f), "#FF8FAB", {-1.8f, 0.8f, 0.8f}},
        {"Box", primitives::roundedBox({1.4f, 1.4f, 1.4f}, 0.3f), "#7CC8F8", {1.5f, 0.7f, 0.4f}},
        {"Ring", primitives::torus(0.6f, 0.22f), "#FFE16B", {0.f, 0.22f, -1.4f}},
        {"Cone", primitives::cone(0.5f, 1.2f), "#8FE3A0", {0.2f, 0.6f, 2.4f}},
    };
    for (const auto& t : toys) {
        SceneObject& o = scene.spawn(t.name);
        o.add<MeshRenderer>().set(t.mesh, Material::silicone(colorFromHex(t.color)));
        o.transform().setPosition(t.at);
    }
    SceneObject& sparks = scene.spawn("Sparks");
    sparks.transform().setPosition({0.f, 1.5f, 0.8f});
    // Turns the emitter's forward axis to point straight up, so the cone of sparks opens skywards.
    sparks.transform().setEulerAngles({-90.f, 0.f, 0.f});
    ParticleSystem& burst = sparks.add<ParticleSystem>();
    // With no continuous rate, the single burst of 60 at time 0 is the only source of particles.
    burst.rateOverTime = 0.f;
    burst.bursts = {{0.f, 60}};
    burst.gravityModifier = 0.4f;
    burst.coneAngle = 40.f;
    burst.startColor = colorFromHex("#FFB86B");

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    SceneObject& title = ui::label(canvas, "Title", "Zentovo showcase", ui::type::kTitle);
    title.get<RectTransform>()->place({0.5f, 1.f}, {0.f, -120.f}, {640.f, 90.f});
    SceneObject& card = ui::panel(canvas, "Card", {640.f, 300.f});
    card.get<RectTransform>()->place({0.5f, 0.f}, {0.f, 220.f}, {640.f, 300.f});
    // Offsets are from the card's centre: the button covers 12 to 108 and the slider -102 to -38,
    // so they stay 50 apart and inside the card's half height of 150.
    ui::button(card, "Play", "Play").get<RectTransform>()->place({0.5f, 0.5f}, {0.f, 60.f}, {320.f, 96.f});
    ui::slider(card, "Volume", 0.f, 1.f, 0.6f)
        .get<RectTransform>()
        ->place({0.5f, 0.5f}, {0.f, -70.f}, {480.f, 64.f});
}

// [SECTION] house ads over the menu, one format per scene

enum class AdDemo { Interstitial, AppOpen, Rewarded, Banner, Collapsible, Bait, Native, Link };

// Owns a presenter for as long as its scene lives and puts one format on screen at the first frame.
class HouseAdDemo : public Behaviour {
public:
    // Read once, in onStart, so it has to be set before the first frame; a later change has no
    // effect.
    AdDemo demo = AdDemo::Interstitial;

    void onStart() override {
        ads::house::HousePresenterOptions options;
        options.icon = menuCardIcon;
        presenter_ = std::make_unique<ads::house::HousePresenter>(std::move(options));
        const ads::sdk::HouseCreative popIt{
            "Pop It", "Press every bubble, then flip the board and go again.", "Play now", 17, 0xFF8FAB,
            4.6f};
        const ads::sdk::HouseCreative spinner{
            "Fidget Spinner", "One flick and it hums for a whole minute.", "Spin it", 19, 0x7CC8F8, 4.8f};
        const ads::sdk::HouseCreative maze{
            "Maze Ball Boards", "Tilt the board and roll the ball home.", "Play", 12, 0x8FE3A0, 4.4f};
        using ads::sdk::AdFormat;
        // There is no default case: a new AdDemo value without a case here would leave the bare
        // menu, with no ad.
        switch (demo) {
        case AdDemo::Interstitial:
            presenter_->showFullscreen(AdFormat::Interstitial, popIt, 0.f, {}, {});
            break;
        case AdDemo::AppOpen:
            presenter_->showFullscreen(AdFormat::AppOpen, maze, 0.f, {}, {});
            break;
        case AdDemo::Rewarded:
            presenter_->showFullscreen(AdFormat::Rewarded, spinner, 5.f, {}, {});
            break;
        case AdDemo::Banner:
            presenter_->showBanner(maze, {});
            break;
        case AdDemo::Collapsible:
        case AdDemo::Bait:
            // Both collapsible demos share this call, and the third argument is true only for
            // Bait.
            presenter_->showCollapsible(1, popIt, demo == AdDemo::Bait, {}, {});
            break;
        case AdDemo::Native:
            presenter_->showNative(1, spinner, {360.f, 700.f}, "w54", {});
            presenter_->showBanner(maze, {}); // a slot and the strip, as a menu with ads shows them
            break;
        // The braces keep `page` local; without them, a case added below would jump past its
        // initialisation, which C++ rejects.
        case AdDemo::Link: {
            // A call to action that leads out of the app: pressing it asks for the grown-up's sum.
            ads::sdk::HouseCreative page = popIt;
            page.cta = "Visit the site";
            page.link = "https://example.org/zentovo";
            presenter_->showFullscreen(AdFormat::Interstitial, page, 0.f, {}, {});
            break;
        }
        }
    }

private:
    // Held as a member because a local in onStart would be destroyed as soon as that method
    // returned. It is null until then.
    std::unique_ptr<ads::house::HousePresenter> presenter_;
};

void addHouseAdDemo(Scene& scene, AdDemo demo) {
    // Calls the menu's builder directly instead of going through the catalogue, so the ad start-up
    // wrapped around the registered menu does not run and the demo's own ad is the one shown.
    buildMainMenu(scene);
    scene.spawn("HouseAdDemo").add<HouseAdDemo>().demo = demo;
}

} // namespace

void registerDevScenes() {
    zen::SceneCatalogue::registerScene(kFirstDevIndex, "DevShowcase", buildShowcase);
    const struct {
        const char* name;
        AdDemo demo;
    } demos[] = {{"DevAdInterstitial", AdDemo::Interstitial},
                 {"DevAdAppOpen", AdDemo::AppOpen},
                 {"DevAdRewarded", AdDemo::Rewarded},
                 {"DevAdBanner", AdDemo::Banner},
                 {"DevAdCollapsible", AdDemo::Collapsible},
                 {"DevAdCollapsibleBait", AdDemo::Bait},
                 {"DevAdNative", AdDemo::Native},
                 {"DevAdLink", AdDemo::Link}};
    // Indices follow the table's order: DevAdInterstitial gets kFirstDevIndex + 1 and DevAdLink +
    // 8. Inserting a row shifts every scene after it, so append new ones to keep existing indices.
    int index = kFirstDevIndex + 1;
    for (const auto& d : demos)
        zen::SceneCatalogue::registerScene(index++, d.name,
                                           [demo = d.demo](Scene& s) { addHouseAdDemo(s, demo); });
}

} // namespace app
