// The workshop scenes run headless from a fresh process state, with the unzip count back at 0.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"
#include "tests/toys/ToyRig.h"
#include "toys/desk/ToySwitch.h"
#include "toys/workshop/WorkshopScenes.h"
#include "toys/workshop/ZipAnimationController.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace toys::workshop::test {

class WorkshopRig : public toys::test::ToyRig {
protected:
    void registerScenes() override { registerWorkshopScenes(); }
    void SetUp() override {
        ToyRig::SetUp();
        ZipAnimationController::count = 0;
        toys::desk::ToySwitch::shown.fill(0);
    }
    void TearDown() override {
        ToyRig::TearDown();
        ZipAnimationController::count = 0;
        toys::desk::ToySwitch::shown.fill(0);
    }

    zen::SceneObject& obj(const std::string& path) { return at(run(), path); }
    // Where a UI widget shows, in screen pixels.
    zen::vec2 onUi(const std::string& path) {
        return obj(path).get<zen::RectTransform>()->screenRect().center();
    }
    // A finger drag from `from` to `to` in `steps` moves, held down the whole way; not lifted.
    void dragTo(zen::vec2 from, zen::vec2 to, int steps) {
        hold(from, 1);
        for (int i = 1; i <= steps; ++i)
            hold(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), 1);
    }
};

} // namespace toys::workshop::test
