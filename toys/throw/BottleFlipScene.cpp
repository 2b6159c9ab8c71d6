// The bottle flip: a water bottle on a wooden table; a quick upward swipe throws it spinning, and
// a landing on its base counts a flip. Three bottles (two behind ad locks) and three labels.
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/AdLock.h"
#include "shell/Confetti.h"
#include "shell/InSceneShell.h"
#include "shell/RewardVideo.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/throw/BottleScript.h"
#include "toys/throw/ThrowScenes.h"

#include <glm/trigonometric.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace toys::throwing {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

// World height of the table's top face. The slab, legs, floor and flight ring are placed from it,
// so they move together when it changes; StartGame's fixed starting height does not follow.
constexpr float kTableTop = 0.5f;
constexpr float kBottleRadius = 0.16f, kBottleHeight = 0.72f;

// A water bottle's outline from the base up: body, shoulder, neck and cap lip.
std::vector<vec2> bottleOutline() {
    const float r = kBottleRadius, h = kBottleHeight;
    // Each pair is a radius and a height above the base. The first and last radii are zero, which
    // closes the shape on the axis. The drawn mesh and the collision hull both come from this
    // list, so a change here also changes how the bottle lands.
    return {{0.f, 0.f},
            {r * 0.92f, 0.f},
            {r, 0.04f},
            {r, h * 0.56f},
            {r * 0.9f, h * 0.68f},
            {r * 0.45f, h * 0.8f},
            {r * 0.36f, h * 0.84f},
            {r * 0.36f, h * 0.9f},
            {0.f, h * 0.9f}};
}

// The hull the body collides with: the outline's rings, so the base is flat and it can stand.
std::vector<vec3> bottleHull(float centre) {
    std::vector<vec3> points;
    // Nine outline points times twelve angles give 108 points; where the radius is zero, all
    // twelve fall on one spot on the axis. Taking centre off each height puts the base at -centre
    // in the body's space.
    for (const vec2 p : bottleOutline())
        for (int k = 0; k < 12; ++k) {
            const float a = glm::radians(30.f * static_cast<float>(k));
            points.push_back({std::cos(a) * p.x, p.y - centre, std::sin(a) * p.x});
        }
    return points;
}

void buildTable(Scene& scene) {
    // The centre is half the 0.3 thickness below kTableTop, at 0.35, so the slab runs from 0.2 to
    // 0.5. The collider repeats the mesh size, and the two must change together.
    SceneObject& table = kit::spawnMesh(scene, "Table", primitives::roundedBox({5.f, 0.3f, 3.6f}, 0.08f, 3),
                                        kit::silicone(hex(0xD9B48F), kit::kMatte),
                                        {.position = {0.f, kTableTop - 0.15f, 0.f}});
    // BottleScript's collision callbacks react to this layer alone; without it the bottle's
    // friction would stay as first set.
    table.setLayer(kSurfaceLayer);
    table.add<BoxCollider>().setSize({5.f, 0.3f, 3.6f});
    const auto leg = primitives::cylinder(0.12f, 3.f, 16);
    auto legLook = kit::silicone(hex(0xC39A74), kit::kMatte);
    // i % 2 picks the side and i / 2 the depth: leg 2 stands at x -2.1, z 1.4.
    for (int i = 0; i < 4; ++i)
        kit::spawnMesh(scene, "Leg" + std::to_string(i), leg, legLook,
                       {.position = {i % 2 ? 2.1f : -2.1f, kTableTop - 1.8f, i / 2 ? 1.4f : -1.4f}});
}

} // namespace

