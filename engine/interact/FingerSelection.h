// FingerSelection: which finger holds a draggable thing. The finger that began on it keeps it until it
// lifts; a second finger never takes it over. Also the pick that tells whether a touch began on an object.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"

#include <cstdint>

namespace zen {

class Camera;
class SceneObject;

enum class FingerEvent { None, Began, Held, Ended };

class FingerSelection {
public:
    // Call once per frame. While no finger is held, the first touch that began this frame and that
    // `accept(const Touch&)` takes is held (Began); then Held each frame, and Ended on the frame it
    // lifts (or vanishes: input switched off, or taken by the UI).
    template <class Accept> FingerEvent poll(Accept&& accept) {
        if (held_) {
            const Touch* t = find(fingerId_);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
                if (t)
                    position_ = t->position;
                held_ = false;
                return FingerEvent::Ended;
            }
            previous_ = position_;
            position_ = t->position;
            return FingerEvent::Held;
        }
        InputSystem* in = worldInput();
        if (!in)
            return FingerEvent::None;
        for (const Touch& t : in->touches())
            if (t.phase == TouchPhase::Began && !in->captured(t.fingerId) && accept(t)) {
                held_ = true;
                fingerId_ = t.fingerId;
                start_ = previous_ = position_ = t.position;
                return FingerEvent::Began;
            }
        return FingerEvent::None;
    }
    // Lets go of the finger at once (it must lift and touch again to be taken).
    void release() { held_ = false; }

    [[nodiscard]] bool held() const { return held_; }
    [[nodiscard]] int fingerId() const { return held_ ? fingerId_ : -1; }
    [[nodiscard]] vec2 position() const { return position_; }          // as of the last poll
    [[nodiscard]] vec2 startPosition() const { return start_; }        // where it began
    [[nodiscard]] vec2 delta() const { return position_ - previous_; } // since the poll before
    // Where the held finger is now, read straight from input (a physics step between polls sees
    // the frame's latest position); the last polled position when it is gone.
    [[nodiscard]] vec2 currentPosition() const;

private:
    [[nodiscard]] static InputSystem* worldInput();
    [[nodiscard]] static const Touch* find(int fingerId);

    bool held_ = false;
    int fingerId_ = -1;
    vec2 start_{0.f}, previous_{0.f}, position_{0.f};
};

// The nearest object a ray through `screen` hits on `layerMask` (all layers for ~0u), with the hit
// point; null without a camera, a physics world or a hit.
[[nodiscard]] SceneObject* pickObject(const Camera& camera, vec2 screen, uint32_t layerMask,
                                      vec3* hitPoint = nullptr);

} // namespace zen
