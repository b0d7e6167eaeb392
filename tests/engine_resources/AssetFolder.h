#pragma once
// A private resource root under /tmp for one test: files are written into
// it as the test needs them, and the resource caches are cleared around it.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Globals.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"

namespace engine::test {

class AssetFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = "/tmp/pawtrove-res-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        top_ = pattern;
        root_ = top_ + "/assets";
        std::filesystem::create_directories(root_);
        Globals::ResetAll();
        Paths::SetAssetsDir(root_);
    }
    void TearDown() override {
        Globals::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(top_, ec);
    }

    // Writes a file below the resource root ("Data/UnlockInfo.json").
    void Write(const std::string& relative, const std::string& bytes) const {
        WriteAt(root_ + "/" + relative, bytes);
    }
    // Writes a file beside (outside) the resource root.
    void WriteOutside(const std::string& name, const std::string& bytes) const {
        WriteAt(top_ + "/" + name, bytes);
    }
    const std::string& Root() const { return root_; }

  private:
    static void WriteAt(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }

    std::string top_, root_;
};

}  // namespace engine::test
