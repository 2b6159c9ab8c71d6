/*
 * Turns contacts with glass into counted breaks for the running game. A thrown ball shatters the
 * pane, while a catcher removes it whole, without shards; both then call paneBroken. Objects
 * without a TriangleExplosion, such as frame bars or the floor, are ignored.
 */
#include "toys/glass/SphereBall.h"

#include "engine/core/Contact.h"
#include "engine/core/SceneObject.h"
#include "toys/glass/RandomBallsActive.h"
#include "toys/glass/TriangleExplosion.h"

namespace toys::glass {

using namespace zen;

void SphereBall::onCollisionEnter(const Collision& hit) {
    if (!hit.object)
        return;
    TriangleExplosion* pane = hit.object->get<TriangleExplosion>();
    // A second contact in the same step finds it broken already and counts nothing.
    if (!pane || !pane->SplitMesh(false))
        return;
    if (RandomBallsActive* game = RandomBallsActive::instance.get())
        game->paneBroken();
}

void DestroyGlasses::onCollisionEnter(const Collision& hit) {
    if (!hit.object)
        return;
    TriangleExplosion* pane = hit.object->get<TriangleExplosion>();
    // A broken pane was counted when the ball hit it, so it must not count again here.
    if (!pane || pane->broken())
        return;
    if (RandomBallsActive* game = RandomBallsActive::instance.get())
        game->paneBroken();
    hit.object->destroy();
}

} // namespace toys::glass
