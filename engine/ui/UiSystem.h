// UiSystem: lays out every canvas, routes the pointer and touches to the topmost element under them
// (capturing them so the world does not see them), feeds keys to the focused input field, runs UI
// motion in unscaled time, and builds the DrawList2D the renderer draws.
// Add it after InputSystem: it reads the input of the frame in pollInput.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <vector>

namespace zen {

class Canvas;
class UiComponent;
class InputField;
class InputSystem;

class UiSystem final : public System {
public:
    UiSystem();
    ~UiSystem() override;

    [[nodiscard]] const char* name() const override { return "ui"; }
    void pollInput() override;
    void tweens() override;
    void render() override;
    void sceneWillUnload(Scene& scene) override;

    // The logical screen in pixels (720 x 1280 unless the host says otherwise).
    void setScreenSize(vec2 size) { screen_ = size; }
    [[nodiscard]] vec2 screenSize() const { return screen_; }
    // Movement, in pixels, after which a press on a button inside a scroll view becomes a drag.
    float dragThreshold = 12.f;

    // Off where nothing draws the list (a headless run until its screenshot): render() then skips
    // painting it, the largest part of a UI frame; frameDrawList() and rebuild() still build it.
    bool paintEveryFrame = true;

    // What the renderer draws: built once a frame by render() or by the first frameDrawList()
    // call, whichever comes first; rebuild() builds it again at once.
    [[nodiscard]] const DrawList2D& drawList() const { return drawList_; }
    const DrawList2D& frameDrawList();
    const DrawList2D& rebuild();
    // Recomputes every rect now (render and input do it themselves).
    void layout();

    // The topmost raycast target under a screen point, or null.
    [[nodiscard]] SceneObject* hitTest(vec2 screen);
    // The screen centre of a UI element when it is laid out and not clipped away.
    [[nodiscard]] std::optional<vec2> locate(SceneObject& object);

    [[nodiscard]] InputField* focus() const;
    void setFocus(InputField* field);

    // The keyboard and gamepad focus over buttons, switches and sliders (not the text focus above).
    [[nodiscard]] FocusNavigator& navigator() { return navigator_; }
    [[nodiscard]] Selectable* keyboardFocus() const { return navigator_.focused(); }

    // The UI system of the current engine, or null.
    [[nodiscard]] static UiSystem* current();

private:
    struct Press;
    void route(InputSystem& input);
    void press(InputSystem& input, int finger, vec2 at);
    void move(int finger, vec2 at);
    void releaseFinger(int finger, vec2 at, bool canceled);
    [[nodiscard]] const UiNode* nodeOf(const SceneObject& o) const;
    [[nodiscard]] PointerEvent eventFor(const Press& p, Component& target, vec2 at) const;
    void layoutTree(SceneObject& o, const UiRect& parentUnits, vec2 offset, float scale, const UiRect& clip);

    vec2 screen_{720.f, 1280.f};
    DrawList2D drawList_;
    UiPainter painter_{drawList_};    // kept, with its scratch space, from frame to frame
    std::vector<UiNode> nodes_;       // draw order; valid only right after layout()
    std::vector<UiComponent*> parts_; // the nodes' UI components, by node
    std::vector<Canvas*> canvases_;
    std::vector<Press> presses_;
    Ref<Component> focus_;
    FocusNavigator navigator_;
    uint64_t builtFrame_ = ~uint64_t{0};
};

// For ScriptPlayer::setLocator: where `click NAME` presses a UI element, if it is one.
[[nodiscard]] std::optional<vec2> locateUi(SceneObject& object);

} // namespace zen
