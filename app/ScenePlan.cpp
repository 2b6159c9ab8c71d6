/*
 * Holds the fixed table that ties each build index to a scene name, a menu title and a menu
 * section. The table feeds two readers: scenePlan() exposes whole rows, while planAllScenes()
 * passes only index and name on to the engine's catalogue. Titles and sections therefore never
 * reach the engine through this code. The rows run from 0 to 68 without a gap, in index order.
 * Names are unique, but titles are not: "Maze" stands at 2 and 4, and "Conveyer Slicer" at 65 and
 * 66, so a title can't serve as a key. The number in a name is no key either, since index 66 is
 * named "65.ConveyerBeltNew".
 */
#include "app/ScenePlan.h"

#include "engine/core/SceneCatalogue.h"

namespace app {

namespace {

using enum MenuSection;

// Fixed by code elsewhere: 0 splash, 1 "MainMenu", 2 the maze play scene "Game", 3 the maze result,
// 8 never drawn by random play (the bowling lane needs its menu's choices), 12 and 39 maze ball,
// 33/37/38 themed pop-it boards (33 the kids board), the two conveyer belts by name, and the
// background music stopping in scenes whose names hold 64, 33, 43, 40 or 44 (the music toys).
constexpr PlannedScene kPlan[] = {
    {0, "Splash", "Splash", None},
    {1, "MainMenu", "Menu", None},
    {2, "Game", "Maze", None},
    {3, "3.MazeResult", "Maze result", None},
    {4, "4.MazeMenu", "Maze", Games},
    {5, "5.MazeIntro", "Maze intro", None},
    {6, "6.RubikCube", "Rubik Cube", Games},
    {7, "7.CubeRotator", "Cube Rotator", Toys},
    {8, "8.BowlingAlley", "Bowling lane", None},
    {9, "9.Bowling", "Bowling", Games},
    {10, "10.DiceCup", "Dice", Games},
    {11, "11.KnifeHit", "Knife Hit", Games},
    {12, "12.MazeBoards", "Maze Ball Boards", Games},
    {13, "13.CrocodileDentist", "Crocodile Dentist", Games},
    {14, "14.MemoryCards", "Memory Cards", Games},
    {15, "15.CandyCarving", "Candy Carving", Games},
    {16, "16.IceCream", "Ice Cream", Games},
    {17, "17.PopIt", "Pop It", Toys},
    {18, "18.BubbleWrap", "Bubble Wrap", Toys},
    {19, "19.FidgetSpinner", "Fidget Spinner", Toys},
    {20, "20.Fans", "Fans", Toys},
    {21, "21.TouchDial", "Touch Dial", Toys},
    {22, "22.BalloonPump", "Balloon Pump", Toys},
    {23, "23.BalloonWall", "Balloon Pop", Toys},
    {24, "24.SoftBodies", "Soft Bodies", Toys},
    {25, "25.SquishBalls", "Squish Balls", Toys},
    {26, "26.ScrewDriver", "Screwdriver", Toys},
    {27, "27.ScrewPlacer", "Screws", Toys},
    {28, "28.Nuts", "Nuts and Bolts", Toys},
    {29, "29.DeskToys", "Desk toys", Toys},
    {30, "30.BallFlew", "Ball Flew", None}, // listed once its ball toy is built
    {31, "31.FramePainting", "Painting", Toys},
    {32, "32.NailSalon", "Nails", Toys},
    {33, "33.KidsPopIt", "Kids Pop It", Toys},
    {34, "34.BottleFlip", "Bottle Flip", Toys},
    {35, "35.GlassBreaker", "Glass Breaker", Toys},
    {36, "36.TargetThrow", "Target Throw", Toys},
    {37, "37.AnimalPopIt", "Animal Pop It", Toys},
    {38, "38.ToysPopIt", "Toy Pop It", Toys},
    {39, "39.MazeBall", "Maze Ball", Games},
    {40, "40.Piano", "Piano", Toys},
    {41, "41.LightSwitches", "Lights", Toys},
    {42, "42.MoneyGun", "Money Gun", Toys},
    {43, "43.Xylophone", "Xylophone", Toys},
    {44, "44.DrumSet", "Drums", Toys},
    {45, "45.BoxingBag", "Boxing Bag", Toys},
    {46, "46.Popcorn", "Popcorn", Toys},
    {47, "47.PetalFlower", "Flower", Toys},
    {48, "48.Trimmer", "Trimmer", Toys},
    {49, "49.PaperToys", "Paper", Toys},
    {50, "50.SoapCutting", "Soap Cutting", Toys},
    {51, "51.VegetableKnife", "Vegetable Knife", Toys},
    {52, "52.JuiceBar", "Juice", Toys},
    {53, "53.HydraulicPress", "Hydraulic Press", Toys},
    {54, "54.CrushingMachine", "Crusher", Toys},
    {55, "55.BreakingBelt", "Breaking Belt", Toys},
    {56, "56.Basketball", "Basketball", Toys},
    {57, "57.RayMarchViewers", "Shapes and Fractals", Toys},
    {58, "58.TapToSmash", "Tap to Smash", Toys},
    {59, "59.Zipper", "Zipper", Toys},
    {60, "60.StoneDrop", "Stones and Diamonds", Toys},
    {61, "61.MagnetBall", "Magnet Ball", Toys},
    {62, "62.ColourBalls", "Colour Balls", Toys},
    {63, "63.BreakableWalls", "Break It", Toys},
    {64, "64.WoodWinds", "Flute", Toys},
    {65, "65.ConveyerBeltOld", "Conveyer Slicer", Toys},
    {66, "65.ConveyerBeltNew", "Conveyer Slicer", None},
    {67, "67.Telephone", "Telephone", Toys},
    {68, "68.TypingKeyboard", "Keyboard", Toys},
};

} // namespace

// Returns a view of the table, not a copy. The table is a constant with static storage, so the
// span stays valid for the whole run and callers may keep it.
std::span<const PlannedScene> scenePlan() {
    return kPlan;
}

// Uses each row's own buildIndex, not its position, so moving a row would not change which slot it
// names. Only a name is given here, with no builder: a slot such as 30 is known to the catalogue
// after this call, yet can't be built until a builder is registered for it. A new scene needs its
// row in the table to be named by this loop.
void planAllScenes() {
    for (const PlannedScene& s : kPlan)
        zen::SceneCatalogue::plan(s.buildIndex, s.name);
}

} // namespace app
