// The basketball hoop: a ball hangs before the player; a swipe up throws it at a hoop on a
// backboard, and a drop through the net scores. The tutorial hand shows the swipe until a throw.
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/Confetti.h"
#include "shell/InSceneShell.h"
#include "shell/ShowTUTHandBall.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "toys/throw/Ball.h"
#include "toys/throw/GameController.h"
#include "toys/throw/ThrowScenes.h"

#include <glm/trigonometric.hpp>

#include <cmath>
#include <string>

namespace toys::throwing {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {

constexpr float kBallRadius = 0.12f;
constexpr vec3 kBallStart{0.f, 1.f, -2.f};
// The board, bracket, net, court ring and confetti are placed relative to this point, so the
// hoop's parts move together when it changes.
constexpr vec3 kRimCentre{0.f, 3.3f, 1.5f};
// The visible opening has a radius of 0.26 - 0.018 = 0.242, about twice the ball's 0.12.
constexpr float kRimRadius = 0.26f, kRimTube = 0.018f;

void buildHoop(Scene& scene) {
    SceneObject& hoop = scene.spawn("HoopStand");
    // The pole and the backboard behind the rim.
    kit::spawnMesh(hoop, "Pole", primitives::cylinder(0.07f, 4.2f, 20), kit::chrome(hex(0xB8BED0)),
                   {.position = {0.f, 2.1f, kRimCentre.z + 0.75f}});
    SceneObject& board = kit::spawnMesh(
        hoop, "Backboard", primitives::roundedBox({1.8f, 1.1f, 0.06f}, 0.03f, 2), kit::glossy(hex(0xFFFFFF)),
        {.position = {0.f, kRimCentre.y + 0.45f, kRimCentre.z + 0.42f}});
    // Repeats the size of the visible board; change both together, or the ball will bounce off
    // something other than what is seen.
    board.add<BoxCollider>().setSize({1.8f, 1.1f, 0.06f});
    // The board is 0.06 thick, so its face lies at -0.03 and this 0.01 thick plate rests on it.
    kit::spawnMesh(board, "Square", primitives::roundedBox({0.6f, 0.45f, 0.01f}, 0.005f, 1),
                   kit::soft(palette::kCoral), {.position = {0.f, -0.2f, -0.035f}});
    // Slightly smaller and 0.003 further forward than the coral plate, so it hides the middle and
    // leaves a coral frame.
    kit::spawnMesh(board, "SquareInside", primitives::roundedBox({0.5f, 0.35f, 0.012f}, 0.005f, 1),
                   kit::glossy(hex(0xFFFFFF)), {.position = {0.f, -0.22f, -0.037f}});
    // Spans z 1.75 to 1.93, bridging the gap between the back of the rim at about 1.76 and the
    // board's face at 1.89.
    kit::spawnMesh(hoop, "Bracket", primitives::roundedBox({0.12f, 0.05f, 0.18f}, 0.01f, 1),
                   kit::chrome(hex(0xB8BED0)),
                   {.position = {0.f, kRimCentre.y, kRimCentre.z + kRimRadius + 0.08f}});

    // The rim: a ring of small spheres to collide with, tagged so a ball resting there is seen.
    SceneObject& rim = kit::spawnMesh(scene, "Rim", primitives::torus(kRimRadius, kRimTube, 48, 8),
                                      kit::glossy(hex(0xFF7A3D)), {.position = kRimCentre});
    // The ring and its collider parts both carry the tag that Ball checks for when it times a stay
    // on the rim.
    rim.setTag("Hoop");
    // The centres are about 0.10 apart and the spheres 0.054 wide, which leaves gaps near 0.05.
    // The ball is 0.24 across and cannot slip between them, while the middle stays open, as it
    // would not with one collider over the whole rim.
    constexpr int kRimParts = 16;
    for (int k = 0; k < kRimParts; ++k) {
        const float a = glm::radians(360.f * static_cast<float>(k) / kRimParts);
        SceneObject& part = rim.spawnChild("RimPart" + std::to_string(k));
        part.setTag("Hoop");
        part.transform().setLocalPosition({std::cos(a) * kRimRadius, 0.f, std::sin(a) * kRimRadius});
        // Half as thick again as the visible tube, 0.027 against 0.018, which still leaves an
        // opening of radius 0.233 for the ball.
        part.add<SphereCollider>().setRadius(kRimTube * 1.5f);
    }
    // The net hangs under the rim; its trigger zone sits inside it.
    auto net = primitives::lathe(
        {{kRimRadius, 0.f}, {kRimRadius * 0.8f, -0.22f}, {kRimRadius * 0.62f, -0.42f}}, 24, 40.f);
    auto netLook = kit::silicone(vec4(1.f, 1.f, 1.f, 0.55f), kit::kMatte);
    netLook->blend = BlendMode::Transparent; // the ball shows through the net as it drops
    SceneObject& netObject = kit::spawnMesh(scene, "Net", net, netLook, {.position = kRimCentre});
    // A net that lets light through would look wrong with a solid shadow.
    kit::meshOf(netObject).castShadows = false;
    SceneObject& zone = netObject.spawnChild("NetZone");
    // Ball::onTriggerEnter() ignores triggers without this tag.
    zone.setTag("Net");
    // Puts the zone's centre at height 3.1. It spans 3.04 to 3.16, wholly below the rim, so
    // touching the ring from above does not reach it.
    zone.transform().setLocalPosition({0.f, -0.2f, 0.f});
    BoxCollider& trigger = zone.add<BoxCollider>();
    // The zone is 0.286 wide, narrower than the net at that height, which is about 0.43 across, so
    // a ball passing outside is less likely to touch it.
    trigger.setSize({kRimRadius * 1.1f, 0.12f, kRimRadius * 1.1f});
    // As a trigger it reports the ball without stopping it; a solid box here would block the
    // basket.
    trigger.setIsTrigger(true);
}

// A pointing hand from soft shapes: palm, folded fingers and the raised index finger.
SceneObject& tutorialHand(Scene& scene) {
    SceneObject& hand = scene.spawn("TutorialHand");
    // To one side of the ball, a little below it and 0.3 nearer the camera, so the hand is drawn
    // in front of the ball.
    hand.transform().setPosition(kBallStart + vec3(0.22f, -0.2f, -0.3f));
    auto skin = kit::soft(hex(0xFFD9C2));
    kit::spawnMesh(hand, "Palm", primitives::roundedBox({0.14f, 0.13f, 0.06f}, 0.03f, 2), skin);
    kit::spawnMesh(hand, "Finger", primitives::capsule(0.025f, 0.16f, 12, 6), skin,
                   {.position = {-0.04f, 0.12f, 0.f}});
    kit::spawnMesh(hand, "Thumb", primitives::capsule(0.024f, 0.09f, 12, 6), skin,
                   {.position = {0.08f, 0.02f, 0.f}, .euler = {0.f, 0.f, -50.f}});
    return hand;
}

} // namespace

// Sets up the court, the hoop, the ball and the score card. The tags and component types are the
// contract with Ball: it looks for "Ground", "Hoop" and "Net" on what it touches, a Rigidbody on
// its own object and a GameController in the scene.
void buildBasketball(Scene& scene) {
    kit::addStage(scene, {.camera = {0.f, 2.7f, -6.5f},
                          .lookAt = {0.f, 1.58f, 1.5f},
                          .fieldOfView = 45.f,
                          .skyTop = palette::kWarmTop,
                          .skyBottom = palette::kWarmBottom,
                          .listener = true});
    // The slab is 0.4 thick and centred at -0.2, so its top is at height 0.
    SceneObject& ground =
        kit::spawnMesh(scene, "Ground", primitives::roundedBox({14.f, 0.4f, 18.f}, 0.1f, 2),
                       kit::silicone(hex(0xE8B98C), kit::kMatte), {.position = {0.f, -0.2f, 1.f}});
    // Landing on an object with this tag starts the 3.5 second wait before the ball returns.
    ground.setTag("Ground");
    ground.add<BoxCollider>().setSize({14.f, 0.4f, 18.f});
    // Flattened to a fifth of its height, the ring becomes a painted line. It shares the rim's z,
    // so it marks the floor right under the hoop.
    kit::spawnMesh(scene, "Court", primitives::torus(1.6f, 0.03f, 64, 6), kit::soft(hex(0xFFFFFF)),
                   {.position = {0.f, 0.01f, kRimCentre.z}, .scale = {1.f, 0.2f, 1.f}});
    SceneObject& wall =
        kit::spawnMesh(scene, "Wall", primitives::roundedBox({14.f, 8.f, 0.3f}, 0.05f, 2),
                       kit::silicone(hex(0xF6E3D3), kit::kMatte), {.position = {0.f, 4.f, 3.2f}});
    // The wall stops long throws behind the board. It has no tag, so hitting it neither plays the
    // bounce sound nor schedules a return.
    wall.add<BoxCollider>().setSize({14.f, 8.f, 0.3f});
    buildHoop(scene);

    SceneObject& ballObject =
        kit::spawnMesh(scene, "Ball", primitives::sphere(kBallRadius, 28, 18),
                       kit::silicone(hex(0xFF8A3D), kit::kSatin), {.position = kBallStart});
    // Uses the same radius as the visible sphere, so the ball meets the rim and the floor where it
    // seems to.
    ballObject.add<SphereCollider>().setRadius(kBallRadius);
    ballObject.get<SphereCollider>()->setMaterial(
        {.dynamicFriction = 0.5f, .staticFriction = 0.5f, .bounciness = 0.6f});
    // The factor 1.001 lifts the seam just clear of the sphere's surface. The second seam is
    // turned about another axis and crosses this one at right angles.
    kit::spawnMesh(ballObject, "Seam", primitives::torus(kBallRadius * 1.001f, 0.004f, 40, 4),
                   kit::soft(hex(0x5A2E14)), {.euler = {90.f, 0.f, 0.f}});
    kit::spawnMesh(ballObject, "Seam2", primitives::torus(kBallRadius * 1.001f, 0.004f, 40, 4),
                   kit::soft(hex(0x5A2E14)), {.euler = {0.f, 0.f, 90.f}});
    Rigidbody& body = ballObject.add<Rigidbody>();
    // The throw is an impulse, so its speed is divided by this mass: the capped impulse of 18
    // gives 7.2, and the extra upward 6 adds 2.4. A change here needs matching forces in Ball.
    body.setMass(2.5f);
    body.setAngularDrag(0.3f);
    Ball& ball = ballObject.add<Ball>();
    // The burst starts a little below the rim and on the player's side of it, at (0, 3.0, 1.2).
    ball.confetti = shell::addConfetti(scene, kRimCentre + vec3(0.f, -0.3f, -0.3f),
                                       shell::ConfettiStyle::Burst, "Basket");

    shell::ShowTUTHandBall& tut = scene.spawn("Tutorial").add<shell::ShowTUTHandBall>();
    tut.handtut = tutorialHand(scene);
    tut.moveDistance = 0.35f;

    shell::addInSceneShell(scene);
    SceneObject& canvas = ui::canvas(scene, "HoopCanvas", 10);
    SceneObject& card = ui::panel(
        canvas, "ScoreCard", {.anchor = {1.f, 1.f}, .position = {-24.f, -140.f}, .size = {220.f, 120.f}});
    ui::label(card, "Caption", {.anchor = {0.5f, 0.17f}, .size = {200.f, 32.f}}, "Baskets",
              ui::type::kCaption, palette::kTextSecondary);
    // Starts at "0" to show a score before the first basket; the keeper below is given this same
    // label.
    SceneObject& score =
        ui::label(card, "Score", {.anchor = {0.5f, 0.62f}, .size = {200.f, 64.f}}, "0", ui::type::kTitle);
    score.get<Label>()->face = FontFace::Bold;
    // Ball finds this component by its type when it scores. Without it in the scene the confetti
    // would still play, but no point would be added.
    GameController& keeper = scene.spawn("GameController").add<GameController>();
    keeper.scoreText = *score.get<Label>();
}

} // namespace toys::throwing
