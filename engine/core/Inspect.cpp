/*
 * Appends named values in call order; repeated names stay as separate entries.
 */
#include "engine/core/Inspect.h"

namespace zen {

void Inspector::field(std::string name, InspectValue value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

} // namespace zen
