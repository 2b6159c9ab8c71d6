// PieceCap: the pieces one spawner keeps, oldest first; adding past the cap destroys the oldest, so a
// player who keeps breaking things never piles up more than the cap.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <cstddef>
#include <deque>

namespace zen {

class PieceCap {
public:
    explicit PieceCap(size_t cap = 64) : cap_(cap) {}
    [[nodiscard]] size_t cap() const { return cap_; }
    void setCap(size_t cap); // at least one
    void add(Ref<SceneObject> piece);
    // Pieces not destroyed yet.
    [[nodiscard]] size_t live() const;
    void destroyAll();

private:
    void forgetDead();
    std::deque<Ref<SceneObject>> pieces_;
    size_t cap_;
};

} // namespace zen
