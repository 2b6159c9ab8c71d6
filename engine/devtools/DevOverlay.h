// DevOverlay: the developer's Dear ImGui window over the game (F1 shows and hides it): frame costs,
// a scene picker and the active scene's object tree. Only the desktop window has it; it is never
// part of the player's UI and headless runs never make one. While it has the pointer or the
// keyboard the game does not get them (see InputRouter).
#pragma once

#include "engine/core/Result.h"
#include "engine/core/System.h"

#include <glm/vec2.hpp>

#include <memory>

union SDL_Event;
struct SDL_Window;

namespace zen::devtools {

class DevOverlay : public System {
public:
    DevOverlay();
    ~DevOverlay() override;
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    [[nodiscard]] const char* name() const override { return "devtools"; }

    // Starts ImGui's SDL2 and OpenGL 3 backends on the host's window (its context current).
    [[nodiscard]] Status attach(SDL_Window* window, void* glContext);
    // Stops the backends; call while the window's context is still current.
    void detach();
    [[nodiscard]] bool attached() const;

    // Every SDL event of the host, in order. F1 toggles; true keeps the event from the game.
    bool handleEvent(const SDL_Event& event);

    [[nodiscard]] bool visible() const;
    void setVisible(bool on);

    // Draws the overlay into the default framebuffer when attached and visible.
    void gui() override;

    // One ImGui frame without backends or drawing (tests): builds the panels as gui() does.
    void buildFrame(glm::vec2 displaySize, float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zen::devtools
