#pragma once
// Resource roots for one test, searched in order. The process state reset
// at the end of the test (Globals::ResetAll) puts the roots and the resource
// cache back, so nothing here has to remember the ones before.
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"

namespace pawtrove::test {

inline void UseAssetRoots(const std::vector<std::string>& roots) {
    engine::Paths::SetAssetsDirs(roots);
    engine::Resources::ClearCache();
}

}  // namespace pawtrove::test
