#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace twophase {

// The twophase tool: solves the facelet strings given as arguments, or one per line of `in`, and
// writes one answer line each. `args` leaves out the program name. Returns the exit status: 0, 1 when
// an input got an error answer or failed --verify, 2 for a bad command line.
[[nodiscard]] int runCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                         std::ostream& err);

} // namespace twophase
