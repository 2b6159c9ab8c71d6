/*
 * Gives tests the built table directory and one shared set of tables loaded from it.
 */
#pragma once

#include "libs/twophase/Tables.h"

#include <filesystem>

namespace twophase::test {

inline std::filesystem::path tableDir() {
    return std::filesystem::path(ZEN_BINARY_DIR) / "assets" / "twophase";
}

inline const Tables& tables() {
    return Tables::shared(tableDir());
}

} // namespace twophase::test
