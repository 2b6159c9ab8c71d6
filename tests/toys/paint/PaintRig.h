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

    void click(const std::string& button, int settle = 2) { play(run(), "0 click " + button + "\n", settle); }
    [[nodiscard]] std::string text(const std::string& labelPath) {
        zen::SceneObject* o = run().find(labelPath);
        EXPECT_NE(o, nullptr) << labelPath;
        return o && o->get<zen::Label>() ? o->get<zen::Label>()->text : std::string("?");
    }
    [[nodiscard]] bool shown(const std::string& path) {
        zen::SceneObject* o = run().find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }
    // The middle of a UI widget, on the screen.
    [[nodiscard]] zen::vec2 uiCentre(const std::string& path) {
        zen::SceneObject* o = run().find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->get<zen::RectTransform>()->screenRect().center() : zen::vec2(0.f);
    }
    void tapAt(zen::vec2 p, int settle = 1) {
        std::ostringstream s;
        s << "0 press " << p.x << ' ' << p.y << "\n1 release\n";
        play(run(), s.str(), 2 + settle);
    }
};

} // namespace toys::paint::test
