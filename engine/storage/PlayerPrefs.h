#pragma once
// The process-wide preference store that game code reads and writes, in the
// manner of an engine's player preferences. The application opens one
// PrefsStore in the data directory and installs it here. Without a store
// (a tool, a unit test that did not install one) values live in memory only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/PrefsStore.h"

namespace engine {

struct PlayerPrefs {
    // Installs the store every call goes to (nullptr: back to memory only).
    static void Install(PrefsStore* store);
    static PrefsStore* Store();

    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float def = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view def = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Why changes cannot be saved now, in plain words ("the disk is full");
    // empty while saving works or without a store. Changes are kept in
    // memory meanwhile (see PrefsStore).
    static std::string SaveProblem();
};

}  // namespace engine
