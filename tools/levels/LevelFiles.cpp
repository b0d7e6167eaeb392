/*
 * Sorts the given files into level sets and key files and gathers the faults of both in one list.
 * Sets are checked as they are read; key files wait until that loop ends, because their check
 * needs the sets. An unreadable file becomes a fault itself and the rest are still checked.
 */
#include "tools/levels/LevelFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pawtrove {

namespace {

std::string ReadFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<Fault> LevelFiles::CheckFiles(const std::vector<std::string>& paths) {
    std::vector<Fault> faults;
    std::vector<CheckedSet> sets;
    std::vector<std::pair<std::string, std::string>> keyFiles;
    for (const std::string& path : paths) {
        bool ok = false;
        std::string text = ReadFile(path, ok);
        if (!ok) {
            faults.push_back({path, 0, invariant::kFile, "cannot be read"});
            continue;
        }
        if (LevelValidator::IsKeyText(text)) {
            keyFiles.emplace_back(path, std::move(text));
            continue;
        }
        CheckedSet set;
        for (Fault& f : LevelValidator::CheckSetText(text, path, &set)) faults.push_back(std::move(f));
        // Kept even when it has faults, so key files are still checked against it.
        sets.push_back(std::move(set));
    }
    for (const auto& [path, text] : keyFiles) {
        // A fresh copy for each key file, so sets found in one key file's folder don't carry over
        // to the next.
        std::vector<CheckedSet> against = sets;
        if (against.empty()) {
            // The sets that ship beside the key file.
            std::error_code ec;
            const std::filesystem::path folder = std::filesystem::path(path).parent_path();
            std::vector<std::string> found;
            // A bare file name has an empty parent path, hence "."; with ec, a folder that can't
            // be opened gives no entries instead of throwing.
            for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
                const std::string name = entry.path().filename().string();
                if (name.rfind("GameLevels_", 0) == 0 && entry.path().extension() == ".txt")
                    found.push_back(entry.path().string());
            }
            // Directory order is unspecified, so sorting keeps the order of the sets steady.
            std::sort(found.begin(), found.end());
            for (const std::string& setPath : found) {
                bool ok = false;
                const std::string setText = ReadFile(setPath, ok);
                CheckedSet set;
                LevelValidator::CheckSetText(setText, setPath,
                                             &set);  // its own faults are not this command's subject
                against.push_back(std::move(set));
            }
        }
        for (Fault& f : LevelValidator::CheckKeyText(text, path, against)) faults.push_back(std::move(f));
    }
    return faults;
}

}  // namespace pawtrove
