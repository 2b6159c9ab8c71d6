/*
 * Tests each tap twice at the same pointer position, once against the wall mask and once against
 * the nail mask, so a tap on a nail can also swing the hammer at the wood behind it. strikeNail
 * keeps the strikes on the nail itself and the driven nails in TotalNofNails; when that reaches
 * the board's NailsLenght, changeBoard swaps boards while Stop blocks input. Standing the nails up
 * again is left to the board's own onEnable.
 */
#include "toys/paint/NailHammer.h"

#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "shell/PointerPick.h"
#include "shell/UIHandler.h"

#include <string>

namespace toys::paint {

using namespace zen;

namespace {
// Accepts a null effect or one without a particle system and then plays nothing.
void burst(SceneObject* effect) {
    if (effect)
        if (ParticleSystem* p = effect->get<ParticleSystem>())
            p->play();
}
} // namespace

void NailHammer::onStart() {
    Haptics::current().initialise();
    if (!cam)
        cam = Camera::main();
    NailCounter = 0;
    if (Counter)
        Counter->text = "0";
    // showBoard indexes NailType without a check, so an empty list must not get that far.
    if (!NailType.empty())
        showBoard(Random::range(0, static_cast<int>(NailType.size())));
}

void NailHammer::showBoard(int board) {
    // The board to show is switched off too. If the same one is drawn twice running, going off and
    // on again is what makes its onEnable reset the nails.
    for (const auto& b : NailType)
        if (b)
            b->object().setActive(false);
    random = board;
    if (NailType[static_cast<size_t>(board)])
        NailType[static_cast<size_t>(board)]->object().setActive(true);
}

void NailHammer::onUpdate() {
    if (Stop || !cam || !Input::getMouseButtonDown(0))
        return;
    const vec2 p = Input::mousePosition();
    if (const std::optional<RaycastHit> wall = shell::pick(*cam, p, 100.f, WallMask); wall && wall->object) {
        if (HammerAnimation)
            HammerAnimation->play("hammerN");
        // The hammer lands where the finger struck, not at the board's middle.
        const vec3 at = wall->point;
        if (Hammer)
            Hammer->transform().setPosition(at);
        if (TapParticle) {
            TapParticle->transform().setPosition(at);
            burst(TapParticle.get());
        }
        shell::hapticPop();
        if (shell::UIHandler::isOnSound && WallTapSound)
            WallTapSound->play();
    }
    if (const std::optional<RaycastHit> nail = shell::pick(*cam, p, 100.f, NailMask); nail && nail->object)
        strikeNail(*nail->object);
}

void NailHammer::strikeNail(SceneObject& nail) {
    Transform& t = nail.transform();
    const vec3 at = t.position();
    if (NailParticle) {
        NailParticle->transform().setPosition({at.x, at.y, NailParticleZ});
        burst(NailParticle.get());
    }
    // Deeper is +z in world space, so the boards must face along z. With a step of 0.12, three
    // strikes sink a nail 0.36.
    t.setPosition({at.x, at.y, at.z + NailZPosition});
    ResetNailPosition* strikes = nail.get<ResetNailPosition>();
    if (strikes)
        ++strikes->Thoko;
    shell::hapticPop();
    if (shell::UIHandler::isOnSound && NailTapSound)
        NailTapSound->play();
    // Switching off the collider takes a driven nail out of later picks, so it cannot be counted
    // twice. NailCounter runs on across boards, while TotalNofNails starts again with each one.
    if (strikes && strikes->Thoko >= kStrikesToDrive) {
        ++NailCounter;
        if (Counter)
            Counter->text = std::to_string(NailCounter);
        if (Collider* c = nail.get<Collider>())
            c->setEnabled(false);
        ++TotalNofNails;
        if (MeshRenderer* look = nail.get<MeshRenderer>(); look && KilThokaHowa)
            look->material = KilThokaHowa;
    }
    const NoOfNails* board = random >= 0 && random < static_cast<int>(NailType.size())
                                 ? NailType[static_cast<size_t>(random)].get()
                                 : nullptr;
    if (board && TotalNofNails >= board->NailsLenght)
        startRoutine(changeBoard());
}

Routine NailHammer::changeBoard() {
    if (Shater) {
        Shater->setActive(true);
        burst(Shater.get());
    }
    TotalNofNails = 0;
    Stop = true;
    // The finished board stays for the first second under the shatter effect. The new one then
    // stands for another second before taps count again.
    co_await WaitForSeconds{1.f};
    showBoard(Random::range(0, static_cast<int>(NailType.size())));
    co_await WaitForSeconds{1.f};
    Stop = false;
    if (Shater)
        Shater->setActive(false);
}

void NailHammer::inspect(Inspector& out) const {
    out.field("NailCounter", NailCounter);
    out.field("TotalNofNails", TotalNofNails);
    out.field("board", random);
    out.field("Stop", Stop);
}

} // namespace toys::paint
