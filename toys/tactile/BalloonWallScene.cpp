// The balloon popping wall scene: sixteen glossy balloons pinned to a soft board in one of three
// arrangements, the stress meter under the shell's buttons, the "n/16" count and the print styles.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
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
#include "shell/StressMeter.h"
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
    vec2 at;
    int shape;
};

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
            const float shift = r % 2 ? 0.22f : -0.22f;
            out.push_back(
                {{(float(c) - 1.5f) * 0.9f + shift, (1.5f - float(r)) * 1.0f + 0.12f}, r % 2 ? 3 : 0});
        }
    return out;
}

std::vector<Spot> diamondSpots() {
    std::vector<Spot> out;
    const int rows[] = {1, 3, 4, 4, 3, 1};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < rows[r]; ++c)
            out.push_back(
                {{(float(c) - 0.5f * float(rows[r] - 1)) * 0.94f, (2.5f - float(r)) * 0.66f + 0.12f}, 0});
    return out;
}

std::shared_ptr<Material> soft(vec4 colour, float smoothness = 0.35f, float specular = 0.15f) {
    auto m = Material::silicone(colour);
    m->smoothness = smoothness;
    m->specular = specular;
    return m;
}

void registerBurstPuff() {
    Resources::registerTemplate("BalloonWall/BurstPuff", [](SceneObject& root) {
        root.transform().setEulerAngles({0.f, 0.f, 0.f});
        ParticleSystem& ps = root.add<ParticleSystem>();
        ps.looping = false;
        ps.duration = 0.6f;
        ps.rateOverTime = 0.f;
        ps.bursts = {{0.f, 30}};
        ps.coneAngle = 180.f;
        ps.speed = {1.8f, 3.6f};
        ps.lifetime = {0.25f, 0.55f};
        ps.size = {0.1f, 0.24f};
        ps.endSizeScale = 0.2f;
        ps.gravityModifier = 0.5f;
        ps.maxParticles = 32;
        root.destroy(1.f);
    });
}

} // namespace

