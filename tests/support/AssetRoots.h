#pragma once
// Resource roots for one test: the roots it sets are searched in order, and
// the ones before come back with Restore(), so the next test finds the
// process as it was.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"

namespace pawtrove::test {

class AssetRoots {
  public:
    void Use(const std::vector<std::string>& roots) {
        if (!saved_) saved_ = engine::Paths::AssetsDirs();
        engine::Paths::SetAssetsDirs(roots);
        engine::Resources::ClearCache();
    }
    void Restore() {
        if (saved_) engine::Paths::SetAssetsDirs(*saved_);
        saved_.reset();
        engine::Resources::ClearCache();
    }

  private:
    std::optional<std::vector<std::string>> saved_;
};

}  // namespace pawtrove::test
