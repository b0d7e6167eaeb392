/*
 * Checks that one call returns singletons, paths, posted tasks and the random sequence to their
 * first state, and that the registry refuses state it could not reset. The first test dirties each
 * of these, resets, and compares with values taken after an earlier reset. Everything here is
 * process-wide, so the tests start from or allow for what others left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

// A manager of the kind the game has: made on first use, changed by play.
class TapCounter : public Singleton<TapCounter> {
  public:
    explicit TapCounter(Key key) : Singleton(key) { ++made; }
    int taps = 0;
    std::vector<std::string> seen{"first"};
    // Counts constructions. Being static, it survives the reset that discards the instance, which
    // lets the test tell a new object from a cleaned old one.
    static inline int made = 0;
};

std::vector<uint64_t> Draws() {
    return {Random::Next(), Random::Next(), Random::Next()};
}

TEST(Globals, OneResetPutsSingletonsAndEngineGlobalsBackToTheirFirstState) {
    // Earlier tests may have drawn numbers, so the reference draws must begin from a reset.
    Globals::ResetAll();
    const std::vector<uint64_t> fresh = Draws();
    TapCounter::Instance().taps = 3;
    const int madeBefore = TapCounter::made;
    TapCounter::Instance().seen.push_back("tap");
    Paths::SetDataDir("/tmp/somewhere");
    Paths::SetAssetsDirs({"/tmp/a", "/tmp/b"});
    Random::Seed(99);
    MainThread::Post([] {});

    Globals::ResetAll();
    EXPECT_EQ(TapCounter::Instance().taps, 0);
    EXPECT_EQ(TapCounter::Instance().seen, std::vector<std::string>{"first"});
    EXPECT_EQ(TapCounter::made, madeBefore + 1) << "made anew at its first use after the reset";
    EXPECT_FALSE(Paths::HasDataDir());
    EXPECT_EQ(Paths::InData("ads.jsonl"), "") << "no data folder until one is chosen";
    EXPECT_EQ(Paths::AssetsDirs(), std::vector<std::string>{"assets"});
    EXPECT_EQ(MainThread::Pending(), 0u);
    EXPECT_EQ(Draws(), fresh) << "the random source starts its sequence again";
    EXPECT_TRUE(Globals::Joined("engine::Paths"));
    EXPECT_TRUE(Globals::Joined(GlobalTypeName(typeid(TapCounter).name())));
}

TEST(Globals, StateThatCannotJoinIsToldAtRegistration) {
    Log::SetEcho(false);
    LogCapture log;
    // A second copy of state under a taken name would escape the reset of the first.
    EXPECT_FALSE(Globals::Join("engine::Paths", [] {}));
    EXPECT_EQ(log.Count("global state engine::Paths cannot join the registry: that name has joined already"),
              1);
    EXPECT_FALSE(Globals::Join("a global without a reset", nullptr));
    EXPECT_FALSE(Globals::Joined("a global without a reset"));

    // State made while a reset runs would outlive it.
    static bool armed = false, refused = false;
    static const bool joined = Globals::Join("a reset that makes new state", [] {
        // Does nothing unless armed, so resets made by other tests do not trigger the refused
        // registration.
        if (armed) refused = !Globals::Join("made during the reset", [] {});
    });
    ASSERT_TRUE(joined);
    armed = true;
    refused = false;
    Globals::ResetAll();
    armed = false;
    EXPECT_TRUE(refused);
    EXPECT_FALSE(Globals::Joined("made during the reset"));
    EXPECT_EQ(log.Count("it was made while the registry was resetting"), 1);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
