#include "engine/devtools/InputRouter.h"

#include <gtest/gtest.h>

using zen::devtools::InputRouter;

namespace {
constexpr InputRouter::Wants kNone{false, false};
constexpr InputRouter::Wants kMouse{true, false};
constexpr InputRouter::Wants kKeys{false, true};
} // namespace

TEST(InputRouter, APressBelongsToWhoeverTookItUntilItsRelease) {
    InputRouter r;
    // Taken by the overlay: its drag and release stay there even after the pointer leaves it.
    EXPECT_TRUE(r.pointerDown(1, kMouse));
    EXPECT_TRUE(r.pointerMove(kNone));
    EXPECT_TRUE(r.pointerDown(3, kNone)); // a second button joins the same gesture
    EXPECT_TRUE(r.pointerUp(3));
    EXPECT_TRUE(r.pointerUp(1));
    EXPECT_FALSE(r.pointerMove(kNone));

    // Taken by the world: passing over the overlay mid-drag does not steal it.
    EXPECT_FALSE(r.pointerDown(1, kNone));
    EXPECT_FALSE(r.pointerMove(kMouse));
    EXPECT_FALSE(r.wheel(kMouse));
    EXPECT_FALSE(r.pointerDown(3, kMouse));
    EXPECT_FALSE(r.pointerUp(1));
    EXPECT_FALSE(r.pointerUp(3));
    // Free again: hovering the overlay keeps moves and the wheel from the world.
    EXPECT_TRUE(r.pointerMove(kMouse));
    EXPECT_TRUE(r.wheel(kMouse));
    // A release nobody saw pressed (pressed before the window had focus) is the world's.
    EXPECT_FALSE(r.pointerUp(2));
}

TEST(InputRouter, AKeyTheGameHoldsAlwaysGetsItsRelease) {
    InputRouter r;
    EXPECT_FALSE(r.keyDown(4, kNone));
    EXPECT_FALSE(r.keyDown(4, kKeys)); // repeat while the overlay's text field has focus
    EXPECT_FALSE(r.keyUp(4));

    EXPECT_TRUE(r.keyDown(5, kKeys));
    EXPECT_TRUE(r.keyDown(5, kNone)); // its repeats follow, even once focus has moved on
    EXPECT_TRUE(r.keyUp(5));
    EXPECT_FALSE(r.keyUp(6));
    EXPECT_TRUE(r.text(kKeys));
    EXPECT_FALSE(r.text(kNone));
}

TEST(InputRouter, LosingFocusForgetsEveryHeldPress) {
    InputRouter r;
    EXPECT_TRUE(r.pointerDown(1, kMouse));
    EXPECT_FALSE(r.keyDown(7, kNone));
    r.reset();
    EXPECT_FALSE(r.pointerMove(kNone));
    EXPECT_FALSE(r.pointerDown(1, kNone));
}
