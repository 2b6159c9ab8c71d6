// MainMenu: the catalogue of toys and games. Scroll memory, the tab glide, random play, the
// settings, quit and favourites panels, the review prompt counter and the unlock-all switch.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "shell/UIHandler.h"

#include <string>
#include <vector>

namespace shell {

class MainMenu : public zen::Behaviour {
public:
    zen::Ref<zen::ScrollBar> Scroller;
    // The list the scroll value moves (the bar follows the list in our UI, so both are driven).
    zen::Ref<zen::ScrollView> ScrollList;
    zen::Ref<shell::UIHandler> UIHandler;
    zen::Ref<zen::RectTransform> RT;
    float TargetBannerValue = -130.f;
    zen::Ref<zen::SceneObject> UpperBar;
    bool UnlockFullGame = false;
    bool isQuitPanelActive = false;
    zen::Ref<zen::SceneObject> Setting, Quit, Favorite;
    float GamesCatagory = 0.f, ToysCatagory = 1.f;
    float LerpTime = 0.45f;
    std::vector<zen::Ref<zen::SceneObject>> Particles;
    zen::Ref<zen::SceneObject> handle, fade;
    std::string LevelName;
    std::vector<zen::Ref<zen::SceneObject>> MainMenuBtns;
    bool ScrollerLerp = false, ScrollerDeLerp = false;
    // Where "Feedback" goes; empty opens nothing.
    std::string feedbackAddress;

    static inline float ScrollerValue = 1.f;
    static inline zen::Ref<MainMenu> _instance;
    static inline int minLevelIndex = 2;
    static inline int maxLevelIndex = 68;

    void LoadScene(const std::string& name);
    void GamesClick();
    void ToysClick();
    void ScrollerLerpFalse() { ScrollerLerp = ScrollerDeLerp = false; }
    void UpdateScroller();
    // Draws a build index from minLevelIndex to maxLevelIndex, never 8, among the scenes that exist.
    static void Randomplay();
    [[nodiscard]] static int drawRandomLevel(); // -1 when no scene of the range exists
    void ExitSetting(bool open);
    void ButtonExit();
    void QuitSetting(bool open);
    void QuitYes();
    void CancelQuit();
    void FavoritePanel(bool open);
    void OpenTutorial(const std::string& address);
    void OpenLink(const std::string& name);
    void FeedBack();
    void DiceReset();
    void DoScaleIcons();
    void UpdateR();
    void LogsShow(const std::string&) {}

    // The scroll value, 0..1 with 1 at the top.
    [[nodiscard]] float scrollValue() const;
    void setScrollValue(float v);

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void inspect(zen::Inspector& out) const override;

private:
    void click();
    void entryCallback();
    static void startReview();
    static void showAll(const std::vector<zen::Ref<zen::SceneObject>>& objects, bool show);
    zen::Routine changeScene();
    int reviewDialogSubscription_ = 0;
};

} // namespace shell
