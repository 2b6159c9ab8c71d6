// Loader: a first-run controller with a welcome page: welcome, then the privacy panel, then loading.
#pragma once

#include "engine/core/Engine.h"

#include <string>

namespace shell {

class Loader : public zen::Behaviour {
public:
    zen::Ref<zen::SceneObject> Welcome, Loading, PrivacyPanel;
    std::string ButtonClick = "click";
    static inline zen::Ref<Loader> _instance;

    void PrivacyAccepted();
    void WelcomeContinue();
    void Continue();
    void DailyRewardBack();

    void onStart() override;
};

} // namespace shell
