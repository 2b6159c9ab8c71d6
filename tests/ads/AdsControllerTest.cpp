#include "ads/AdsController.h"

#include <gtest/gtest.h>

using ads::AdsController;

TEST(AdsController, BeforeInitialisationEveryRequestIsAnsweredFalseAtOnceExactlyOnce) {
    zen::Engine engine;
    AdsController::_instance = {};
    AdsController& ads = AdsController::Instance();
    EXPECT_FALSE(ads.IsInitialized());
    struct Request {
        const char* name;
        void (AdsController::*show)(ads::AdCallback);
    };
    for (const Request& r : {Request{"interstitial", &AdsController::ShowInterstitial},
                             Request{"rewarded", &AdsController::ShowRewarded}}) {
        int calls = 0;
        bool result = true;
        (ads.*r.show)([&](bool ok) {
            ++calls;
            result = ok;
        });
        EXPECT_EQ(calls, 1) << r.name; // before the call returned
        EXPECT_FALSE(result) << r.name;
        for (int i = 0; i < 5; ++i)
            engine.frame(1.0 / 60);
        EXPECT_EQ(calls, 1) << r.name << ": answered again later";
        (ads.*r.show)({}); // no callback is allowed
    }
    ads.ShowCollapse();
}
