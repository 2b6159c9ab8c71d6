// Key codes, with the names the input script and the key bindings use ("Escape", "Space", "A", "F11").
#pragma once

#include <optional>
#include <string_view>

namespace zen {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash,
    // Gamepad buttons in the SDL game controller layout (A bottom, B right, X left, Y top).
    GamepadA, GamepadB, GamepadX, GamepadY, GamepadLeftShoulder, GamepadRightShoulder,
    GamepadLeftTrigger, GamepadRightTrigger, GamepadBack, GamepadStart, GamepadLeftStick, GamepadRightStick,
    Count
};

[[nodiscard]] const char* keyName(KeyCode key);
// Case-insensitive; also takes "Enter" for Return, "Esc" for Escape and "0".."9" for digits.
[[nodiscard]] std::optional<KeyCode> parseKey(std::string_view name);

} // namespace zen
