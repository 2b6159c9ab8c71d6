/*
 * Translates between KeyCode values and their text names, using one constant table in both
 * directions. keyName indexes the table by the enumerator's value, while parseKey tries a few
 * aliases and then scans the same table ignoring case. No state is kept between calls, so the one
 * thing to keep in step is the table and the enum.
 */
#include "engine/input/KeyCode.h"

#include <cctype>
#include <string>

namespace zen {
namespace {

// An entry's position is its enumerator's value, so the order must follow KeyCode: "A" sits at 1,
// "0" at 27 (Alpha0), "Space" at 37. Digits are stored as bare characters, so "Alpha0" is not a
// name that parses.
constexpr const char* kNames[] = {"None",
                                  "A",
                                  "B",
                                  "C",
                                  "D",
                                  "E",
                                  "F",
                                  "G",
                                  "H",
                                  "I",
                                  "J",
                                  "K",
                                  "L",
                                  "M",
                                  "N",
                                  "O",
                                  "P",
                                  "Q",
                                  "R",
                                  "S",
                                  "T",
                                  "U",
                                  "V",
                                  "W",
                                  "X",
                                  "Y",
                                  "Z",
                                  "0",
                                  "1",
                                  "2",
                                  "3",
                                  "4",
                                  "5",
                                  "6",
                                  "7",
                                  "8",
                                  "9",
                                  "Space",
                                  "Return",
                                  "Escape",
                                  "Backspace",
                                  "Tab",
                                  "Delete",
                                  "Home",
                                  "End",
                                  "PageUp",
                                  "PageDown",
                                  "Left",
                                  "Right",
                                  "Up",
                                  "Down",
                                  "LeftShift",
                                  "RightShift",
                                  "LeftControl",
                                  "RightControl",
                                  "LeftAlt",
                                  "RightAlt",
                                  "F1",
                                  "F2",
                                  "F3",
                                  "F4",
                                  "F5",
                                  "F6",
                                  "F7",
                                  "F8",
                                  "F9",
                                  "F10",
                                  "F11",
                                  "F12",
                                  "Minus",
                                  "Equals",
                                  "Comma",
                                  "Period",
                                  "Slash",
                                  "GamepadA",
                                  "GamepadB",
                                  "GamepadX",
                                  "GamepadY",
                                  "GamepadLeftShoulder",
                                  "GamepadRightShoulder",
                                  "GamepadLeftTrigger",
                                  "GamepadRightTrigger",
                                  "GamepadBack",
                                  "GamepadStart",
                                  "GamepadLeftStick",
                                  "GamepadRightStick"};
// This stops the build when a key is added on one side only. It compares counts, not order: two
// swapped entries would still compile and give wrong names in both directions.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(KeyCode::Count));

bool equalsNoCase(std::string_view a, std::string_view b) {
    // Unequal lengths end it here, so "F1" does not match "F11", and the loop can index b with a's
    // size.
    if (a.size() != b.size())
        return false;
    // tolower is undefined for negative values other than EOF, and a plain char may be signed,
    // hence the cast to unsigned char on both sides.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

const char* keyName(KeyCode key) {
    // A negative value becomes a huge size_t, so the single upper test covers both ends of the
    // range. Count itself also answers "None". The result points to a string literal, which the
    // caller must not free.
    auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(KeyCode::Count) ? kNames[i] : "None";
}

std::optional<KeyCode> parseKey(std::string_view name) {
    // The aliases are not in the table, so the scan below would not find them.
    if (equalsNoCase(name, "Enter"))
        return KeyCode::Return;
    // Whole names are compared, so "Back" gives Escape while "Backspace" and "GamepadBack" still
    // reach their own entries.
    if (equalsNoCase(name, "Esc") || equalsNoCase(name, "Back"))
        return KeyCode::Escape;
    // Starts at 1, so the text "None" is not accepted as a key and keyName(KeyCode::None) does not
    // parse back. "f11" matches at index 67 and returns F11.
    for (size_t i = 1; i < static_cast<size_t>(KeyCode::Count); ++i)
        if (equalsNoCase(name, kNames[i]))
            return static_cast<KeyCode>(i);
    // An empty or unknown name ends here, which lets a caller tell it from a real key.
    return std::nullopt;
}

} // namespace zen
