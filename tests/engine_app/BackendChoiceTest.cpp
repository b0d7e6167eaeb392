// The program picks the backend: the application opens the one its factory
// gives, asking with what the command line says, and starts on none when the
// factory has nothing for it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct StartResult {
    bool started = false;
    int status = 0;
    std::string error;
};

// Starts an application on `factory` with `args` and a data and an assets
// folder of its own.
StartResult StartWith(BackendFactory factory, std::vector<std::string> args) {
    char tmpl[] = "/tmp/pawtrove-backend-XXXXXX";
    EXPECT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    std::filesystem::create_directories(dir + "/assets");
    args.insert(args.end(), {"--data-dir", dir + "/data", "--assets", dir + "/assets"});
    StartResult r;
    Log::SetEcho(false);  // the source tree's settings name sections no reader here knows
    {
        Application app(std::move(factory));
        r.started = app.Start(args, r.error, r.status);
    }
    Log::SetEcho(true);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return r;
}

TEST(BackendChoice, TheFactoryIsAskedForWhatTheCommandLineSays) {
    struct Case {
        std::vector<std::string> args;
        BackendRequest expect;
    } cases[] = {
        {{"--headless"}, {true, 450, 800, true}},
        {{}, {false, 450, 800, true}},
        {{"--window", "600x900", "--no-vsync"}, {false, 600, 900, false}},
    };
    for (const Case& c : cases) {
        std::optional<BackendRequest> asked;
        StartResult r = StartWith(
            [&](const BackendRequest& request, std::string& error) {
                asked = request;
                return OpenHeadlessBackend(request, error);
            },
            c.args);
        const std::string what = c.args.empty() ? "(no options)" : c.args[0];
        EXPECT_TRUE(r.started) << what << ": " << r.error;
        ASSERT_TRUE(asked) << what;
        EXPECT_EQ(asked->headless, c.expect.headless) << what;
        EXPECT_EQ(asked->windowWidth, c.expect.windowWidth) << what;
        EXPECT_EQ(asked->windowHeight, c.expect.windowHeight) << what;
        EXPECT_EQ(asked->vsync, c.expect.vsync) << what;
    }
}

TEST(BackendChoice, NoBackendMeansNoStartAndExitStatusOne) {
    struct Case {
        const char* what;
        BackendFactory factory;
        const char* says;
    } cases[] = {
        {"no factory", nullptr, "this program has no backend to run on"},
        {"a factory that cannot open one",
         [](const BackendRequest&, std::string& error) -> std::optional<Backend> {
             error = "no display";
             return std::nullopt;
         },
         "no display"},
    };
    for (Case& c : cases) {
        StartResult r = StartWith(std::move(c.factory), {"--headless"});
        EXPECT_FALSE(r.started) << c.what;
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.error, c.says) << c.what;
    }
}

}  // namespace
