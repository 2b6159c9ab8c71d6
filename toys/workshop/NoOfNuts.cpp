/*
 * Counts the finished screws of one set each frame and, once all are complete and st is not
 * stopped, starts st's ShatterOFf routine.
 */
#include "toys/workshop/NoOfNuts.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "toys/workshop/ScrewTargetPosition.h"
#include "toys/workshop/ScrewTighter.h"

namespace toys::workshop {

using namespace zen;

void NoOfNuts::onEnable() {
    if (ResetBtn)
        ResetBtn->setActive(false);
    // allScrewsComplete is not cleared here; with a non-empty list, onUpdate works it out again
    // before testing it.
    NoofNutsDone = 0;
    for (const Ref<SceneObject>& p : particle)
        if (p)
            p->setActive(false);
    for (const Ref<ScrewTargetPosition>& s : AllScrew)
        if (s) {
            s->Complete = false;
            s->PlayAudio = false;
        }
    NutsComplete = false;
}

void NoOfNuts::onUpdate() {
    if (!AllScrew.empty()) {
        bool all = true;
        int done = 0;
        // An empty Ref counts as not complete, so a single missing screw keeps the set from
        // finishing. The bool adds 0 or 1 to done.
        for (const Ref<ScrewTargetPosition>& s : AllScrew) {
            const bool complete = s && s->Complete;
            all = all && complete;
            done += complete;
        }
        allScrewsComplete = all;
        NoofNutsDone = done;
    }
    // The set asks once: the shatter swaps the sets a second later and showing this set again
    // starts it over.
    if (allScrewsComplete && !NutsComplete && st && !st->Stop) {
        NutsComplete = true;
        ZEN_LOG_INFO("workshop", "All screws are complete");
        st->startRoutine(st->ShatterOFf());
    }
}

void NoOfNuts::inspect(Inspector& out) const {
    out.field("NoofNutsOnGame", NoofNutsOnGame);
    out.field("NoofNutsDone", NoofNutsDone);
    out.field("allScrewsComplete", allScrewsComplete);
}

} // namespace toys::workshop
