/*
 * Checks the plan of scenes for the order and names that other code depends on, and then the
 * catalogue that is filled from it. Two tests read the plan alone; the other two register the
 * scenes and compare both sides slot by slot. A scene's place in the plan must equal its build
 * index, which is why plan[i] serves as a lookup throughout. The catalogue is shared state, so the
 * tests that fill it clear it before and after.
 */
#include "app/ScenePlan.h"

#include "app/Catalogue.h"
#include "engine/core/SceneCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(ScenePlan, EveryBuildIndexHoldsOneUniquelyNamedScene) {
    const auto plan = app::scenePlan();
    ASSERT_EQ(plan.size(), 69u);
    std::set<std::string> names;
    for (size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].buildIndex, static_cast<int>(i));
        // insert reports false in second when the name is already in the set, so a duplicate fails
        // here and is named.
        EXPECT_TRUE(names.insert(plan[i].name).second) << plan[i].name;
    }
}

TEST(ScenePlan, TheIndicesAndNamesCodeReliesOnAreWhereTheyMustBe) {
    const auto plan = app::scenePlan();
    EXPECT_STREQ(plan[1].name, "MainMenu");
    EXPECT_STREQ(plan[2].name, "Game");
    EXPECT_NE(std::string(plan[33].name).find("Kids"), std::string::npos);
    for (int i : {33, 37, 38})
        EXPECT_NE(std::string(plan[i].name).find("PopIt"), std::string::npos) << i;
    for (int i : {12, 39})
        EXPECT_NE(std::string(plan[i].name).find("Maze"), std::string::npos) << i;
    std::set<std::string> belts;
    for (const auto& s : plan)
        if (std::string(s.name).rfind("65.ConveyerBelt", 0) == 0)
            belts.insert(s.name);
    EXPECT_EQ(belts, (std::set<std::string>{"65.ConveyerBeltOld", "65.ConveyerBeltNew"}));
    // The music stops exactly in the scenes whose names hold these numbers: the music toys and the
    // kids board, and nowhere by accident.
    std::set<int> musicStops;
    // The number may stand anywhere in the name, not just in front: a scene called "7.Top40" would
    // match "40" and add 7 to the set.
    for (const auto& s : plan)
        for (const char* n : {"64", "33", "43", "40", "44"})
            if (std::string(s.name).find(n) != std::string::npos)
                musicStops.insert(s.buildIndex);
    EXPECT_EQ(musicStops, (std::set<int>{33, 40, 43, 44, 64}));
}

TEST(ScenePlan, TheCatalogueNamesEverySlot) {
    zen::SceneCatalogue::clear();
    app::registerAllScenes();
    for (int i = 0; i < zen::SceneCatalogue::kSceneCount; ++i) {
        const zen::SceneEntry* e = zen::SceneCatalogue::byIndex(i);
        ASSERT_NE(e, nullptr) << i;
        EXPECT_EQ(e->name, app::scenePlan()[static_cast<size_t>(i)].name);
    }
    EXPECT_TRUE(zen::SceneCatalogue::byName("MainMenu")->builder);
    zen::SceneCatalogue::clear();
}

TEST(ScenePlan, TheDeskToysShareASlotAndTheBallToySlotStaysOutOfTheMenuUntilBuilt) {
    const auto plan = app::scenePlan();
    EXPECT_STREQ(plan[29].name, "29.DeskToys");
    EXPECT_STREQ(plan[29].title, "Desk toys");
    EXPECT_EQ(plan[29].section, app::MenuSection::Toys);
    EXPECT_STREQ(plan[30].name, "30.BallFlew");
    EXPECT_STREQ(plan[30].title, "Ball Flew");
    EXPECT_STREQ(plan[60].name, "60.StoneDrop");
    zen::SceneCatalogue::clear();
    app::registerAllScenes();
    const zen::SceneEntry* ball = zen::SceneCatalogue::byIndex(30);
    ASSERT_NE(ball, nullptr);
    // No card and nothing random play could open, until its builder is registered.
    EXPECT_FALSE(ball->builder && plan[30].section == app::MenuSection::None)
        << "built: give it its card in the plan";
    // Together with the check above this ties the two facts to each other: slot 30 has a builder
    // exactly when it has a menu section. Changing one without the other fails one of the two.
    EXPECT_TRUE(ball->builder || plan[30].section == app::MenuSection::None)
        << "unbuilt: keep it off the menu";
    EXPECT_TRUE(zen::SceneCatalogue::byIndex(29)->builder);
    EXPECT_TRUE(zen::SceneCatalogue::byIndex(60)->builder);
    zen::SceneCatalogue::clear();
}
