// The balloon popping wall scene: sixteen glossy balloons pinned to a soft board in one of three
// arrangements, the stress meter under the shell's buttons, the "n/16" count and the print styles.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bound.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/Confetti.h"
#include "shell/InSceneShell.h"
#include "shell/RewardVideo.h"
#include "shell/StressMeter.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "shell/kit/VariantChooser.h"
#include "toys/tactile/ActiveBallons.h"
#include "toys/tactile/BalloonDestroy.h"
#include "toys/tactile/BalloonPrintMarker.h"
#include "toys/tactile/BalloonScenes.h"
#include "toys/tactile/BalloonShapes.h"
#include "toys/tactile/BalloonSway.h"

#include <cmath>
#include <string>

namespace toys::tactile {

using namespace zen;

namespace {

namespace pal = ui::palette;

constexpr float kBalloonScale = 0.42f;
constexpr float kWallCentreY = 0.35f;

// Where each group's sixteen balloons sit (body centres on the board), and which shape each takes.
struct Spot {
    // An offset from the "Balloons" parent, which stands at the wall centre, not a scene position.
    vec2 at;
    int shape;
};

// Row 0 is the top one, so the list runs left to right and downwards from (-1.44, 1.62) to (1.44,
// -1.38). The parity of row plus column alternates shapes 0 and 1 like a chessboard.
std::vector<Spot> gridSpots() {
    std::vector<Spot> out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.push_back(
                {{(float(c) - 1.5f) * 0.96f, (1.5f - float(r)) * 1.0f + 0.12f}, (r + c) % 2 ? 1 : 0});
    return out;
}

std::vector<Spot> staggeredSpots() {
    std::vector<Spot> out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Opposite shifts put neighbouring rows 0.44 apart sideways, about half the 0.9 column
            // pitch: row 0 starts at x = -1.35 - 0.22 = -1.57 and row 1 at -1.13.
            const float shift = r % 2 ? 0.22f : -0.22f;
            out.push_back(
                {{(float(c) - 1.5f) * 0.9f + shift, (1.5f - float(r)) * 1.0f + 0.12f}, r % 2 ? 3 : 0});
        }
    return out;
}

std::vector<Spot> diamondSpots() {
    std::vector<Spot> out;
    // The row counts must add up to 16, as in the other layouts, because the counter starts at
    // "0/16". Subtracting half of (count - 1) centres a row: three balloons land at x = -0.94, 0
    // and 0.94.
    const int rows[] = {1, 3, 4, 4, 3, 1};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < rows[r]; ++c)
            out.push_back(
                {{(float(c) - 0.5f * float(rows[r] - 1)) * 0.94f, (2.5f - float(r)) * 0.66f + 0.12f}, 0});
    return out;
}

void registerBurstPuff() {
    Resources::registerTemplate("BalloonWall/BurstPuff", [](SceneObject& root) {
        root.transform().setEulerAngles({0.f, 0.f, 0.f});
        addBurst(root, {.count = 30,
                        .duration = 0.6f,
                        .speed = {1.8f, 3.6f},
                        .lifetime = {0.25f, 0.55f},
                        .size = {0.1f, 0.24f},
                        .endSizeScale = 0.2f,
                        .gravityModifier = 0.5f,
                        .maxParticles = 32});
        // The puff schedules its own removal, so whoever spawns one need not keep track of it.
        root.destroy(1.f);
    });
}

} // namespace

