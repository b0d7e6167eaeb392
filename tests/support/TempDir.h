#pragma once
// A folder of a test's own under /tmp, for the files it writes and the data
// folder of the runs it starts.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace pawtrove::test {

// A fresh folder named `name-XXXXXX`; "" when none could be made.
inline std::string MakeTempDir(const std::string& name) {
    std::string pattern = "/tmp/" + name + "-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : "";
}

// Removes the folder and everything in it; nothing for "".
inline void RemoveTempDir(const std::string& dir) {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

}  // namespace pawtrove::test
