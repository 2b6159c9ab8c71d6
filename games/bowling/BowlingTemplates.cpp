// The lane's templates: the bowlers (each with its ball) and the rack of ten pins.
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/UiStyle.h"
#include "games/bowling/AIPlayer.h"
#include "games/bowling/AudioVolume.h"
#include "games/bowling/Ball.h"
#include "games/bowling/BowlingLook.h"
#include "games/bowling/BowlingScenes.h"
#include "games/bowling/BowlingSounds.h"
#include "games/bowling/FlickScript.h"
#include "games/bowling/HumanPlayer.h"
#include "games/bowling/MaxSpeed.h"
#include "games/bowling/MinSpeed.h"
#include "games/bowling/Pin.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"

#include <string>

namespace games::bowling {

namespace {

using zen::vec3;
using zen::vec4;
namespace palette = zen::ui::palette;

// The ball under `bowler`, resting on the approach at `local` from the bowler.
Ball& addBall(zen::SceneObject& bowler, vec3 local, vec4 color, bool pointer) {
    // The name must keep "Ball" in it, since BowlingPitTrigger knows the ball by that text alone.
    zen::SceneObject& o =
        kit::spawnMesh(bowler, "Ball", look::ballMesh(), look::glossy(color), {.position = local});
    o.setTag("toy");
    // Three finger holes on top.
    auto hole = zen::primitives::sphere(0.017f, 10, 6);
    // One mesh and one material serve all three holes.
    auto holeMat = look::matte(zen::ui::hex(0x2B2D42));
    const vec3 holes[] = {{-0.028f, 0.098f, -0.02f}, {0.028f, 0.098f, -0.02f}, {0.f, 0.092f, 0.045f}};
    for (vec3 h : holes)
        kit::meshOf(kit::spawnMesh(o, "Hole", hole, holeMat, {.position = h})).castShadows = false;
    zen::SphereCollider& c = o.add<zen::SphereCollider>();
    c.setRadius(look::kBallRadius);
    c.setMaterial({0.2f, 0.2f, 0.5f});
    zen::Rigidbody& body = o.add<zen::Rigidbody>();
    body.setMass(7.f); // a heavy house ball
    body.setAngularDrag(0.2f);
    body.setMaxAngularVelocity(150.f); // a ball rolling at 11 m/s turns about 100 rad/s
    body.setInterpolation(zen::RigidbodyInterpolation::Interpolate);
    // Forces and gravity do not move a kinematic body, so the ball stays where it is put until
    // this flag is cleared.
    body.setIsKinematic(true);
    zen::AudioSource& rumble = kit::addSound(o, sounds::kRoll, {.volume = 0.8f, .loop = true});
    o.add<AudioVolume>();
    Ball& ball = o.add<Ball>();
    ball.rollSound = rumble;
    o.add<MinSpeed>();
    o.add<MaxSpeed>();
    if (pointer) {
        auto mat = zen::Material::unlit(zen::ui::hex(0x5B7CFA, 0.8f));
        mat->blend = zen::BlendMode::Transparent;
        // As a child of the ball the arrow moves and turns with it. It sits 1.3 ahead and 0.004
        // above the ball's lowest point, which keeps it from flickering against the lane's
        // surface.
        zen::SceneObject& p =
            kit::spawnMesh(o, "Pointer", look::arrowMesh(0.9f, 0.3f), mat,
                           {.position = {0.f, -look::kBallRadius + 0.004f, 1.3f}, .euler = {90.f, 0.f, 0.f}});
        kit::meshOf(p).castShadows = false;
        ball.pointerGO = p;
    }
    return ball;
}

void human(zen::SceneObject& root, int number) {
    HumanPlayer& h = root.add<HumanPlayer>();
    // Template numbers start at 1 and player indices at 0, so "HumanPlayer1" gets index 0.
    h.playerIndex = number - 1;
    root.add<FlickScript>();
    // The bowler stands at (0, 0.097, 15.5) once set up; its ball rests on the approach.
    const vec3 ballAt(0.f, look::kBallRadius + 0.002f - 0.09684576f, look::kBallRestZ - 15.5f);
    addBall(root, ballAt, number == 1 ? palette::kSky : palette::kPink, true);
}

// The two AIPlayer settings that differ between the levels; the rest of the computer bowler is the
// same for all three.
struct Difficulty {
    float xMax, waitTime;
};
// The position in this table is the digit in the template's name, so "AIPlayer2" is the last
// entry. Both values shrink as the level gets harder.
constexpr Difficulty kDifficulties[] = {{2.4f, 1.4f}, {1.2f, 1.f}, {0.4f, 0.8f}}; // easy, medium, hard

void computer(zen::SceneObject& root, const Difficulty& d) {
    AIPlayer& ai = root.add<AIPlayer>();
    // HumanPlayer2 has index 1 as well, so the computer takes the second bowler's place and does
    // not come as a third.
    ai.playerIndex = 1;
    ai.xMax = d.xMax;
    ai.aiWaitTime = d.waitTime;
    // Unlike in human(), no standing height or z is subtracted, so this offset counts on a
    // different placing of the root. The computer gets no aiming arrow, and pointerGO is not
    // assigned.
    addBall(root, {0.f, look::kBallRadius + 0.002f, look::kBallRestZ + 0.21f}, palette::kCoral, false);
}

void rack(zen::SceneObject& root) {
    // Meshes and materials are made once, outside the loop, and shared by the ten pins.
    auto body = look::pinMesh();
    auto band = look::pinBandMesh();
    auto white = look::glossy(zen::ui::hex(0xFBFAF7));
    auto red = look::glossy(palette::kDanger);
    for (int i = 0; i < 10; ++i) {
        // The pin's origin is at half its height, so it is raised by that much plus 0.001 to start
        // just clear of the lane and not inside it.
        zen::SceneObject& pin =
            kit::spawnMesh(root, "Pin" + std::to_string(i + 1), body, white,
                           {.position = look::pinSpot(i) + vec3(0.f, look::kPinHeight * 0.5f + 0.001f, 0.f)});
        kit::meshOf(kit::spawnMesh(pin, "Band", band, red)).castShadows = false;
        // The collider is built from its own set of hull points, apart from the drawn mesh, so a
        // change to the pin's shape has to be made in both.
        zen::MeshCollider& hull = pin.add<zen::MeshCollider>();
        hull.setPoints(look::pinHullPoints());
        hull.setMaterial({0.2f, 0.25f, 0.8f}); // lacquered maple: pins carom off each other
        zen::Rigidbody& rb = pin.add<zen::Rigidbody>();
        rb.setMass(1.5f);
        // rb.setCenterOfMass({0.f, -0.055f, 0.f}); // the belly is heavy, the neck light
        rb.setAngularDrag(0.1f);
        rb.setDrag(0.02f);
        rb.setMaxAngularVelocity(40.f);
        // Each pin has a source of its own, so several hits can sound at the same time.
        zen::AudioSource& hit = kit::addSound(pin, sounds::kCrash, {.volume = 0.9f});
        pin.add<AudioVolume>();
        pin.add<Pin>().BallHitSound = hit;
    }
}

} // namespace

void registerTemplates() {
    zen::Resources::registerTemplate("HumanPlayer1", [](zen::SceneObject& r) { human(r, 1); });
    zen::Resources::registerTemplate("HumanPlayer2", [](zen::SceneObject& r) { human(r, 2); });
    // The lambda copies d because it outlives the loop; a reference would dangle by the time a
    // bowler is built.
    for (int d = 0; d < 3; ++d)
        zen::Resources::registerTemplate("AIPlayer" + std::to_string(d),
                                         [d](zen::SceneObject& r) { computer(r, kDifficulties[d]); });
    zen::Resources::registerTemplate("Pins1", rack);
}

} // namespace games::bowling
