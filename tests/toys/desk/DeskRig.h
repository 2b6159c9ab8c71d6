// A headless run of the desk scenes (the sharpeners and pens, the stones and diamonds) from a fresh
// process state: the toys' counters and the remembered tab start over for every test.
#pragma once

#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "tests/toys/ToyRig.h"
#include "toys/desk/DeskScenes.h"
#include "toys/desk/PenAnimated.h"
#include "toys/desk/Pencil.h"
#include "toys/desk/PencilSharpner.h"
#include "toys/desk/ToySwitch.h"

#include <sstream>
#include <string>

namespace toys::desk::test {

class DeskRig : public toys::test::ToyRig {
protected:
    void registerScenes() override { registerDeskScenes(); }
    void SetUp() override {
        forget();
        ToyRig::SetUp();
    }
    void TearDown() override {
        ToyRig::TearDown();
        forget();
    }
    static void forget() {
        PencilSharpner::counter = 0;
        Pencil::counter = 0;
        PenAnimated::pen = PenAnimated::Counter = 0;
        ToySwitch::shown.fill(0);
    }

    template <class T> [[nodiscard]] int countOf() {
        int n = 0;
        zen::Scene& scene = run().engine().activeScene();
        for (size_t i = 0; i < scene.rootCount(); ++i)
            n += scene.root(i).get<T>() != nullptr;
        return n;
    }
};

} // namespace toys::desk::test
