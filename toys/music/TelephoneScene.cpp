// The rotary telephone: a lacquered body with its handset in the cradle and a chrome finger wheel
// of ten holes over the digits; the number dialled shows on a card above.
#include "engine/audio/AudioSource.h"
#include "engine/core/Bound.h"
#include "engine/core/Scene.h"
#include "engine/interact/SelectableDial.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "shell/InSceneShell.h"
#include "shell/kit/Palette.h"
#include "shell/kit/Sound.h"
#include "shell/kit/Spawn.h"
#include "shell/kit/Stage.h"
#include "shell/kit/VariantChooser.h"
#include "toys/music/DailerValue.h"
#include "toys/music/ItemButtons.h"
#include "toys/music/MusicLook.h"
#include "toys/music/MusicScenes.h"
#include "toys/music/PhoneRing.h"
#include "toys/music/TelephoneRotary.h"
#include "toys/tactile/SpinnerLook.h"

#include <cmath>
#include <string>

namespace toys::music {

using namespace zen;
namespace palette = zen::ui::palette;
using zen::ui::hex;

namespace {
// The wheel's plate goes on this layer and the ten holes on kKeyLayer. The dial's mask takes in
// both layers, while the toy's WallMask names kKeyLayer alone.
constexpr int kDialLayer = 15;
// Distance from the wheel's centre to a hole's centre, not the size of a hole. With wells of
// radius 0.4 the ring runs from 1.22 to 2.02, between the hub's edge at 0.85 and the plate's at
// 2.3.
constexpr float kHoleRadius = 1.62f;
// The camera looks from negative z, so a smaller z is nearer to it. The body's front face lies at
// 0.4 - 1.6 = -1.2, which leaves 0.2 for the card to fit between the body and this point.
constexpr vec3 kDialAt{0.f, -1.2f, -1.4f};
} // namespace

// In degrees, 0 pointing up and growing towards +x. Subtracting the pull means a hole turned by
// exactly its pull ends at the finger stop, whatever kFingerStopBearing is.
float telephoneHoleBearing(int n) {
    return kFingerStopBearing - telephonePull(n);
}
// Degrees the wheel turns to bring hole n to the stop: 40 for hole 1, 68 for hole 2, 292 for hole
// 10. Here n is the place in the ring, 1 to 10, not the digit; digit 0 must come in as 10, since 0
// would give 12.
float telephonePull(int n) {
    return 40.f + 28.f * static_cast<float>(n - 1);
}

// The order matters: the dial and plate must exist before the toy takes references to them, the
// toy before the holes join its list, and the canvas before the swatches.
void buildTelephone(Scene& scene) {
    // Shadow distance counts from the camera, which stands about 21.4 units from its look-at
    // point, so a value below that would drop the phone's shadows.
    RenderSettings::current().shadowDistance = 30.f;
    kit::addStage(scene, {.camera = {0.f, 3.6f, -21.f},
                          .lookAt = {0.f, -0.65f, 0.f},
                          .fieldOfView = 38.f,
                          .skyTop = palette::kWarmTop,
                          .skyBottom = palette::kWarmBottom,
                          .floor = kit::FloorDef{.name = "Table",
                                                 .mesh = primitives::roundedBox({20.f, 0.4f, 16.f}, 0.1f, 2),
                                                 .material = wood(hex(0xC89466), 67),
                                                 .pose = {.position = {0.f, -3.6f, 2.f}}}});

    // The body: a sloped front under the dial, the cradle and the handset on top.
    auto body = lacquer(palette::kCoral);
    SceneObject& phone = kit::spawnMesh(scene, "Phone", primitives::roundedBox({5.6f, 4.6f, 3.2f}, 0.9f, 6),
                                        body, {.position = {0.f, -1.3f, 0.4f}});
    for (int side : {-1, 1})
        kit::spawnMesh(scene, side < 0 ? "CradleLeft" : "CradleRight",
                       primitives::roundedBox({0.7f, 0.9f, 1.1f}, 0.25f, 3), body,
                       {.position = {side * 1.9f, 1.25f, 0.7f}});
    // An empty parent that places the grip and both ends together; its children's positions are
    // relative to it.
    SceneObject& handset = scene.spawn("Handset");
    kit::setPose(handset, {.position = {0.f, 1.9f, 0.5f}});
    kit::spawnMesh(handset, "Grip", primitives::roundedBox({4.4f, 0.6f, 0.8f}, 0.28f, 4), body);
    for (int side : {-1, 1})
        kit::spawnMesh(handset, side < 0 ? "Ear" : "Mouth", primitives::cylinder(0.75f, 0.7f, 28), body,
                       {.position = {side * 2.2f, -0.15f, 0.f}});

    // The number card behind the wheel, in cream, and the wheel itself.
    kit::spawnMesh(scene, "Card", primitives::cylinder(2.35f, 0.1f, 56),
                   kit::silicone(hex(0xFFF8EA), kit::kMatte),
                   {.position = kDialAt + vec3(0.f, 0.f, 0.1f), .euler = {90.f, 0.f, 0.f}});
    // This object stays unrotated and each flat part is tipped 90 degrees by itself, so a child's
    // local x and y span the dial's face and the hole bearings can be used directly.
    SceneObject& wheel = scene.spawn("Dial");
    wheel.transform().setPosition(kDialAt);
    SelectableDial& dial = wheel.add<SelectableDial>();
    dial.input = DialInput::Twist;
    dial.axis = {0.f, 0.f, -1.f};
    dial.minAngle = 0.f;
    dial.maxAngle = 0.f;
    dial.layerMask = (1u << kKeyLayer) | (1u << kDialLayer);
    dial.response = 0.f;
    SceneObject& plate =
        kit::spawnMesh(wheel, "Wheel", primitives::cylinder(2.3f, 0.14f, 64), kit::chrome(hex(0xE4E7EE)),
                       {.position = {0.f, 0.f, -0.2f}, .euler = {90.f, 0.f, 0.f}});
    plate.setLayer(kDialLayer);
    // The box is in the plate's own space, which is tipped about x, so the thin 0.3 side is y and
    // faces the camera; 4.6 is twice the plate's radius.
    plate.add<BoxCollider>().setSize({4.6f, 0.3f, 4.6f});
    kit::spawnMesh(wheel, "WheelRim", primitives::torus(2.3f, 0.07f, 64, 8), kit::chrome(hex(0xF6F7FA)),
                   {.position = {0.f, 0.f, -0.2f}, .euler = {90.f, 0.f, 0.f}});
    kit::spawnMesh(wheel, "Hub", primitives::cylinder(0.85f, 0.2f, 40),
                   kit::silicone(hex(0xFFF8EA), kit::kSatin),
                   {.position = {0.f, 0.f, -0.3f}, .euler = {90.f, 0.f, 0.f}});

    TelephoneRotary& toy = scene.spawn("TelephoneRotary").add<TelephoneRotary>();
    toy.Dailer = dial;
    toy.WallMask = 1u << kKeyLayer;
    // The pointer from get is dereferenced unchecked, here and for the plate below, so both
    // objects must carry a MeshRenderer.
    toy.Phone = *phone.get<MeshRenderer>();
    toy.Dailermodel = *plate.get<MeshRenderer>();

    auto holeRim = kit::chrome(hex(0xD5D9E2));
    auto ink = kit::soft(palette::kText);
    auto well = kit::silicone(hex(0xFFF8EA), kit::kMatte);
    // The remainder turns place into digit: holes 1 to 9 keep their number, and the tenth becomes
    // "Hole0" with digit 0 while its pull stays 292.
    for (int n = 1; n <= 10; ++n) {
        const float bearing = telephoneHoleBearing(n) * kDeg2Rad;
        // Sine goes to x and cosine to y because the bearing starts at the top. The plate's front
        // face is at -0.27, so -0.32 lets the well, 0.02 further back and 0.04 thick, just clear
        // it.
        const vec3 at(std::sin(bearing) * kHoleRadius, std::cos(bearing) * kHoleRadius, -0.32f);
        SceneObject& hole = wheel.spawnChild("Hole" + std::to_string(n % 10));
        hole.transform().setLocalPosition(at);
        hole.setLayer(kKeyLayer);
        hole.add<SphereCollider>().setRadius(0.42f);
        // A hole shows the cream card and its digit through the wheel.
        kit::spawnMesh(hole, "Well", primitives::cylinder(0.4f, 0.04f, 28), well,
                       {.position = {0.f, 0.f, 0.02f}, .euler = {90.f, 0.f, 0.f}});
        kit::spawnMesh(hole, "Rim", primitives::torus(0.41f, 0.05f, 28, 6), holeRim,
                       {.euler = {90.f, 0.f, 0.f}});
        kit::spawnMesh(hole, "Digit", tactile::look::numeral(n % 10, 0.4f, 0.03f), ink,
                       {.position = {0.f, 0.f, -0.01f}});
        DailerValue& value = hole.add<DailerValue>();
        value.dial = dial;
        value.dials = wheel;
        // The same function placed the hole, so the pull stored here and the hole's distance from
        // the stop agree; change them together.
        value.Value = telephonePull(n);
        value.digit = n % 10;
        // Kept in ring order: index 0 is digit 1 and index 9 is digit 0.
        toy.Dailers.push_back(hole);
    }
    // The finger stop, a chrome hook over the card past the last hole.
    const float stop = kFingerStopBearing * kDeg2Rad;
    // Placed by the holes' bearing rule but out at the rim, and at -0.55 in front of them. Turning
    // by minus the bearing lays the long side along the radius.
    kit::spawnMesh(scene, "FingerStop", primitives::roundedBox({0.2f, 0.75f, 0.3f}, 0.08f, 2),
                   kit::chrome(hex(0xF4F5F8)),
                   {.position = kDialAt + vec3(std::sin(stop) * 2.3f, std::cos(stop) * 2.3f, -0.55f),
                    .euler = {0.f, 0.f, -kFingerStopBearing}});

    // Both sources use one sound; the second plays it higher and faster through its pitch of 1.6.
    toy.DailAga = kit::addSound(wheel, "ratchet", {.volume = 0.6f, .loop = true});
    toy.DailPicha = kit::addSound(wheel, "ratchet", {.volume = 0.7f, .pitch = 1.6f, .loop = true});

    SceneObject& canvas = ui::canvas(scene, "Canvas");
    SceneObject& card = ui::panel(canvas, "NumberCard",
                                  {.anchor = {0.5f, 1.f}, .position = {0.f, -178.f}, .size = {560.f, 110.f}});
    SceneObject& number =
        ui::label(card, "Number", {.anchor = {0.5f, 0.5f}, .position = {0.f, 0.f}, .size = {520.f, 80.f}}, "",
                  ui::type::kHeading, palette::kText);
    toy.Number = *number.get<Label>();
    ui::label(canvas, "Hint", {.anchor = {0.5f, 1.f}, .position = {0.f, -300.f}, .size = {660.f, 48.f}},
              "Pull a hole round to the stop", ui::type::kBody, palette::kTextSecondary);

    // The phone rings as the scene opens; choosing the dial's colour answers it.
    toy.PhoneCall = phone.add<AudioSource>(phoneRing());
    toy.PhoneCall->setLoop(true);
    // These paths must match the names given at spawning. A part that is not found is skipped
    // silently and would be missing from PhoneParts.
    for (const char* part : {"CradleLeft", "CradleRight", "Handset/Grip", "Handset/Ear", "Handset/Mouth"})
        if (SceneObject* o = scene.find(part))
            toy.PhoneParts.emplace_back(*o->get<MeshRenderer>());

    // The phone's colours, the first free and the others behind ad locks; then the dial's.
    const std::vector<vec4> phoneColours = {palette::kCoral, hex(0x3D7FD9), hex(0x2FA37A), hex(0xF2C230),
                                            hex(0x22232B)};
    const std::vector<SceneObject*> phoneButtons = swatchRow(
        canvas,
        {.name = "PhoneColour", .caption = "Phone", .y = 110.f, .size = 84.f, .colours = phoneColours});
    // Each handler holds its own material, captured by value because mat ends with the loop pass.
    for (size_t i = 0; i < phoneButtons.size(); ++i) {
        auto mat = lacquer(phoneColours[i]);
        phoneButtons[i]->get<Button>()->onClick +=
            zen::bound(Ref<TelephoneRotary>(toy), [mat](TelephoneRotary& t) { t.ApplyMaterial(mat); });
    }
    // The callback is empty because the handlers above already apply the colours; the chooser is
    // used here for its covers and locked buttons.
    const kit::VariantChooser& locks = kit::addVariantChooser(
        scene, phoneButtons, {.unlockPrefix = "Telephone", .unlockSuffix = "unlock"}, [](int) {});
    // Pointers to the named fields let one loop fill them. It stops at four or when the covers run
    // out, and expects locked to be as long as covers.
    Ref<SceneObject>* ads[] = {&toy.Ads1, &toy.Ads2, &toy.Ads3, &toy.Ads4};
    Ref<Button>* buttons[] = {&toy.Button1, &toy.Button2, &toy.Button3, &toy.Button4};
    for (size_t k = 0; k < locks.covers.size() && k < 4; ++k) {
        *ads[k] = locks.covers[k];
        *buttons[k] = locks.locked[k];
    }
    // The first swatch repeats the chrome the wheel is built with.
    const std::vector<vec4> dialColours = {hex(0xE4E7EE), hex(0xE9B949), hex(0xF4A6C0), hex(0x9FD3F0)};
    const std::vector<SceneObject*> dialButtons = swatchRow(
        canvas, {.name = "DialColour", .caption = "Dial", .y = 270.f, .size = 56.f, .colours = dialColours});
    for (size_t i = 0; i < dialButtons.size(); ++i) {
        auto mat = kit::chrome(dialColours[i]);
        dialButtons[i]->get<Button>()->onClick +=
            zen::bound(Ref<TelephoneRotary>(toy), [mat](TelephoneRotary& t) { t.ColorsApply(mat); });
    }

    shell::addInSceneShell(scene);
}

} // namespace toys::music
