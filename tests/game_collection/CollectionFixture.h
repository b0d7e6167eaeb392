#pragma once
// A private asset folder with a small catalogue, the preference store in
// memory and a seeded random source, for the collection tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/collection/UnlockManager.h"
#include "game/core/PlayerPrefsManager.h"
#include "tests/support/TempDir.h"

namespace pawtrove::test {

class CollectionFixture : public FolderTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FolderTest::SetUp());
        engine::Paths::SetAssetsDir(root_);
        engine::Random::Seed(7);
    }

    void WriteFile(const std::string& rel, const std::string& bytes) {
        std::filesystem::path p = std::filesystem::path(root_) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // The catalogue file: the root line, one unit per line from line 3 on.
    void WriteCatalogue(const std::vector<std::string>& units) {
        // The entries go in as raw text, so a test can pass broken ones. Unit i lands on line i +
        // 3 as long as no entry contains a line break.
        std::string text = "{\n  \"Units\": [\n";
        for (size_t i = 0; i < units.size(); ++i)
            text += "    " + units[i] + (i + 1 < units.size() ? ",\n" : "\n");
        WriteFile("Data/UnlockInfo.json", text + "  ]\n}\n");
    }

  public:
    // Public because free functions outside the fixture build units too. The id and colour are
    // pasted in unescaped.
    static std::string Unit(const std::string& id, int unlockType, int value,
                            const std::string& color = "#336699") {
        return "{\"UnlockType\": " + std::to_string(unlockType) + ", \"UnitType\": 1, \"Id\": \"" + id +
               "\", \"Value\": " + std::to_string(value) + ", \"Unlocked\": false, \"TipColor\": \"" + color +
               "\"}";
    }

  protected:
    // A PNG signature and IHDR chunk: all the engine reads of a picture.
    static std::string PngHeader(int w, int h) {
        std::string b = "\x89PNG\r\n\x1a\n";
        // The explicit length keeps the zero bytes, which would otherwise end the string at once.
        // The chunk length is 13: two 4-byte sizes plus the five bytes added last.
        b += std::string("\0\0\0\x0dIHDR", 8);
        // PNG sizes are big-endian, so 64 becomes 00 00 00 40.
        for (int v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) b += char((v >> shift) & 0xFF);
        b += std::string("\x08\x06\0\0\0", 5);
        return b;
    }
    void InitWith(const std::vector<std::string>& units) {
        WriteCatalogue(units);
        // Without this, a second call in one test could get the previous catalogue from the cache.
        // Preferences are left alone, so progress saved beforehand is read.
        engine::Resources::ClearCache();
        Mgr().Init();
    }
    static UnlockManager& Mgr() { return UnlockManager::Instance(); }

    // The saved list, the in-memory list and the flags agree.
    static void ExpectConsistent() {
        // Joining with "_" keeps empty pieces: 01003, an empty id and 99999 give 01003__99999.
        const auto& ids = Mgr().UnlockedId();
        std::string joined;
        for (size_t i = 0; i < ids.size(); ++i) joined += (i ? "_" : "") + ids[i];
        EXPECT_EQ(PlayerPrefsManager::UnlockedUnitId(), joined);
        for (const UnlockUnit& u : Mgr().UnlockInfo().Units)
            EXPECT_EQ(u.Unlocked, std::find(ids.begin(), ids.end(), u.Id) != ids.end()) << u.Id;
    }
};

}  // namespace pawtrove::test
