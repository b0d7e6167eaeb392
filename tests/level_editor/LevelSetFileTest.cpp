// The editor's level-set file: which level the command line names, and the
// saved line appended whole, in the set's own text form.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Options.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDump.h"
#include "tools/level_editor/LevelSetFile.h"

namespace fs = std::filesystem;
using pawtrove::LevelSetFile;
using pawtrove::test::dump::Slurp;

namespace {

class SetFile : public pawtrove::test::FolderTest {};

}  // namespace

// What `--editor ARG` names: the file and the level, or a refusal (level 0).
struct TargetCase {
    const char* arg;
    const char* file;
    int32_t level;
};

TEST(EditorTarget, FileAndLevelFromTheCommandLine) {
    const std::vector<TargetCase> cases = {
        {"sets/GameLevels_1.txt", "sets/GameLevels_1.txt", 0},
        {"sets/GameLevels_1.txt:12", "sets/GameLevels_1.txt", 12},
        {"a:b/set.txt", "a:b/set.txt", 0},  // a colon in a folder's name
        {"set.txt:", "set.txt:", 0},
        {"set.txt:x1", "set.txt:x1", 0},
        {"set.txt:0", nullptr, 0},
        {"set.txt:99999999999999999999", nullptr, 0},
        {":3", nullptr, 0},
    };
    for (const TargetCase& c : cases) {
        std::string why;
        const auto target = LevelSetFile::ParseTarget(c.arg, why);
        ASSERT_EQ(target.has_value(), c.file != nullptr) << c.arg << ": " << why;
        if (!c.file) {
            EXPECT_NE(why.find(c.arg), std::string::npos) << why;
            continue;
        }
        EXPECT_EQ(target->file, c.file) << c.arg;
        EXPECT_EQ(target->level, c.level) << c.arg;
    }
}

// --editor takes its file when one follows, and is a plain switch before
// another option or at the end.
TEST(EditorTarget, TheOptionsFileIsOptional) {
    struct Run {
        std::vector<std::string> args;
        const char* target;
    } runs[] = {
        {{"--editor"}, ""},
        {{"--editor", "--headless"}, ""},
        {{"--editor", "set.txt:4", "--headless"}, "set.txt:4"},
        {{"--headless", "--editor=set.txt"}, "set.txt"},
    };
    for (const Run& r : runs) {
        std::string error;
        const auto o = engine::Options::Parse(r.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_TRUE(o->editor);
        EXPECT_EQ(o->editorTarget, r.target);
    }
    std::string error;
    EXPECT_FALSE(engine::Options::Parse({"--headless"}, error)->editor);
}

TEST_F(SetFile, AppendedLinesKeepTheSetsTextForm) {
    const std::string path = root_ + "/GameLevels_9.txt";
    int32_t number = 0;
    std::string why;
    ASSERT_TRUE(LevelSetFile::AppendLine(path, "{\"Width\":6}", number, why)) << why;
    EXPECT_EQ(number, 1);
    EXPECT_EQ(Slurp(path), "{\"Width\":6}");
    ASSERT_TRUE(LevelSetFile::AppendLine(path, "{\"Width\":7}", number, why)) << why;
    EXPECT_EQ(number, 2);
    EXPECT_EQ(Slurp(path), "{\"Width\":6}\n{\"Width\":7}");

    // A line feed after the last line (an editor's habit) is not a level:
    // the next line follows the last one directly.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "{\"Width\":6}\r\n";
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(LevelSetFile::AppendLine(path, "{\"Width\":8}", number, why)) << why;
    EXPECT_EQ(number, 2);
    EXPECT_EQ(Slurp(path), "{\"Width\":6}\n{\"Width\":8}");
    // The set keeps who may read it, and no temporary file is left behind.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);

    GameLevel::Level level;
    ASSERT_TRUE(LevelSetFile::ReadLevel(path, 2, level, why)) << why;
    EXPECT_EQ(level.Width, 8);
    EXPECT_FALSE(LevelSetFile::ReadLevel(path, 3, level, why));
    EXPECT_NE(why.find("no level 3"), std::string::npos) << why;
}

TEST_F(SetFile, ASaveThatCannotBeWrittenLeavesTheSetAsItWas) {
    // A folder where the set should be can be neither read nor replaced:
    // the save fails with the reason and leaves nothing behind.
    const std::string path = root_ + "/set";
    fs::create_directories(path + "/inside");
    int32_t number = 0;
    std::string why;
    EXPECT_FALSE(LevelSetFile::AppendLine(path, "{}", number, why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);

    // A damaged line is named when it is the one asked for.
    std::ofstream(root_ + "/bad.txt", std::ios::binary) << "{\"Width\":6}\n{not json";
    GameLevel::Level level;
    EXPECT_FALSE(LevelSetFile::ReadLevel(root_ + "/bad.txt", 2, level, why));
    EXPECT_NE(why.find("2"), std::string::npos) << why;
    EXPECT_NE(why.find("bad.txt"), std::string::npos) << why;
}
