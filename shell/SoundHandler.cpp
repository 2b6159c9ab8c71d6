/*
 * Passes contacts through one gate that drops them while the clip plays or the opening delay runs;
 * an accepted one also starts the input block.
 */
#include "shell/SoundHandler.h"

#include "engine/input/Input.h"

namespace shell {

void SoundHandler::onStart() {
    startRoutine(armAfterASecond());
}

zen::Routine SoundHandler::armAfterASecond() {
    co_await zen::WaitForSeconds{1.0};
    PlaySound = true;
}

void SoundHandler::contact() {
    if (!Sound || Sound->isPlaying() || !PlaySound)
        return;
    Sound->play();
    startRoutine(blockInput());
}

zen::Routine SoundHandler::blockInput() {
    blocking_ = true;
    zen::Input::setEnabled(false);
    co_await zen::WaitForSeconds{0.1};
    restoreInput();
}

void SoundHandler::restoreInput() {
    // Lifts only a block made here, so disabling an idle handler leaves global input untouched.
    if (!blocking_)
        return;
    blocking_ = false;
    zen::Input::setEnabled(true);
}

void SoundHandler::inspect(zen::Inspector& out) const {
    out.field("PlaySound", PlaySound);
    out.field("inputBlocked", blocking_);
}

} // namespace shell
