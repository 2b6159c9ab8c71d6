/*
 * Runs the popping wall as a loop: touches hide balloons and raise a count, sixteen bursts start a
 * celebration, and its end brings up another group. Stop links the parts, since touches and
 * texture changes are held off while it is set. Groups are brought up through showGroup, which
 * also restores their burst balloons. The count and its label are separate, so code that changes
 * NoOfBallons must refresh the text too.
 */
#include "toys/tactile/BalloonDestroy.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "shell/LoadSceneSplash.h"
#include "shell/UIHandler.h"

#include <string>

namespace toys::tactile {

using namespace zen;

namespace {

// What colour a balloon reads as from a distance: its tint times the mean of its print.
vec4 lookOf(const Material& m) {
    // With no pixels to read, the tint alone is the answer.
    if (!m.texture || m.texture->data.rgba.empty())
        return m.color;
    const Texture2DData& d = m.texture->data;
    vec4 sum(0.f);
    constexpr int kSteps = 8;
    for (int j = 0; j < kSteps; ++j)
        for (int i = 0; i < kSteps; ++i) {
            // Samples an 8 by 8 grid instead of the whole image. For a width of 256, x runs 0, 32,
            // up to 224; multiplying before dividing keeps x below the width even for images
            // narrower than 8.
            const int x = i * d.width / kSteps, y = j * d.height / kSteps;
            const uint8_t* p = &d.rgba[(size_t(y) * d.width + x) * 4];
            sum += vec4(p[0], p[1], p[2], p[3]) / 255.f;
        }
    // Dividing by 64 gives the mean, so a pure white print leaves the tint unchanged.
    return m.color * (sum / float(kSteps * kSteps));
}

} // namespace

void BalloonDestroy::onStart() {
    NoOfBallons = 0;
    Haptics::current().initialise();
    cam = Camera::main();
    feedback_ = {.camera = cam,
                 .mask = mask,
                 .sound = BalloonBlastSound,
                 .onlyWithSoundOn = true,
                 .meter = stressMeter};

    // Runs before the empty check, so the materials are dressed and the counter reads 0/16 even
    // with no groups.
    ChangeTexture1();
    if (Balloons.empty()) {
        ZEN_LOG_ERROR("balloons", "No objects assigned to objectsToActivate!");
        return;
    }
    if (stressMeter) {
        stressMeter->listen();
        if (stressMeter->Knob)
            stressMeter->Knob->texture = stressMeter->Emojis[0];
    }
    ActivateRandomObject();
}

void BalloonDestroy::onUpdate() {
    feedback_.poll(!Stop, [this](const RaycastHit& hit) {
        burst(*hit.object);
        return true;
    });
    // Checked after the poll, so the sixteenth burst is celebrated in the frame it happens.
    if (NoOfBallons >= kGroupSize)
        startRoutine(celebrate());
}

void BalloonDestroy::burst(SceneObject& balloon) {
    // Hidden rather than destroyed, so the group can show it again and its position and material
    // can still be read below.
    balloon.setActive(false);
    if (SceneObject* puff = Resources::instantiate(Destroy_Particle, balloon.transform().position(),
                                                   quat(1.f, 0.f, 0.f, 0.f))) {
        // The puff takes the colour of the balloon it came from.
        const MeshRenderer* skin = balloon.get<MeshRenderer>();
        if (ParticleSystem* ps = puff->getInChildren<ParticleSystem>(); ps && skin && skin->material)
            ps->startColor = lookOf(*skin->material);
    }
    // Counted even when no puff could be made.
    ++NoOfBallons;
    showCount();
}

Routine BalloonDestroy::celebrate() {
    // Zeroed at once so that later frames do not see sixteen and start a second celebration. The
    // label is left alone, so 16/16 stays up until the end.
    NoOfBallons = 0;
    if (!shell::LoadSceneSplash::LowEndDevices && CompleteParticle)
        CompleteParticle->setActive(true);
    if (ConfettisSound)
        ConfettisSound->play();
    Stop = true;

    co_await WaitForSeconds{kCelebrationSeconds};
    Stop = false;
    if (ConfettisSound)
        ConfettisSound->stop();
    ActivateRandomObject();
    if (CompleteParticle)
        CompleteParticle->setActive(false);
    if (Counter)
        Counter->text = "0/16";
}

void BalloonDestroy::ActivateRandomObject() {
    if (Balloons.size() == 1) {
        showGroup(Balloons.front());
        lastActivatedObject = Balloons.front();
        return;
    }
    // Uniform over the groups other than the last one shown; a list with no other group keeps
    // showing the last rather than drawing for ever.
    std::vector<Ref<SceneObject>> others;
    for (const auto& g : Balloons)
        if (g && !(g == lastActivatedObject))
            others.push_back(g);
    // Reached when the other entries are null or repeat the last group. If nothing was shown yet,
    // showGroup ignores the null.
    if (others.empty()) {
        showGroup(lastActivatedObject);
        return;
    }
    // With three groups and the second one showing, the first and third have an even chance.
    const Ref<SceneObject> pick = others[size_t(Random::range(0, int(others.size())))];
    if (lastActivatedObject)
        lastActivatedObject->setActive(false);
    showGroup(pick);
    lastActivatedObject = pick;
}

void BalloonDestroy::BalloonSelector(int Select) {
    // The negative test comes first because the cast would turn -1 into a huge index. With four
    // groups, 4 is refused.
    if (Select < 0 || static_cast<size_t>(Select) >= Balloons.size() || !Balloons[size_t(Select)]) {
        ZEN_LOG_WARN("balloons", "BalloonSelector(%d): the wall has groups 0..%d; ignored", Select,
                     int(Balloons.size()) - 1);
        return;
    }
    for (size_t i = 0; i < Balloons.size(); ++i)
        if (Balloons[i] && i != static_cast<size_t>(Select))
            Balloons[i]->setActive(false);
    showGroup(Balloons[size_t(Select)]);
    for (const auto& o : AllBalloons)
        if (o)
            o->setActive(true);
    // Remembered so that the next random draw leaves this group out.
    lastActivatedObject = Balloons[size_t(Select)];
    // A freshly shown group has all sixteen up, so its count starts from nothing.
    NoOfBallons = 0;
    showCount();
}

void BalloonDestroy::showGroup(const Ref<SceneObject>& group) {
    if (!group)
        return;
    group->setActive(true);
    // Showing an already shown group (the only one there is) must bring its balloons back as well.
    if (ActiveBallons* balloons = group->get<ActiveBallons>())
        balloons->Resetall();
}

void BalloonDestroy::changeTexture(int set) {
    if (Stop)
        return;
    const std::vector<std::shared_ptr<Texture>>* sets[] = {&Variation1, &Variation2, &Variation3, &Variation4,
                                                           &Variation5};
    // The set must be 1 to 5, as the ChangeTexture methods pass; set 1 is entry 0.
    const auto& textures = *sets[set - 1];
    if (textures.size() < BaloonsMat.size())
        ZEN_LOG_WARN("balloons", "texture set %d has %zu textures for %zu materials; the rest keep theirs",
                     set, textures.size(), BaloonsMat.size());
    // Stops at the shorter list: with six materials and four textures, the last two materials are
    // left as they are. The texture goes on the material itself, so whatever shares it changes
    // too.
    for (size_t i = 0; i < BaloonsMat.size() && i < textures.size(); ++i)
        if (BaloonsMat[i])
            BaloonsMat[i]->texture = textures[i];
    // The count restarts below, so burst balloons must return, or the visible group could no
    // longer reach sixteen.
    for (const auto& group : AB)
        if (group)
            group->Resetall();
    textureSet_ = set;
    NoOfBallons = 0;
    if (Counter)
        Counter->text = "0/16";
}

void BalloonDestroy::showCount() {
    if (Counter)
        Counter->text = std::to_string(NoOfBallons) + "/16";
}

void BalloonDestroy::ValueChangeCheck() {
    if (stressMeter)
        stressMeter->ValueChangeCheck();
}

void BalloonDestroy::endvalue() {
    if (stressMeter)
        stressMeter->endvalue();
}

void BalloonDestroy::inspect(Inspector& out) const {
    out.field("NoOfBallons", NoOfBallons);
    out.field("Stop", Stop);
    out.field("textureSet", textureSet_);
    out.field("group", lastActivatedObject ? lastActivatedObject->name() : std::string());
}

} // namespace toys::tactile
