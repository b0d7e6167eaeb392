#pragma once
// The command line of pawtrove-levels, apart from main() so tests can run it.
//
//   validate FILE...                 check level sets and key files (one fault per line)
//   solve FILE [--level N] [--json] [--limit POSITIONS]
//                                    perfect play, hint play and winning openings per level
//   generate --set N --count C --seed S [--out FILE]
//   keys --seed S [--out FILE] SETFILE...
//
// Exit status: 0 when all is well, 1 on any fault or failure, 2 on a usage
// error, 3 when solve found no fault but a search gave up at its limit.
#include <iosfwd>
#include <string>
#include <vector>

namespace pawtrove {

class LevelTool {
  public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace pawtrove
