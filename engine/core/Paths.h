// Where the app finds what it loads at run time.
#pragma once

#include <string>

namespace zen {

// $ZEN_ASSET_DIR when set, else <folder of the executable>/../assets (build/assets in a build tree).
[[nodiscard]] std::string assetDir();

} // namespace zen
