#pragma once
// A save seeded before a run of the game: whole-number values written into
// the store file the run then opens as its saved progress. A program that
// uses it links the engine's storage library.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/storage/PrefsStore.h"

namespace pawtrove::test {

inline void SeedPrefs(const std::string& storeFile, const std::map<std::string, int>& values) {
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(storeFile)) << storeFile;
    for (const auto& [key, value] : values) ASSERT_TRUE(store.SetInt(key, value)) << key;
    store.Close();
}

}  // namespace pawtrove::test
