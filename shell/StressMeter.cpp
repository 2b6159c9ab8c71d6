/*
 * Turns a slider value into one of five bands, shows the matching face on the knob and fires a
 * particle burst when a band is entered while its flag is set. raise and drain only move the
 * slider; its change event leads to ValueChangeCheck once listen has subscribed, and bar1 to bar5
 * carry the burst state from one check to the next. The faces are painted in code on first use and
 * shared between meters. addStressMeter builds the UI and the particle object and hands back a
 * meter on which listen still has to be called.
 */
#include "shell/StressMeter.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "shell/Comfort.h"
#include "shell/LoadSceneSplash.h"

#include <algorithm>
#include <cmath>

namespace shell {

using namespace zen;

int StressMeter::bandOf(float v) {
    // Tested in order, first match wins, so a boundary belongs to the lower band.
    if (v >= 0.f && v <= 0.2f)
        return 1;
    // 0.2 has already returned 1 above, so this takes values just over 0.2 up to 0.4.
    if (v >= 0.2f && v <= 0.4f)
        return 2;
    if (v >= 0.4f && v <= 0.6f)
        return 3;
    if (v >= 0.6f && v <= 0.8f)
        return 4;
    if (v >= 0.8f && v <= 1.f)
        return 5;
    // Values outside 0..1 end here, and so does NaN, which fails every comparison.
    // ValueChangeCheck takes 0 as no band and leaves face and flags alone.
    return 0;
}

// Each flag works as an edge trigger. From the initial flags, a move from 0.19 to 0.25 enters band
// 2 with bar2 set: it bursts, sets all flags and clears bar2. A further move to 0.3 finds bar2
// clear and stays quiet, while falling back to 0.15 finds bar1 set and bursts again.
void StressMeter::ValueChangeCheck() {
    if (!StressBar)
        return;
    const int band = bandOf(StressBar->value());
    if (band == 0)
        return;
    bool* flags[kBands] = {&bar1, &bar2, &bar3, &bar4, &bar5};
    // Read before the flags are rewritten, since the current band's own flag is cleared below.
    const bool burst = *flags[band - 1];
    // Band 1 re-arms only band 2; every other band re-arms all the others.
    if (band == 1) {
        bar2 = true;
    } else {
        for (bool* f : flags)
            *f = true;
    }
    *flags[band - 1] = false;
    if (Knob && Emojis[band - 1])
        Knob->texture = Emojis[band - 1];
    // The flag is already spent here, so a burst held back by any of these tests is not made up
    // later in the same band. The flash gate comes last and is asked only about a burst that would
    // otherwise play.
    if (!burst || !PS || LoadSceneSplash::LowEndDevices || Comfort::reducedMotion() || !flashes_.allow())
        return;
    // The confetti bursts just under the knob, wherever the value has carried it: the world is
    // drawn below the UI, so under the meter's card it would not show.
    const Camera* cam = Camera::main();
    const RectTransform* knobRect = Knob ? Knob->object().get<RectTransform>() : nullptr;
    // Without a camera or an on-screen knob the burst still plays, at the place the particle
    // object last had.
    if (cam && knobRect && knobRect->onScreen()) {
        const UiRect r = knobRect->screenRect();
        // One knob height below the knob's lower edge: with the edge at 300 and a height of 100, y
        // becomes 200.
        const vec2 at(r.center().x, r.min.y - r.size().y);
        PS->transform().setPosition(cam->screenToWorldPoint(vec3(at, cam->nearClipPlane + 4.f)));
        // Multiplied on the right of the camera's rotation, so the tilt is about the camera's own
        // x axis and follows the camera as it turns.
        PS->transform().setRotation(cam->transform().rotation() * quatFromEuler(vec3(-90.f, 0.f, 0.f)));
    }
    PS->play();
}

// bar1 is left as it is. The band is not checked here either: with the value resting in band 3,
// the next change inside that band finds bar3 set and bursts.
void StressMeter::endvalue() {
    bar2 = bar3 = bar4 = bar5 = true;
}

// With the default popRise of 0.0515, a pop at 0.19 lands on 0.2415 and so crosses into band 2.
void StressMeter::raise(float amount) {
    if (StressBar)
        StressBar->setValue(StressBar->value() + amount);
}

void StressMeter::drain(float amount) {
    if (StressBar)
        StressBar->setValue(StressBar->value() - amount);
}

// A meter without a slider reads 0, which inspect then reports as band 1.
float StressMeter::value() const {
    return StressBar ? StressBar->value() : 0.f;
}

// Calling this again with the same slider does nothing. If StressBar now points to another slider,
// the old subscription is dropped first, or the meter would react to both.
void StressMeter::listen() {
    if (!StressBar || (listened_ && listened_.get() == StressBar.get()))
        return;
    if (listened_)
        listened_->onValueChanged.unsubscribe(listener_);
    Ref<StressMeter> self(this);
    // The callback may fire after the meter has gone, so it holds a Ref and tests it instead of
    // capturing a bare pointer.
    listener_ = StressBar->onValueChanged.subscribe([self](float) {
        if (self)
            self->ValueChangeCheck();
    });
    listened_ = StressBar;
}

void StressMeter::inspect(Inspector& out) const {
    out.field("value", value());
    out.field("band", bandOf(value()));
    out.field("flags", InspectArray{bar1, bar2, bar3, bar4, bar5});
}

// [SECTION] Faces

namespace {

float segmentDistance(vec2 p, vec2 a, vec2 b) {
    const vec2 ab = b - a;
    // t is the projection of p on the line, clamped so that points past an end measure to that
    // end: for a (0,0), b (2,0) and p (3,0), 6/4 becomes 1 and the distance is 1. The small floor
    // keeps a zero-length segment from dividing by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-8f), 0.f, 1.f);
    return glm::length(p - (a + ab * t));
}

// Distance to an arc of a circle (centre c, radius r) from angle a0 to a1 (radians), as a chain.
float arcDistance(vec2 p, vec2 c, float r, float a0, float a1) {
    // Enough chords to look round: the widest smile sweeps about 2.24 radians at radius 0.2, so a
    // chord strays from the arc by about 0.0006, while a pixel of a 96-pixel face is about 0.0104
    // wide.
    constexpr int kSteps = 14;
    float best = 1e9f;
    vec2 prev = c + r * vec2(std::cos(a0), std::sin(a0));
    for (int i = 1; i <= kSteps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / kSteps;
        const vec2 next = c + r * vec2(std::cos(a), std::sin(a));
        best = std::min(best, segmentDistance(p, prev, next));
        prev = next;
    }
    return best;
}

struct FaceStyle {
    // Only the rgb part is used; drawFace paints the disc opaque.
    vec4 skin;
    int eyes;  // 0 round, 1 closed happy arcs
    int mouth; // 0 frown, 1 flat, 2 small smile, 3 smile, 4 open laugh
    bool brows, cheeks;
};

// Source-over blending with straight, not premultiplied, alpha. Half coverage of an opaque colour
// over an empty pixel gives alpha 0.5 and the full colour, so the face's edge gets no dark fringe.
vec4 over(vec4 dst, vec4 src, float coverage) {
    const float a = std::clamp(coverage, 0.f, 1.f) * src.a;
    const float outA = a + dst.a * (1.f - a);
    // Both layers are empty, and the division below would be by zero.
    if (outA <= 0.f)
        return vec4(0.f);
    const vec3 rgb = (vec3(src) * a + vec3(dst) * dst.a * (1.f - a)) / outA;
    return vec4(rgb, outA);
}

// Every pixel measures its distance to each shape and blends the shapes from back to front: skin,
// rim, cheeks, eyes, brows, mouth. A later shape covers an earlier one, so the order of the over
// calls is the drawing order.
std::shared_ptr<Texture2DData> drawFace(const FaceStyle& f, int size) {
    auto tex = std::make_shared<Texture2DData>();
    tex->width = tex->height = size;
    tex->rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    const vec4 ink = ui::hex(0x2B2D42), blush = ui::hex(0xFF7A7A, 0.35f), mouthInside = ui::hex(0x8A2E4A);
    const float px = 1.f / static_cast<float>(size); // one pixel in face units (face spans -0.5..0.5)
    const float stroke = 0.032f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const vec2 p((x + 0.5f) * px - 0.5f, (y + 0.5f) * px - 0.5f); // row 0 is the bottom
            // Turns a distance, negative inside the shape, into coverage over a ramp one pixel
            // wide: -px/2 gives 1, 0 gives 0.5 and +px/2 gives 0. This is what smooths the edges.
            const auto cover = [px](float d) { return std::clamp(0.5f - d / px, 0.f, 1.f); };
            vec4 c(0.f);
            // Face disc, lit from the upper left, with a darker rim for a rounded look.
            const float r = glm::length(p);
            // Brightness is 1.08 at the light's centre and falls to about 0.88 at the far rim; the
            // min below stops bright skins from passing 1.
            const float shade = 1.08f - 0.28f * glm::length(p - vec2(-0.16f, 0.18f));
            vec4 skin = vec4(glm::min(vec3(f.skin) * shade, vec3(1.f)), 1.f);
            // Radius 0.47 leaves a margin to the texture's border at 0.5, so the soft edge is not
            // cut off.
            c = over(c, skin, cover(r - 0.47f));
            c = over(c, ui::hex(0x2B2D42, 0.18f), cover(std::abs(r - 0.455f) - 0.012f));
            if (f.cheeks) {
                // Stretching y by 1.5 before measuring flattens the circle into an oval, 0.07 half
                // wide and about 0.047 half high.
                c = over(c, blush, cover(glm::length((p - vec2(-0.25f, -0.06f)) * vec2(1.f, 1.5f)) - 0.07f));
                c = over(c, blush, cover(glm::length((p - vec2(0.25f, -0.06f)) * vec2(1.f, 1.5f)) - 0.07f));
            }
            for (float side : {-1.f, 1.f}) {
                const vec2 eye(0.15f * side, 0.09f);
                if (f.eyes == 0) {
                    c = over(c, ink, cover(glm::length((p - eye) * vec2(1.f, 0.75f)) - 0.045f));
                    // The offset is not mirrored by side, so both eyes catch the light from the
                    // same direction as the skin.
                    c = over(c, vec4(1.f), cover(glm::length(p - eye - vec2(-0.015f, 0.025f)) - 0.014f));
                } else {
                    c = over(
                        c, ink,
                        cover(arcDistance(p, eye - vec2(0.f, 0.03f), 0.06f, 0.35f, 2.8f) - stroke * 0.5f));
                }
                // The inner end, at height 0.22, is above the outer one at 0.18, and side mirrors
                // the slope for the other eye.
                if (f.brows)
                    c = over(c, ink,
                             cover(segmentDistance(p, vec2(0.07f * side, 0.22f), vec2(0.23f * side, 0.18f)) -
                                   stroke * 0.5f));
            }
            // A distance this large gives zero coverage, so a mouth value without a case draws no
            // mouth.
            float mouthD = 1e9f;
            switch (f.mouth) {
            case 0:
                // Angles between 0 and pi trace the top of the circle, which bends the mouth down;
                // the smiles use pi to 2 pi, the bottom.
                mouthD = arcDistance(p, vec2(0.f, -0.30f), 0.16f, 0.55f, kPi - 0.55f);
                break;
            case 1:
                mouthD = segmentDistance(p, vec2(-0.11f, -0.17f), vec2(0.11f, -0.17f));
                break;
            case 2:
                mouthD = arcDistance(p, vec2(0.f, -0.06f), 0.14f, kPi + 0.75f, 2.f * kPi - 0.75f);
                break;
            case 3:
                mouthD = arcDistance(p, vec2(0.f, -0.02f), 0.2f, kPi + 0.45f, 2.f * kPi - 0.45f);
                break;
            default:
                break;
            }
            if (f.mouth == 4) {
                // An open laugh: a lower half disc with a tongue.
                const vec2 q = p - vec2(0.f, -0.09f);
                // The larger of two distances is their intersection: a point is inside only if it
                // is within the disc and also below the line q.y = 0.
                const float half = std::max(glm::length(q) - 0.19f, q.y);
                c = over(c, mouthInside, cover(half));
                // The tongue is cut by the mouth's own shape, drawn in by 0.005, so it cannot
                // spill over the lip; the outline comes after it and covers the seam.
                c = over(c, ui::hex(0xFF8FAB),
                         cover(std::max(glm::length(q - vec2(0.f, -0.17f)) - 0.1f, half + 0.005f)));
                c = over(c, ink, cover(std::abs(half) - stroke * 0.4f));
            } else {
                c = over(c, ink, cover(mouthD - stroke * 0.5f));
            }
            uint8_t* out = &tex->rgba[(static_cast<size_t>(y) * size + x) * 4];
            for (int k = 0; k < 4; ++k)
                out[k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.f, 1.f) * 255.f));
        }
    return tex;
}

} // namespace

