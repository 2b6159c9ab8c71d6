// LoadingScene: the loading screen. It waits a while for the ads to come up, loads the menu in the
// background with its activation held, runs the progress bar, and lets the menu appear after the
// interstitial request has called back.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/LoadingFigure.h"

#include <memory>
#include <string>

namespace shell {

class LoadingScene : public zen::Behaviour {
public:
    zen::Ref<LoadingFigure> animLoading;
    zen::Ref<zen::Label> loading_text;
    std::string loadlevelname = "MainMenu";
    zen::Ref<zen::Image> barImage;
    zen::Ref<zen::Label> text_1;
    float blinkSpeed = 2.f;
    float timeLoading = 10.f;
    // The consent wait's limit in seconds.
    float consentWait = 10.f;

    // Starts the loading routine unless one already runs: there is only ever one background load.
    void FakeLoading();
    zen::Routine BlinkTextAlpha(zen::Ref<zen::Label> label);

    void onStart() override;
    void inspect(zen::Inspector& out) const override;

    [[nodiscard]] bool loadingStarted() const { return started_; }

private:
    zen::Routine loadRoutine();
    std::shared_ptr<zen::AsyncOperation> operation_;
    bool started_ = false;
    float attemptTime_ = 0.f, remaining_ = 0.f;
};

} // namespace shell
