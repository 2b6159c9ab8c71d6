// A behaviour that writes every lifecycle call it receives into a shared journal.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

namespace zen::test {

// Lines stand in call order, each as owner, dot, event: add("a", "create") writes "a.create".
// Several Recorders can share one journal, which shows how their calls interleave.
struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
};

// The journal is not owned and must outlive the Recorder, which still writes when it is disabled
// and destroyed.
class Recorder : public Behaviour {
public:
    Recorder(Journal& j, std::string who) : j_(&j), who_(std::move(who)) {}
    void onCreate() override { j_->add(who_, "create"); }
    void onEnable() override { j_->add(who_, "enable"); }
    void onStart() override { j_->add(who_, "start"); }
    void onUpdate() override {
        if (logUpdates)
            j_->add(who_, "update");
    }
    void onLateUpdate() override {
        if (logUpdates)
            j_->add(who_, "late");
    }
    void onFixedUpdate() override {
        if (logUpdates)
            j_->add(who_, "fixed");
    }
    void onDisable() override { j_->add(who_, "disable"); }
    void onDestroy() override { j_->add(who_, "destroy"); }
    // One hook serves both directions: true writes "pause" and false "resume".
    void onApplicationPause(bool p) override { j_->add(who_, p ? "pause" : "resume"); }
    void onApplicationFocus(bool f) override { j_->add(who_, f ? "focus" : "blur"); }
    void onApplicationQuit() override { j_->add(who_, "quit"); }
    // While this is false the per-frame hooks write nothing, so tests about other events get short
    // journals; the remaining hooks write regardless.
    bool logUpdates = false;

private:
    Journal* j_;
    std::string who_;
};

} // namespace zen::test