void buildBalloonWall(Scene& scene) {
    SceneObject& camObj = scene.spawn("Main Camera");
    camObj.setTag("MainCamera");
    camObj.add<Camera>().setPerspective(40.f).setBackgroundGradient(pal::kWarmTop, pal::kWarmBottom);
    camObj.add<AudioListener>();
    camObj.transform().setPosition({0.f, kWallCentreY + 0.9f, -14.f});
    camObj.transform().lookAt({0.f, kWallCentreY, 0.5f});
    SceneObject& sun = scene.spawn("Key Light");
    sun.add<Light>().shadows = true;
    sun.transform().setRotation(lookRotation(vec3(-0.4f, -0.8f, 0.45f)));

    // The soft board the balloons are pinned to.
    SceneObject& board = scene.spawn("Board");
    board.transform().setPosition({0.f, kWallCentreY, 0.55f});
    board.add<MeshRenderer>().set(primitives::roundedBox({4.3f, 4.7f, 0.3f}, 0.26f, 3), soft(pal::kLilacTop));
    SceneObject& frame = board.spawnChild("Frame");
    frame.transform().setLocalPosition({0.f, 0.f, 0.12f});
    frame.add<MeshRenderer>().set(primitives::roundedBox({4.56f, 4.96f, 0.3f}, 0.32f, 3),
                                  soft(pal::kLavender));

    BalloonDestroy& wall = scene.spawn("BalloonDestroy").add<BalloonDestroy>();
    wall.mask = 1u << kBalloonLayer;
    registerBurstPuff();
    wall.Destroy_Particle = "BalloonWall/BurstPuff";

    // Six latex materials, one per colour; the print styles swap their textures.
    for (int i = 0; i < kBalloonShapes; ++i) {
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
    for (int s : {0, 1, 3})
        bodies[s] = tiedBalloonMesh(s, 14);
    auto tail = balloonStringMesh(0.55f);
    auto tailMat = soft(vec4(1.f), 0.2f, 0.05f);
    SceneObject& groups = scene.spawn("Balloons");
    groups.transform().setPosition({0.f, kWallCentreY, 0.f});
    wall.AllBalloons.push_back(groups);
    const std::vector<Spot> layouts[] = {gridSpots(), staggeredSpots(), diamondSpots()};
    int g = 0;
    for (const std::vector<Spot>& spots : layouts) {
        SceneObject& group = groups.spawnChild("Group" + std::to_string(g));
        ActiveBallons& list = group.add<ActiveBallons>();
        group.add<BalloonSway>();
        int b = 0;
        for (const Spot& s : spots) {
            const int colour = (b * 5 + g * 2 + b / 4) % kBalloonShapes;
            SceneObject& balloon = group.spawnChild("Balloon" + std::to_string(b));
            balloon.setLayer(kBalloonLayer);
            // The object sits at the neck; the body centre is about 1.2 above it before scaling.
            balloon.transform().setLocalPosition(vec3(s.at, 0.f) - vec3(0.f, 1.2f * kBalloonScale, 0.f));
            balloon.transform().setLocalScale(vec3(kBalloonScale));
            balloon.transform().setLocalEulerAngles({0.f, 0.f, float((b * 37 + g * 11) % 15) - 7.f});
            balloon.add<MeshRenderer>().set(bodies[s.shape], wall.BaloonsMat[size_t(colour)]);
            SphereCollider& hit = balloon.add<SphereCollider>();
            hit.setRadius(0.92f);
            hit.setCenter({0.f, 1.2f, 0.f});
            SceneObject& string = balloon.spawnChild("String");
            string.transform().setLocalPosition({0.f, -0.14f, 0.f});
            string.add<MeshRenderer>().set(tail, tailMat).castShadows = false;
            list.Ballons.push_back(balloon);
            ++b;
        }
        group.setActive(false);
        wall.Balloons.push_back(group);
        wall.AB.push_back(list);
        ++g;
    }

    wall.CompleteParticle =
        shell::addConfetti(scene, {0.f, 4.6f, -0.6f}, shell::ConfettiStyle::Rain, "CompleteParticle").root;
    SceneObject& sounds = scene.spawn("Sounds");
    AudioSource& blast = sounds.add<AudioSource>();
    blast.setClip("pop");
    wall.BalloonBlastSound = blast;
    AudioSource& cheer = sounds.add<AudioSource>();
    cheer.setClip("applause");
    wall.ConfettisSound = cheer;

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
        SceneObject& arrow = ui::button(pill, dir < 0 ? "PreviousWall" : "NextWall",
                                        dir < 0 ? "\u2039" : "\u203A", {88.f, 88.f}, pal::kLavender);
        arrow.get<RectTransform>()->place({dir < 0 ? 0.f : 1.f, 0.5f}, {0.f, 0.f}, {88.f, 88.f});
        arrow.get<RectTransform>()->pivot = vec2(0.5f);
        arrow.get<Image>()->cornerRadius = 44.f;
        arrow.find("Label")->get<Label>()->fontSize = ui::type::kTitle;
        arrow.get<Button>()->onClick += [self, dir] {
            if (!self)
                return;
            const int n = int(self->Balloons.size());
            int current = 0;
            for (int i = 0; i < n; ++i)
                if (self->Balloons[size_t(i)] == self->lastActivatedObject)
                    current = i;
            self->BalloonSelector(((current + dir) % n + n) % n);
        };
    }

    SceneObject& card = ui::panel(canvas, "Styles", {696.f, 196.f});
    card.get<RectTransform>()->place({0.5f, 0.f}, {0.f, 140.f}, {696.f, 196.f});
    SceneObject& caption =
        ui::label(card, "StylesCaption", "Balloon prints", ui::type::kCaption, pal::kTextSecondary);
    caption.get<RectTransform>()->place({0.f, 1.f}, {28.f, -12.f}, {300.f, 32.f});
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
    shell::RewardVideo& rewards = scene.spawn("RewardVideo").add<shell::RewardVideo>();
    Ref<SceneObject>* covers[] = {&wall.Ads1, &wall.Ads2, &wall.Ads3, &wall.Ads4};
    Ref<Button>* locked[] = {&wall.Button1, &wall.Button2, &wall.Button3, &wall.Button4};
    for (int k = 1; k <= kBalloonPrints; ++k) {
        SceneObject& b = ui::button(card, "Print" + std::to_string(k), "", {120.f, 120.f}, vec4(1.f));
        b.get<RectTransform>()->place({0.5f, 0.f}, {(float(k) - 3.f) * 132.f, 22.f}, {120.f, 120.f});
        b.get<RectTransform>()->pivot = vec2(0.5f, 0.f);
        marker.prints.push_back(*b.get<RectTransform>());
        Image& swatch = *b.get<Image>();
        swatch.texture = std::make_shared<Texture2DData>(balloonPrint(k, k - 1)->data);
        swatch.cornerRadius = 60.f;
        b.get<Button>()->disabledColor = vec4(1.f); // the lock's own cover does the dimming
        b.get<Button>()->onClick += [self, k] {
            if (!self)
                return;
            switch (k) {
            case 1:
                self->ChangeTexture1();
                break;
            case 2:
                self->ChangeTexture2();
                break;
            case 3:
                self->ChangeTexture3();
                break;
            case 4:
                self->ChangeTexture4();
                break;
            default:
                self->ChangeTexture5();
                break;
            }
        };
        if (k == 1)
            continue;
        if (Button* lock = shell::addAdLock(b, rewards)) {
            *covers[k - 2] = lock->object();
            *locked[k - 2] = *b.get<Button>();
        }
    }

    shell::addInSceneShell(scene);
}

} // namespace toys::tactile
