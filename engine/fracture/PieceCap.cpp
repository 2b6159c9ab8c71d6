/*
 * Holds references in order of arrival and destroys from the front when room is needed. Pieces can
 * also die elsewhere, so dead references are dropped before counting; otherwise they would fill
 * places and cost living pieces theirs.
 */
#include "engine/fracture/PieceCap.h"

#include <algorithm>

namespace zen {

void PieceCap::setCap(size_t cap) {
    cap_ = std::max<size_t>(cap, 1);
    forgetDead();
    while (pieces_.size() > cap_) {
        pieces_.front()->destroy();
        pieces_.pop_front();
    }
}

void PieceCap::forgetDead() {
    pieces_.erase(
        std::remove_if(pieces_.begin(), pieces_.end(), [](const Ref<SceneObject>& p) { return !p; }),
        pieces_.end());
}

void PieceCap::add(Ref<SceneObject> piece) {
    if (!piece)
        return;
    forgetDead();
    // Room is made before the push, hence >= here but > in setCap: with a cap of 3 and 3 alive,
    // one goes and the new piece makes 3 again.
    while (pieces_.size() >= cap_) {
        pieces_.front()->destroy();
        pieces_.pop_front();
    }
    pieces_.push_back(piece);
}

size_t PieceCap::live() const {
    return size_t(
        std::count_if(pieces_.begin(), pieces_.end(), [](const Ref<SceneObject>& p) { return bool(p); }));
}

void PieceCap::destroyAll() {
    for (auto& p : pieces_)
        if (p)
            p->destroy();
    pieces_.clear();
}

} // namespace zen
