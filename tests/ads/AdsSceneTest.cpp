// The whole stack headless through the harness: the first scene places the orchestrator, the
// local house-ad network and the remote configuration; a later scene asks for ads as the shell does.
#include "ads/sdk/LocalAdNetwork.h"
#include "engine/core/SceneCatalogue.h"
#include "engine/harness/Run.h"
#include "tests/ads/AdsRig.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

using namespace ads;
using namespace ads::test;

namespace {

// Asks for an interstitial on its first frame, as the in-scene shell does, and keeps the answer.
class AskOnStart : public zen::Behaviour {
public:
    // Static because the scene creates the object and the test never holds it; SetUp zeroes both.
    // Comparing them tells a refused request (1 and 0) from a shown one (1 and 1).
    static inline int answers = 0, shown = 0;
    void onStart() override {
        AdsController::Instance().ShowInterstitial([](bool ok) {
            ++answers;
            shown += ok ? 1 : 0;
        });
    }
};

void bootScene(zen::Scene& scene) {
    zen::SceneObject& o = scene.spawn("AdsController");
    sdk::LocalAdNetwork& network = o.add<sdk::LocalAdNetwork>();
    // SetUp writes this file beside prefs.db, the path given in the run options, so it must exist
    // before the run starts.
    network.configPath = userDataFile(sdk::AdNetworkConfig::kFileName);
    // The promoted scene carries the same index and name that SetUp registers in the catalogue.
    network.scenes = [] { return std::vector<sdk::PromotedScene>{{2, "Toy"}}; };
    RemoteConfigController& rc = scene.spawn("RemoteConfigController").add<RemoteConfigController>();
    rc.dontDestroyOnLoad = true;
    AdsController& ads = o.add<AdsController>();
    ads.dontDestroyOnLoad = true;
    ads.consentGiven = true;
    ads.mediation = zen::Ref<sdk::MediationSdk>(network);
    // The factory holds its own Ref to the network, since it is called after this function's
    // locals are gone.
    ads.createNativeAdPlugin = [n = zen::Ref<sdk::LocalAdNetwork>(network)] {
        return std::make_unique<sdk::NativeAdPlugin>(n);
    };
}

class AdsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAdsStatics();
        AskOnStart::answers = AskOnStart::shown = 0;
        // The catalogue is shared by the whole process, so scenes from other tests are dropped
        // before these are registered.
        zen::SceneCatalogue::clear();
        zen::SceneCatalogue::registerScene(0, "AdsBoot", bootScene);
        zen::SceneCatalogue::registerScene(2, "Toy", [](zen::Scene& s) { s.spawn("Toy").add<AskOnStart>(); });
        // The process id and the test name keep tests that run side by side out of each other's
        // files.
        dir_ = std::filesystem::temp_directory_path() /
               ("zen-adscene-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        // Every load fills after a second; the rewarded promo is short.
        std::ofstream(dir_ / "adnetwork.json") << R"({"initSeconds": 0.5, "rewardSeconds": 2,
            "interstitial": {"fillRate": 1, "latency": 1, "revenue": 0.01},
            "rewarded": {"fillRate": 1, "latency": 1}, "app_open": {"fillRate": 1, "latency": 1},
            "native": {"fillRate": 1, "latency": 0.5}, "banner": {"fillRate": "all"}})";
    }
    void TearDown() override {
        zen::SceneCatalogue::clear();
        std::filesystem::remove_all(dir_);
        resetAdsStatics();
    }
    zen::harness::RunOptions options() const {
        zen::harness::RunOptions o;
        o.scene = "AdsBoot";
        o.prefsPath = (dir_ / "prefs.db").string();
        return o;
    }
    std::vector<std::string> lines(const char* name) const {
        std::vector<std::string> out;
        std::ifstream in(dir_ / name);
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    }
    // The remote configuration arrives from a worker thread, so frames are given real time too.
    static bool untilInitialised(zen::harness::Run& run) {
        // 1200 rounds of at least 2 ms give the worker 2.4 s or more of real time. Running out
        // returns false, so the caller's assertion fails and the test does not hang.
        for (int i = 0; i < 1200; ++i) {
            run.stepFrames(1);
            // The instance is null until the boot scene has made one, so it is checked first;
            // Instance() would create one on demand.
            if (AdsController::_instance && AdsController::_instance->IsInitialized())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    std::filesystem::path dir_;
};

} // namespace

