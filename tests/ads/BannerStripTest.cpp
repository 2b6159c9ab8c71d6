// Every scene of the catalogue under the live bottom banner: once the banner shows, no control of the
// scene lies in its strip, so a tap meant for a control is never the banner's. Landscape scenes turn
// the headless screen, so both orientations are covered.
#include "shell/BannerStrip.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "tests/app/CatalogueRig.h"

#include <sstream>

using namespace app::test;

namespace {

zen::SceneObject* shownBanner(zen::harness::Run& run) {
    zen::SceneObject* banner = run.find("AdBanner");
    return banner && banner->activeInHierarchy() ? banner : nullptr;
}

// The part of the element's screen rect that is drawn: what clipping parents leave of it.
zen::UiRect visibleRect(const zen::SceneObject& o) {
    zen::UiRect r = o.get<zen::RectTransform>()->screenRect();
    for (const zen::SceneObject* p = o.parent(); p; p = p->parent()) {
        const bool clips = (p->get<zen::ScrollView>() && p->get<zen::ScrollView>()->clipsChildren()) ||
                           p->get<zen::RectMask>();
        if (clips && p->get<zen::RectTransform>())
            r = r.intersect(p->get<zen::RectTransform>()->screenRect());
    }
    return r;
}

std::string pathOf(const zen::SceneObject& o) {
    std::string path = o.name();
    for (const zen::SceneObject* p = o.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

class BannerStrip : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        zen::SceneCatalogue::clear();
        app::registerAllScenes(true); // the house cards drawn, as in a window
    }
};

} // namespace

TEST_P(BannerStrip, CoversNoControlOnceItShows) {
    zen::harness::RunOptions o = optionsFor(std::to_string(GetParam().buildIndex));
    o.fixedDt = 0.1; // the network answers on real time: its seconds pass in few frames
    zen::harness::Run run(o);
    ASSERT_TRUE(run.ok()) << run.error()->text();
    zen::SceneObject* banner = nullptr;
    for (int f = 0; f < 100 && !(banner = shownBanner(run)); ++f)
        run.stepFrames(1);
    ASSERT_NE(banner, nullptr) << "no banner within 10 s in " << GetParam();
    run.stepFrames(5); // the strip's slide-in settles
    zen::UiSystem& ui = *zen::UiSystem::current();
    ui.layout();
    const zen::vec2 screen = ui.screenSize();
    const zen::UiRect strip = banner->get<zen::RectTransform>()->screenRect();
    EXPECT_NEAR(strip.min.y, 0.f, 0.5f);
    EXPECT_NEAR(strip.size().y, shell::bannerStripPixels(screen), 0.5f) << "the strip is not where layouts "
                                                                           "expect it";

    std::ostringstream covered;
    zen::Scene& scene = run.engine().activeScene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        for (const zen::Selectable* control : scene.root(i).getAllInChildren<zen::Selectable>()) {
            const zen::SceneObject& c = control->object();
            if (!c.activeInHierarchy() || !c.get<zen::RectTransform>())
                continue;
            const zen::UiRect r = visibleRect(c);
            const zen::UiRect under = r.intersect(strip);
            if (r.size().x > 0.f && r.size().y > 0.f && under.size().x > 0.f && under.size().y > 0.f)
                covered << "\n  " << pathOf(c) << " (y " << r.min.y << ".." << r.max.y << ")";
        }
    EXPECT_TRUE(covered.str().empty())
        << GetParam() << " (" << screen.x << "x" << screen.y << "): the banner strip (0.." << strip.max.y
        << ") covers" << covered.str();
}

// The app's scenes past the splash, where the banner shows (the developer scenes show their own cards).
std::vector<CatalogueScene> scenesWithTheBanner() {
    std::vector<CatalogueScene> out = catalogueScenes();
    std::erase_if(out, [](const CatalogueScene& s) {
        return s.buildIndex < 1 || s.buildIndex >= zen::SceneCatalogue::kSceneCount;
    });
    return out;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BannerStrip, ::testing::ValuesIn(scenesWithTheBanner()), caseName);
