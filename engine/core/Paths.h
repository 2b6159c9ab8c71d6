// Where the app finds what it loads at run time.
#pragma once

#include <string>

namespace zen {

// $ZEN_ASSET_DIR when set; else <folder of the executable>/../assets when it exists (build/assets in
// a build tree); else <folder of the executable>/../share/zentovo/assets (an installed copy). When
// neither exists, the build-tree one, so messages name a place.
[[nodiscard]] std::string assetDir();

// The same lookup for an executable at `exe` and the given $ZEN_ASSET_DIR value (nullptr: unset).
[[nodiscard]] std::string assetDirFor(const std::string& exe, const char* envValue);

} // namespace zen
