// A small engine with input and UI systems and one canvas, driven frame by frame like a player would.
#pragma once

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include <memory>

namespace zen::test {

struct UiRig {
    Engine engine;
    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    SceneObject* canvas = nullptr;

    UiRig() {
        input = &engine.addSystem(std::make_unique<InputSystem>());
        ui = &engine.addSystem(std::make_unique<UiSystem>());
        canvas = &zen::ui::canvas(engine.activeScene(), "Canvas");
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0 / 60.0);
    }
    void press(vec2 p) {
        input->push(input::PointerMove{p});
        input->push(input::PointerDown{p, 0});
        frame();
    }
    void moveTo(vec2 p) {
        input->push(input::PointerMove{p});
        frame();
    }
    void release() {
        input->push(input::PointerUp{0});
        frame();
    }
    void key(KeyCode k) {
        input->push(input::KeyTap{k});
        frame();
    }
};

// Placed by its centre in canvas units (the canvas is 720 x 1280 at the default screen size).
inline RectTransform& placeAt(SceneObject& o, vec2 centre, vec2 size) {
    RectTransform& rt = o.get<RectTransform>()->place(vec2(0.f), centre, size);
    rt.pivot = vec2(0.5f);
    return rt;
}

} // namespace zen::test
