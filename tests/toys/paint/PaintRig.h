// A headless run of the painting scenes from a fresh process state: the chosen frame, the bin's
// count, the carried-over times and the remembered tab start over for every test.
#pragma once

#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "shell/TimeCount.h"
#include "tests/toys/ToyRig.h"
#include "toys/desk/ToySwitch.h"
#include "toys/paint/BallUIHandler.h"
#include "toys/paint/PaintScenes.h"
#include "toys/paint/PaintingCounter.h"

#include <sstream>
#include <string>

namespace toys::paint::test {

class PaintRig : public toys::test::ToyRig {
protected:
    void registerScenes() override { registerPaintScenes(); }
    void SetUp() override {
        forget();
        ToyRig::SetUp();
    }
    void TearDown() override {
        ToyRig::TearDown();
        forget();
    }
    static void forget() {
        PaintingCounter::FrameNo = 0;
        BallUIHandler::counter = 0;
        shell::TimeCount::resetAll();
        toys::desk::ToySwitch::shown.fill(0);
    }

    // The middle of a UI widget, on the screen.
    [[nodiscard]] zen::vec2 uiCentre(const std::string& path) {
        zen::SceneObject* o = run().find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->get<zen::RectTransform>()->screenRect().center() : zen::vec2(0.f);
    }
};

} // namespace toys::paint::test
