/*
 * Checks that haptic calls are recorded with their length and frame, passed to a rumble sink and
 * listed by the inspector. Calls go through Haptics::current(), which is the instance of the
 * living ServicesSystem and falls back to a built-in one when that system is gone. The sink must
 * be set before the calls it is meant to see.
 */
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/services/ServicesSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zen;

TEST(Haptics, EveryCallIsRecordedSentToTheRumbleSinkAndDumped) {
    Engine engine;
    auto& services = engine.addSystem(std::make_unique<ServicesSystem>([](const auto&) { return true; }));
    ASSERT_EQ(&Haptics::current(), &services.haptics());
    std::vector<int> rumble;
    Haptics::current().setRumbleSink([&](int ms) { rumble.push_back(ms); });

    // No frame is stepped after this one, so every call below must carry the same frame number.
    engine.frame(1.0 / 60.0);
    Haptics::current().initialise();
    Haptics::current().initialise();
    Haptics::current().pop();
    Haptics::current().softPop();
    Haptics::current().vibrate(150);
    Haptics::current().vibrate(0); // refused: nothing recorded, nothing sent
    Haptics::current().cancel();

    // A repeated initialise is recorded again. Pop and soft pop have fixed lengths of 50 and 15
    // ms; calls without a length record 0.
    const std::vector<std::pair<HapticKind, int>> expected = {
        {HapticKind::Initialise, 0}, {HapticKind::Initialise, 0}, {HapticKind::Pop, 50},
        {HapticKind::SoftPop, 15},   {HapticKind::Vibrate, 150},  {HapticKind::Cancel, 0}};
    const auto& calls = services.haptics().calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, expected[i].first) << i;
        EXPECT_EQ(calls[i].ms, expected[i].second) << i;
        EXPECT_EQ(calls[i].frame, Time::frameCount());
    }
    // Initialise sends nothing to the sink, while cancel sends 0.
    EXPECT_EQ(rumble, (std::vector<int>{50, 15, 150, 0}));
    EXPECT_TRUE(services.haptics().initialised());

    Inspector out;
    engine.system<ServicesSystem>()->inspect(out);
    ASSERT_EQ(out.fields().size(), 1u);
    EXPECT_EQ(out.fields()[0].first, "haptics");
    // std::get throws if the value holds another type, so these lines also check the shape of the
    // dump.
    const auto& list = *std::get<std::shared_ptr<InspectArray>>(out.fields()[0].second.v);
    ASSERT_EQ(list.size(), 6u);
    // Entry 2 is the pop, after the two initialise calls; its first field is the kind and its
    // second the milliseconds.
    const auto& pop = *std::get<std::shared_ptr<InspectObject>>(list[2].v);
    EXPECT_EQ(std::get<std::string>(pop[0].second.v), "pop");
    EXPECT_EQ(std::get<int64_t>(pop[1].second.v), 50);
}

TEST(Haptics, ServicesStopBeingCurrentWhenTheirSystemGoes) {
    Haptics* owned = nullptr;
    {
        ServicesSystem services([](const auto&) { return true; });
        owned = &services.haptics();
        EXPECT_EQ(&Haptics::current(), owned);
    }
    // The pointer dangles by now and is only compared, never followed.
    EXPECT_NE(&Haptics::current(), owned);
    Haptics::current().pop(); // the built-in one still takes calls
}
