// Opener: hands a web address or a local file to the desktop's opener (xdg-open). Only http, https,
// mailto and local files pass; anything else is refused and logged, and no shell is ever involved.
#pragma once

#include "engine/core/Result.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class Opener {
public:
    // Starts argv[0] with the arguments as given; false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // The real one: posix_spawnp, the child reaped in the background.
    [[nodiscard]] static Launcher spawnLauncher();

    explicit Opener(Launcher launcher = spawnLauncher());

    // Refuses (and logs) what is not allowed; an error too when the opener could not be started.
    Status open(std::string_view target);
    // Why `target` may not be opened; Ok when it may.
    [[nodiscard]] static Status check(std::string_view target);

    [[nodiscard]] const std::vector<std::string>& opened() const { return opened_; }

    [[nodiscard]] static Opener& current();
    static void setCurrent(Opener* opener);

private:
    Launcher launcher_;
    std::vector<std::string> opened_;
};

} // namespace zen
