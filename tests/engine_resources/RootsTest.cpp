// Two resource roots: the source assets first, the build's generated files
// behind them. What a person drops into the first root must win, and
// listings must show both without doubling names.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "tests/engine_resources/AssetFolder.h"

namespace engine::test {
namespace {

class ResourceRoots : public AssetFolder {
  protected:
    void SetUp() override {
        AssetFolder::SetUp();
        // The second root lives beside the first: "<top>/generated".
        generated_ = Root().substr(0, Root().size() - std::string("assets").size()) + "generated";
        Paths::SetAssetsDirs({Root(), generated_});
    }
    void Generate(const std::string& relative, const std::string& bytes) {
        WriteOutside("generated/" + relative, bytes);
    }
    std::string generated_;
};

TEST_F(ResourceRoots, FirstRootWinsAndListingsJoinBothRoots) {
    Write("Meshes/Animals/Role_01001.glb", "artist");
    Generate("Meshes/Animals/Role_01001.glb", "generated");
    Generate("Meshes/Animals/Role_01002.gltf", "{}");
    Generate("Music/click.wav", "RIFF");
    Write("Data/Only.txt", "source");

    EXPECT_EQ(Resources::ModelPath("Meshes/Animals/Role_01001"), Root() + "/Meshes/Animals/Role_01001.glb");
    EXPECT_EQ(Resources::ModelPath("Meshes\\Animals\\Role_01002"),
              generated_ + "/Meshes/Animals/Role_01002.gltf");
    EXPECT_EQ(Resources::AudioClipPath("Music/click"), generated_ + "/Music/click.wav");
    EXPECT_EQ(Resources::LoadText("Data/Only"), "source");
    EXPECT_EQ(Resources::List("Meshes/Animals", ResourceKind::Model),
              (std::vector<std::string>{"Meshes/Animals/Role_01001", "Meshes/Animals/Role_01002"}));
}

TEST_F(ResourceRoots, MissIsReportedOnceNamingEveryRoot) {
    LogCapture captured;
    EXPECT_FALSE(Resources::ModelPath("Meshes/None"));
    EXPECT_FALSE(Resources::ModelPath("Meshes/None"));
    ASSERT_EQ(captured.Lines().size(), 1u);
    EXPECT_NE(captured.Lines()[0].find(Root() + " or " + generated_), std::string::npos)
        << captured.Lines()[0];
}

}  // namespace
}  // namespace engine::test
