// TouchButton2: a screen-rectangle button that reports presses by its object's name on the event
// hub. A tap glows up, fires and fades back; a repeat button fires every frame it is held.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>

namespace zen {
class Image;
struct Texture2DData;
} // namespace zen

namespace games::bowling {

class TouchButton2 : public zen::Behaviour {
public:
    enum class ButtonState { NULL_STATE, COLORUP, COLORDOWN };

    bool repeatButton = false;
    zen::vec4 colorDisabled{0.25f, 0.25f, 0.25f, 0.5f};
    zen::vec4 colorEnabled{0.5f, 0.5f, 0.5f, 0.5f};
    zen::vec4 endColor{0.5f, 0.5f, 0.5f, 0.5f};
    zen::vec4 activeColor{1.f, 1.f, 1.f, 0.5f};
    bool canDisable = true;
    float m_colorChangeTime = 0.125f;
    bool onInstantFire = false;

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

    virtual void onPress();
    void setEnabled(bool enabled) { enabled ? enable() : disable(); }
    void enable();
    void disable();
    void setTexture(const std::shared_ptr<zen::Texture2DData>& tex);
    // x min, y min, width, height in screen pixels.
    [[nodiscard]] zen::vec4 getTouchZone() const { return m_touchZone; }
    [[nodiscard]] bool hits(zen::vec2 point) const;
    [[nodiscard]] ButtonState state() const { return m_state; }
    void inspect(zen::Inspector& out) const override;

private:
    void hit(); // a press landed on the button
    void findImage();
    void computeZone();
    void setColor(zen::vec4 c);

    zen::Ref<zen::Image> m_guiTex;
    zen::vec4 m_touchZone{0.f};
    float m_colorTime = 0.f;
    bool m_disabled = false;
    ButtonState m_state = ButtonState::NULL_STATE;
    double m_lastTime = 0.0;
    bool uiButton_ = false; // a UI button takes the presses (and draws the press) for it
};

} // namespace games::bowling