const std::array<std::shared_ptr<Texture2DData>, StressMeter::kBands>& stressFaces() {
    static const std::array<std::shared_ptr<Texture2DData>, StressMeter::kBands> faces = [] {
        // Entry i is the face of band i + 1, the same indexing as Emojis, so reordering the rows
        // changes which band shows which face.
        const FaceStyle styles[StressMeter::kBands] = {
            {ui::palette::kCoral, 0, 0, true, false},   {ui::palette::kApricot, 0, 1, false, false},
            {ui::palette::kButter, 0, 2, false, false}, {ui::palette::kMint, 0, 3, false, true},
            {ui::palette::kSky, 1, 4, false, true},
        };
        std::array<std::shared_ptr<Texture2DData>, StressMeter::kBands> out;
        for (int i = 0; i < StressMeter::kBands; ++i)
            out[i] = drawFace(styles[i], 96);
        return out;
    }();
    return faces;
}

// [SECTION] Building

StressMeter& addStressMeter(SceneObject& canvas, const StressMeterLook& look) {
    Scene& scene = canvas.scene();
    SceneObject& root = ui::panel(canvas, "StressMeter", vec2(look.width + 48.f, 112.f));
    root.get<RectTransform>()->place(look.anchor, look.position, vec2(look.width + 48.f, 112.f));
    root.get<Image>()->cornerRadius = 56.f;
    root.get<Image>()->raycastTarget = false;

    SceneObject& barObject = ui::slider(root, "StressBar", 0.f, 1.f, 0.f, vec2(look.width - 40.f, 88.f));
    barObject.get<RectTransform>()->place(vec2(0.5f), vec2(0.f), vec2(look.width - 40.f, 88.f));
    Slider& bar = *barObject.get<Slider>();
    // A meter, not a control: the player moves it by popping, never by dragging it.
    bar.interactable = false;
    bar.disabledColor = vec4(1.f);
    bar.bounce = false;
    barObject.get<Image>()->raycastTarget = false;
    if (SceneObject* track = barObject.find("Track")) {
        track->get<RectTransform>()->sizeDelta.y = 22.f;
        track->get<Image>()->cornerRadius = 11.f;
        if (SceneObject* fill = track->find("Fill")) {
            Image& fi = *fill->get<Image>();
            fi.color = ui::palette::kPink;
            fi.cornerRadius = 11.f;
        }
    }
    // The handle has to exist, unlike the track and fill, as the knob is taken from it.
    SceneObject& handle = *barObject.find("Handle");
    handle.get<RectTransform>()->sizeDelta = vec2(ui::metrics::kTouchTarget);
    Image& knob = *handle.get<Image>();
    knob.cornerRadius = ui::metrics::kTouchTarget * 0.5f;
    knob.color = vec4(1.f);
    // Matches the starting value 0, which is band 1, so the first look needs no change event.
    knob.texture = stressFaces()[0];
    // The face draws its own rim; the painter's round shadow leaves a seam above and below it.
    knob.shadow = false;

    // Spawned in the scene rather than under the canvas, because ValueChangeCheck places it in
    // world space.
    SceneObject& burstObject = scene.spawn("StressBurst");
    // Sized for the knob's distance from the camera: a spray about a knob across.
    ParticleSystem& ps = addBurst(burstObject, {.count = 26,
                                                .speed = vec2(0.45f, 0.95f),
                                                .lifetime = vec2(0.5f, 0.8f),
                                                .size = vec2(0.03f, 0.06f),
                                                .gravityModifier = 0.04f,
                                                .startColor = ui::palette::kButter,
                                                .endColor = vec4(vec3(ui::palette::kPink), 0.f),
                                                .maxParticles = 64,
                                                .playOnEnable = false});

    StressMeter& meter = root.add<StressMeter>();
    calmHidden(root); // a meter of stress is what calm mode leaves out
    meter.StressBar = Ref<Slider>(&bar);
    meter.Knob = Ref<Image>(&knob);
    meter.Emojis = stressFaces();
    meter.PS = Ref<ParticleSystem>(&ps);
    return meter;
}

} // namespace shell
