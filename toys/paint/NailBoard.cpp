/*
 * Undoes what NailHammer does to a nail, which is to sink it, count its strikes, switch off its
 * collider and change its material. Since NoOfNails does this in onEnable, hiding a board and
 * showing it again is enough to reset it.
 */
#include "toys/paint/NailBoard.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace toys::paint {

using namespace zen;

void ResetNailPosition::OnEnabler() {
    Thoko = 0;
    transform().setLocalPosition(Position);
}

void ResetNailPosition::inspect(Inspector& out) const {
    out.field("Thoko", Thoko);
}

void NoOfNails::onEnable() {
    for (const auto& box : BX) {
        if (!box)
            continue;
        box->setEnabled(true);
        if (ResetNailPosition* nail = box->object().get<ResetNailPosition>())
            nail->OnEnabler();
        if (MeshRenderer* look = box->object().get<MeshRenderer>(); look && kilniklahowa)
            look->material = kilniklahowa;
    }
}

} // namespace toys::paint