void buildBottleFlip(Scene& scene) {
    kit::addStage(scene, {.camera = {0.f, 3.5f, -10.9f},
                          .lookAt = {0.f, 1.9f, 0.f},
                          .fieldOfView = 45.f,
                          .skyTop = palette::kCoolTop,
                          .skyBottom = palette::kCoolBottom,
                          .listener = true});
    // The floor's top face lies at -2.8, under BottleScript's kLowestHeight of -2, so a falling
    // bottle has passed the limit before it gets there.
    kit::spawnMesh(scene, "Floor", primitives::roundedBox({30.f, 0.4f, 30.f}, 0.1f, 2),
                   kit::silicone(hex(0xE9DCCB), kit::kMatte), {.position = {0.f, kTableTop - 3.5f, 0.f}});
    buildTable(scene);

    // The body's origin sits at its centre of mass, low in the bottle like the water in it.
    const float centre = kBottleHeight * 0.3f;
    // This object carries the physics and the script, and the visible model hangs below it.
    // Turning the model for another bottle therefore leaves alone the body's rotation, which
    // Standing reads.
    SceneObject& body = scene.spawn("BottleBody");
    MeshCollider& hull = body.add<MeshCollider>();
    // centre is 0.72 * 0.3 = 0.216, so the hull spans -0.216 to 0.432 around the origin. The model
    // is lowered by the same amount to stay in line with it.
    hull.setPoints(bottleHull(centre));
    // setFriction later switches the dynamic value between 0 and 1 and leaves the other two as
    // they are here.
    hull.setMaterial({.dynamicFriction = 1.f, .staticFriction = 1.f, .bounciness = 0.f});
    Rigidbody& rb = body.add<Rigidbody>();
    // The launch uses ForceMode::Force, so mass divides its effect: changing it alters how high a
    // given swipe throws.
    rb.setMass(4.f);
    rb.setAngularDrag(0.6f);
    rb.setMaxAngularVelocity(11.f);

    // Entry i colours button i and makes look i, so the list needs one entry for each of the three
    // buttons.
    const vec4 bodies[] = {palette::kSky, palette::kMint, palette::kPink};
    std::vector<std::shared_ptr<Material>> looks;
    for (vec4 c : bodies) {
        // The alpha goes on a copy, since the buttons use the unchanged colour later.
        vec4 glassy = c;
        glassy.a = 0.9f;
        looks.push_back(kit::glossy(glassy));
    }
    // 216 degrees is also the angle BottleNO sets for bottle 0, so choosing that bottle again
    // restores this pose.
    SceneObject& model =
        kit::spawnMesh(body, "Bottle", primitives::lathe(bottleOutline(), 40, 40.f), looks[0],
                       {.position = {0.f, -centre, 0.f}, .euler = {0.f, 216.f, 0.f}});
    kit::spawnMesh(model, "Cap", primitives::cylinder(kBottleRadius * 0.42f, 0.07f, 24),
                   kit::glossy(palette::kPrimary), {.position = {0.f, kBottleHeight * 0.93f, 0.f}});
    // Slightly wider than the body, 0.1616 against 0.16, so the two surfaces do not coincide and
    // flicker. It spans heights 0.116 to 0.316, within the straight wall. The label buttons find
    // it by this name.
    kit::spawnMesh(model, "Label", primitives::cylinder(kBottleRadius * 1.01f, 0.2f, 40),
                   kit::soft(palette::kCard), {.position = {0.f, kBottleHeight * 0.3f, 0.f}});

    BottleScript& toy = body.add<BottleScript>();
    toy.Bottle = model;
    toy.BX = hull;
    toy.AudioObject = kit::addSound(body, "whoosh", {.volume = 0.8f});
    toy.AS = kit::addSound(model, "click");
    // A soft ring on the table under the flight, shown while the bottle is in the air.
    SceneObject& ring =
        kit::spawnMesh(scene, "Balancer", primitives::torus(0.3f, 0.03f, 40, 8),
                       kit::soft(palette::kLavender), {.position = {0.f, kTableTop + 0.02f, 0.f}});
    ring.setActive(false);
    toy.Balancer = ring;
    toy.confetti =
        shell::addConfetti(scene, {0.f, 3.5f, 0.f}, shell::ConfettiStyle::Rain, "CompleteParticle");
    // celebrate tests this reference before it plays the confetti, so both have to be set.
    toy.CompleteParticle = toy.confetti.root;

    const shell::InSceneShell shellUi = shell::addInSceneShell(scene);
    SceneObject& canvas = ui::canvas(scene, "BottleCanvas", 10);
    SceneObject& card = ui::panel(canvas, "ScoreCard",
                                  {.anchor = {0.5f, 1.f}, .position = {0.f, -150.f}, .size = {420.f, 150.f}});
    SceneObject& score =
        ui::label(card, "ScoreText", {.anchor = {0.5f, 0.62f}, .size = {400.f, 80.f}}, "", ui::type::kTitle);
    score.get<Label>()->face = FontFace::Bold;
    toy.ScoreText = *score.get<Label>();
    ui::label(card, "BestCaption", {.anchor = {0.36f, 0.2f}, .size = {150.f, 36.f}}, "Best",
              ui::type::kCaption, palette::kTextSecondary);
    toy.HighScoreText = *ui::label(card, "HighScoreText", {.anchor = {0.6f, 0.2f}, .size = {120.f, 36.f}},
                                   "0", ui::type::kBody)
                             .get<Label>();

    SceneObject& start = ui::label(canvas, "StartPanel", {.anchor = {0.5f, 0.5f}, .size = {600.f, 60.f}},
                                   "Flip the bottle!", ui::type::kHeading);
    toy.StartPanel = start;
    SceneObject& end =
        ui::panel(canvas, "EndPanel", {.anchor = {0.5f, 0.62f}, .size = {520.f, 240.f}}, palette::kCard);
    ui::label(end, "Title", {.anchor = {0.5f, 0.78f}, .size = {480.f, 60.f}}, "Oops!", ui::type::kHeading,
              palette::kDanger);
    toy.EndText =
        *ui::label(end, "EndText", {.anchor = {0.5f, 0.36f}, .size = {480.f, 110.f}}, "", ui::type::kBody)
             .get<Label>();
    end.setActive(false);
    toy.EndPanel = end;
    toy.Tutorial = ui::label(canvas, "Tutorial",
                             {.anchor = {0.5f, 0.f}, .position = {0.f, 430.f}, .size = {660.f, 44.f}},
                             "Swipe up fast to flip the bottle", ui::type::kBody, palette::kTextSecondary);

    // Bottles and labels along the bottom, above the banner.
    shell::RewardVideo& rewards = scene.spawn("Rewards").add<shell::RewardVideo>();
    SceneObject& picks = ui::panel(
        canvas, "Bottles",
        {.anchor = {0.5f, 0.f}, .position = {0.f, 140.f}, .size = {560.f, 230.f}, .pivot = vec2(0.5f, 0.f)});
    const Ref<BottleScript> self(toy);
    for (int i = 0; i < 3; ++i) {
        SceneObject& b =
            ui::button(picks, "Bottle" + std::to_string(i + 1),
                       {.anchor = {0.5f, 1.f}, .position = {-160.f + 160.f * i, -20.f}, .size = {96.f, 96.f}},
                       std::to_string(i + 1), bodies[i]);
        // looks is local to this function, so the handler keeps its own shared pointer to the
        // material. BottleNO and ApplyMaterial both refuse while the bottle flies or play is
        // paused, so angle and look change together.
        b.get<Button>()->onClick += [self, i, look = looks[static_cast<size_t>(i)]] {
            if (!self)
                return;
            self->BottleNO(i);
            self->ApplyMaterial(look);
        };
        // The first bottle is free, so it gets no lock and no button reference in the script.
        if (i == 0)
            continue;
        Button* lock = shell::addAdLock(b, rewards);
        (i == 1 ? toy.Button1 : toy.Button2) = *b.get<Button>();
        // Without a lock the marker stays empty, and StartGame skips it.
        if (lock)
            (i == 1 ? toy.Ads1 : toy.Ads2) = lock->object();
    }
    const vec4 labels[] = {palette::kCard, palette::kButter, palette::kCoral};
    for (int i = 0; i < 3; ++i) {
        SceneObject& b =
            ui::button(picks, "Label" + std::to_string(i + 1),
                       {.anchor = {0.5f, 0.f}, .position = {-110.f + 110.f * i, 22.f}, .size = {72.f, 72.f}},
                       "", labels[i]);
        b.get<Image>()->cornerRadius = 36.f;
        // The material is made once per button while the scene is built, and each later tap reuses
        // it.
        b.get<Button>()->onClick += [self, mat = kit::soft(labels[i])] {
            if (!self || !self->Bottle)
                return;
            // Same rule as ApplyMaterial: no change in flight or during a pause. The click sounds
            // only when a material was set.
            if (SceneObject* l = self->Bottle->find("Label"))
                if (MeshRenderer* r = l->get<MeshRenderer>(); r && !self->IsJumping && !self->Stop) {
                    r->material = mat;
                    if (self->AS)
                        self->AS->play();
                }
        };
    }
    (void)shellUi;
}

} // namespace toys::throwing