TEST_F(AdsSceneTest, TheStackInitialisesServesHouseAdsAndWritesImpressionLines) {
    LogWatch log;
    zen::harness::Run run(options());
    ASSERT_TRUE(run.ok());
    ASSERT_TRUE(untilInitialised(run));
    run.stepFrames(2 * 60); // every format loads
    // The reference stays good across the scene change below because the boot scene marks the
    // orchestrator as kept between loads.
    AdsController& ads = *AdsController::_instance;
    EXPECT_TRUE(log.has(zen::LogLevel::Warn, "banner.fillRate")) << "the malformed member is named";
    EXPECT_TRUE(ads.IsBannerShown());

    run.engine().loadScene("Toy");
    // A few frames are enough for the new scene to start, ask for its ad and have the headless
    // network close it.
    run.stepFrames(3);
    EXPECT_EQ(AskOnStart::answers, 1) << "the headless interstitial closed itself";
    EXPECT_EQ(AskOnStart::shown, 1);
    EXPECT_EQ(ads.ShowInterstitialCount(), 1);

    // A rewarded video that runs to its end (the headless default) unlocks.
    run.stepFrames(2 * 60);
    int rewarded = 0;
    // The two increments make the sum show every answer: 10 is exactly one true, 1 one false, 11
    // one of each and 20 a doubled true.
    ads.ShowRewarded([&](bool ok) { rewarded += ok ? 10 : 1; });
    run.stepFrames(3);
    EXPECT_EQ(rewarded, 10);

    const std::vector<std::string> impressions = lines("analytics.jsonl");
    // Also makes the front() used in the failure message below valid.
    ASSERT_GE(impressions.size(), 3u); // banner, interstitial, rewarded
    bool interstitial = false;
    // The whole line is compared, which fixes key order and number format too; the 0.01 is the
    // interstitial revenue set in SetUp. Its place in the file is left open, as other formats
    // write lines of their own.
    for (const std::string& l : impressions)
        interstitial =
            interstitial ||
            l ==
                R"({"event":"ad_impression","params":{"ad_platform":")" +
                    std::string(AdsController::kMediationPlatform) +
                    R"(","ad_source":"Zentovo House Ads","ad_unit_name":"zentovo-interstitial","ad_format":"interstitial","value":0.01,"currency":"USD"}})";
    EXPECT_TRUE(interstitial) << impressions.front();
    EXPECT_FALSE(lines("attribution.jsonl").empty());
}

TEST_F(AdsSceneTest, ShowInterFalseFromARemoteFileKeepsEveryInterstitialOff) {
    std::ofstream(dir_ / "remote.json") << R"({"AdConfigParam": {"showInter": false}})";
    // Set after SetUp has cleared the source and before the run starts, so the first fetch reads
    // this file; TearDown clears it again.
    RemoteConfigController::source = (dir_ / "remote.json").string();
    zen::harness::Run run(options());
    ASSERT_TRUE(untilInitialised(run));
    // With the ad given time to load, the refusal below comes from the configuration and not from
    // a missing ad.
    run.stepFrames(2 * 60); // the interstitial loads
    run.engine().loadScene("Toy");
    run.stepFrames(3);
    // The request is still answered once, with false, so a caller waiting on its callback is not
    // left hanging.
    EXPECT_EQ(AskOnStart::answers, 1);
    EXPECT_EQ(AskOnStart::shown, 0);
}