// BalloonDestroy is spawned early and filled in as the parts are made. Its lists are matched by
// index, so the order of the pushes matters: colour i is the same slot in BaloonsMat and in the
// Variation lists, and arrangement g the same slot in Balloons and AB.
void buildBalloonWall(Scene& scene) {
    kit::addStage(scene, {.camera = {0.f, kWallCentreY + 0.9f, -14.f},
                          .lookAt = {0.f, kWallCentreY, 0.5f},
                          .fieldOfView = 40.f,
                          .listener = true});

    // The soft board the balloons are pinned to.
    SceneObject& board =
        kit::spawnMesh(scene, "Board", primitives::roundedBox({4.3f, 4.7f, 0.3f}, 0.26f, 3),
                       kit::silicone(pal::kLilacTop, kit::kMatte), {.position = {0.f, kWallCentreY, 0.55f}});
    // A child of the board, set 0.12 further from the camera, so its extra 0.13 on each side shows
    // as a rim.
    kit::spawnMesh(board, "Frame", primitives::roundedBox({4.56f, 4.96f, 0.3f}, 0.32f, 3),
                   kit::silicone(pal::kLavender, kit::kMatte), {.position = {0.f, 0.f, 0.12f}});

    BalloonDestroy& wall = scene.spawn("BalloonDestroy").add<BalloonDestroy>();
    // A bit mask, not a layer number: layer 8 becomes bit 8 (256), matching setLayer on the
    // balloons below.
    wall.mask = 1u << kBalloonLayer;
    registerBurstPuff();
    wall.Destroy_Particle = "BalloonWall/BurstPuff";

    // Six latex materials, one per colour; the print styles swap their textures.
    for (int i = 0; i < kBalloonShapes; ++i) {
        // The balloons of one colour share this material, so swapping its texture changes them all
        // at once.
        auto m = latexMaterial(vec4(1.f));
        m->texture = balloonPrint(1, i);
        wall.BaloonsMat.push_back(m);
        wall.Variation1.push_back(balloonPrint(1, i));
        wall.Variation2.push_back(balloonPrint(2, i));
        wall.Variation3.push_back(balloonPrint(3, i));
        wall.Variation4.push_back(balloonPrint(4, i));
        wall.Variation5.push_back(balloonPrint(5, i));
    }

    // Three arrangements of sixteen; the meshes are shared by every balloon of a shape.
    std::shared_ptr<Mesh> bodies[kBalloonShapes];
    // Only the shapes the layouts use are built and the other slots stay null, so a layout that
    // takes shape 2, 4 or 5 needs it added here. With 48 balloons in the scene, 14 segments
    // replace the default 24.
    for (int s : {0, 1, 3})
        bodies[s] = tiedBalloonMesh(s, 14);
    auto tail = balloonStringMesh(0.55f);
    auto tailMat = kit::silicone(vec4(1.f), {.smoothness = 0.2f, .specular = 0.05f});
    SceneObject& groups = scene.spawn("Balloons");
    groups.transform().setPosition({0.f, kWallCentreY, 0.f});
    wall.AllBalloons.push_back(groups);
    const std::vector<Spot> layouts[] = {gridSpots(), staggeredSpots(), diamondSpots()};
    int g = 0;
    for (const std::vector<Spot>& spots : layouts) {
        SceneObject& group = groups.spawnChild("Group" + std::to_string(g));
        ActiveBallons& list = group.add<ActiveBallons>();
        // BalloonSway gathers the group's direct children in its onStart and takes their tilt as
        // the rest position, so the balloons must be in place and tilted before it runs. The
        // strings hang from the balloons, so they swing along.
        group.add<BalloonSway>();
        int b = 0;
        for (const Spot& s : spots) {
            // In the four-column layouts a step right adds 5 and a step down adds 21, neither a
            // multiple of 6, so direct neighbours differ in colour. Group 0 starts 0, 5, 4, 3 and
            // its second row is 3, 2, 1, 0.
            const int colour = (b * 5 + g * 2 + b / 4) % kBalloonShapes;
            SceneObject& balloon = group.spawnChild("Balloon" + std::to_string(b));
            balloon.setLayer(kBalloonLayer);
            // The object sits at the neck; the body centre is about 1.2 above it before scaling.
            balloon.transform().setLocalPosition(vec3(s.at, 0.f) - vec3(0.f, 1.2f * kBalloonScale, 0.f));
            balloon.transform().setLocalScale(vec3(kBalloonScale));
            // A repeatable scatter of whole degrees from -7 to 7, the same on each build: in group
            // 0, balloon 0 gets -7, balloon 1 gets 37 % 15 - 7 = 0 and balloon 2 gets 74 % 15 - 7
            // = 7.
            balloon.transform().setLocalEulerAngles({0.f, 0.f, float((b * 37 + g * 11) % 15) - 7.f});
            balloon.add<MeshRenderer>().set(bodies[s.shape], wall.BaloonsMat[size_t(colour)]);
            SphereCollider& hit = balloon.add<SphereCollider>();
            // In the balloon's own units: scaling by 0.42 makes the radius about 0.39 and lifts
            // the centre about 0.5 above the neck, back onto the layout spot.
            hit.setRadius(0.92f);
            hit.setCenter({0.f, 1.2f, 0.f});
            SceneObject& string = balloon.spawnChild("String");
            string.transform().setLocalPosition({0.f, -0.14f, 0.f});
            string.add<MeshRenderer>().set(tail, tailMat).castShadows = false;
            list.Ballons.push_back(balloon);
            ++b;
        }
        // Groups are left inactive here, so the three arrangements do not show on top of one
        // another.
        group.setActive(false);
        wall.Balloons.push_back(group);
        wall.AB.push_back(list);
        ++g;
    }

    wall.CompleteParticle =
        shell::addConfetti(scene, {0.f, 4.6f, -0.6f}, shell::ConfettiStyle::Rain, "CompleteParticle").root;
    SceneObject& sounds = scene.spawn("Sounds");
    wall.BalloonBlastSound = kit::addSound(sounds, "pop");
    wall.ConfettisSound = kit::addSound(sounds, "applause");

    // UI: the stress meter under the shell's buttons, the count, and the print styles at the bottom.
    SceneObject& canvas = ui::canvas(scene, "Canvas");
    shell::StressMeter& meter = shell::addStressMeter(canvas);
    wall.stressMeter = meter;

    SceneObject& pill = canvas.spawnChild("CounterPill");
    pill.add<RectTransform>().place({0.5f, 1.f}, {0.f, -290.f}, {320.f, 88.f});
    Image& pillImage = pill.add<Image>();
    pillImage.cornerRadius = 44.f;
    pillImage.color = vec4(1.f, 1.f, 1.f, 0.9f);
    pillImage.shadow = true;
    pillImage.raycastTarget = false;
    SceneObject& count = ui::label(pill, "Counter", "0/16", ui::type::kHeading);
    count.get<RectTransform>()->stretch();
    count.get<Label>()->face = FontFace::Bold;
    wall.Counter = count.get<Label>();
    // Arrows either side of the count pick the arrangement (BalloonSelector).
    const Ref<BalloonDestroy> self(wall);
    for (int dir : {-1, 1}) {
        SceneObject& arrow =
            ui::button(pill, dir < 0 ? "PreviousWall" : "NextWall",
                       {.anchor = {dir < 0 ? 0.f : 1.f, 0.5f}, .position = {0.f, 0.f}, .size = {88.f, 88.f}},
                       dir < 0 ? "\u2039" : "\u203A", pal::kLavender);
        // A centred pivot puts the middle of the arrow on the end of the pill, so half of it hangs
        // outside.
        arrow.get<RectTransform>()->pivot = vec2(0.5f);
        arrow.get<Image>()->cornerRadius = 44.f;
        arrow.find("Label")->get<Label>()->fontSize = ui::type::kTitle;
        arrow.get<Button>()->onClick += zen::bound(self, [dir](BalloonDestroy& w) {
            const int n = int(w.Balloons.size());
            // Stays 0 if no group matches lastActivatedObject, so the arrows then step from the
            // first arrangement.
            int current = 0;
            for (int i = 0; i < n; ++i)
                if (w.Balloons[size_t(i)] == w.lastActivatedObject)
                    current = i;
            // The extra + n is needed because % keeps the sign in C++: from 0 with dir -1 and n =
            // 3, -1 % 3 is -1, which becomes 2. Going forward from 2, 3 % 3 gives 0.
            w.BalloonSelector(((current + dir) % n + n) % n);
        });
    }

    SceneObject& card = ui::panel(canvas, "Styles",
                                  {.anchor = {0.5f, 0.f}, .position = {0.f, 140.f}, .size = {696.f, 196.f}});
    SceneObject& caption = ui::label(card, "StylesCaption",
                                     {.anchor = {0.f, 1.f}, .position = {28.f, -12.f}, .size = {300.f, 32.f}},
                                     "Balloon prints", ui::type::kCaption, pal::kTextSecondary);
    caption.get<Label>()->alignment = HAlign::Left;
    // The ring marking the print on the balloons sits behind the buttons, so it is made first.
    SceneObject& ringObject = card.spawnChild("PrintRing");
    ringObject.add<RectTransform>().place({0.5f, 0.f}, {0.f, 14.f}, {136.f, 136.f});
    Image& ring = ringObject.add<Image>();
    ring.cornerRadius = 68.f;
    ring.color = pal::kPrimary;
    ring.raycastTarget = false;
    BalloonPrintMarker& marker = ringObject.add<BalloonPrintMarker>();
    marker.wall = wall;
    scene.spawn("RewardVideo").add<shell::RewardVideo>();
    std::vector<SceneObject*> prints;
    // Print numbers run from 1 to 5, so k - 3 centres the row: x goes from -264 to 264 in steps of
    // 132, leaving 12 between buttons 120 wide.
    for (int k = 1; k <= kBalloonPrints; ++k) {
        SceneObject& b = ui::button(card, "Print" + std::to_string(k),
                                    {.anchor = {0.5f, 0.f},
                                     .position = {(float(k) - 3.f) * 132.f, 22.f},
                                     .size = {120.f, 120.f},
                                     .pivot = vec2(0.5f, 0.f)},
                                    "", vec4(1.f));
        marker.prints.push_back(*b.get<RectTransform>());
        Image& swatch = *b.get<Image>();
        // The print set counts from 1 but the colour index from 0, so the five swatches also show
        // five different colours.
        swatch.texture = std::make_shared<Texture2DData>(balloonPrint(k, k - 1)->data);
        swatch.cornerRadius = 60.f;
        b.get<Button>()->disabledColor = vec4(1.f); // the lock's own cover does the dimming
        prints.push_back(&b);
    }
    // Indexed from 0 by the chooser's callback, so entry 0 is print 1. The order must follow that
    // of the buttons in prints.
    static constexpr void (BalloonDestroy::*kPrints[])() = {
        &BalloonDestroy::ChangeTexture1, &BalloonDestroy::ChangeTexture2, &BalloonDestroy::ChangeTexture3,
        &BalloonDestroy::ChangeTexture4, &BalloonDestroy::ChangeTexture5};
    const kit::VariantChooser& locks =
        kit::addVariantChooser(scene, prints, {.unlockPrefix = "baloon", .unlockSuffix = "unlock"},
                               zen::bound(self, [](BalloonDestroy& w, int print) { (w.*kPrints[print])(); }));
    Ref<SceneObject>* covers[] = {&wall.Ads1, &wall.Ads2, &wall.Ads3, &wall.Ads4};
    Ref<Button>* locked[] = {&wall.Button1, &wall.Button2, &wall.Button3, &wall.Button4};
    // Cover k and locked button k go into the wall's numbered fields, which start at 1. The bound
    // stops at the shorter of the chooser's covers and the four slots, and locked is read with the
    // same index, so it must be at least as long as covers.
    for (size_t k = 0; k < locks.covers.size() && k < std::size(covers); ++k) {
        *covers[k] = locks.covers[k];
        *locked[k] = locks.locked[k];
    }

    shell::addInSceneShell(scene);
}

} // namespace toys::tactile
