// Window-backend parts that need no display: the particle simulation, the
// frame figures and the SDL event translation.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/app/FrameReport.h"
#include "engine/backends/sdl/ParticleSimulator.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/core/Random.h"

using namespace engine;

// Checks three independent CPU-side pieces: the particle simulation, the frame statistics and the
// translation of SDL events into the engine's input events. The particle tests step simulators
// with fixed time steps, so counts can be worked out from rate and lifetime. The statistics tests
// feed in made-up timings, and the translation test builds SDL events by hand and passes them
// straight to the translator, without a window. The global random stream is the one piece of
// shared state, and the first test seeds it itself.
TEST(ParticleSimulatorTest, SameSeedSameSparksAndTheGameStreamUntouched) {
    Random::Seed(7);
    const auto expectedNext = Random::Range(0, 1000000);
    // Seeding again rewinds the stream, so the value drawn at the end equals expectedNext only if
    // nothing drew from it in between.
    Random::Seed(7);
    ParticleSimulator a(3), b(3), c(4);
    for (int i = 0; i < 30; ++i) {
        a.Step(1.0f / 60, true, {1, 2, 3});
        b.Step(1.0f / 60, true, {1, 2, 3});
        c.Step(1.0f / 60, true, {1, 2, 3});
    }
    // Guards the loop and the index 0 below: two empty lists would compare as equal and prove
    // nothing.
    ASSERT_FALSE(a.Particles().empty());
    ASSERT_EQ(a.Particles().size(), b.Particles().size());
    for (size_t i = 0; i < a.Particles().size(); ++i)
        EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
    EXPECT_NE(a.Particles()[0].position, c.Particles()[0].position) << "another seed, other sparks";
    EXPECT_EQ(Random::Range(0, 1000000), expectedNext)
        << "effects must not draw from the game's random stream";
}

TEST(ParticleSimulatorTest, EmitsAtItsRateRisesAndDiesOnceStopped) {
    ParticleSimulator s;
    s.emissionRate = 30;
    s.lifetime = 0.5f;
    s.Step(0.1f, true, {0, 0, 0});
    // 30 a second for 0.1 s makes 3.
    EXPECT_EQ(s.Particles().size(), 3u);
    // Brings the total to 1 s, twice the lifetime, so births and deaths have settled: 30 x 0.5 is
    // about 15 alive.
    for (int i = 0; i < 9; ++i) s.Step(0.1f, true, {0, 0, 0});
    // 30 a second living about half a second: never much more than 15 alive.
    EXPECT_GE(s.Particles().size(), 10u);
    EXPECT_LE(s.Particles().size(), 18u);
    float meanY = 0;
    for (const Particle& p : s.Particles()) meanY += p.position.y;
    EXPECT_GT(meanY / float(s.Particles().size()), 0.0f) << "sparks rise from the effect";
    // 0.7 s without emission outlasts the 0.5 s lifetime with some room.
    for (int i = 0; i < 7; ++i) s.Step(0.1f, false, {0, 0, 0});
    EXPECT_TRUE(s.Particles().empty());
    s.maxParticles = 4;
    // One second at 30 a second would make 30 sparks; the limit leaves 4.
    s.Step(1.0f, true, {0, 0, 0});
    EXPECT_EQ(s.Particles().size(), 4u) << "the cap holds in a long step";
}

// The rank is p/100 x (n - 1) in the sorted samples, and a fraction blends the two neighbours. For
// {4, 1, 3, 2} at 50 it is 1.5, halfway between 2 and 3. For the ten samples at 99 it is 8.91, so
// 10 + 0.91 x 100 = 101. No samples give 0.
TEST(FrameReportTest, PercentilesInterpolateBetweenRanks) {
    struct Case {
        std::vector<double> samples;
        double p, expect;
    } cases[] = {
        {{}, 50, 0},
        {{5}, 99, 5},
        {{4, 1, 3, 2}, 50, 2.5},
        {{1, 2, 3, 4, 5}, 50, 3},
        {{1, 2, 3, 4, 5}, 100, 5},
        {{1, 2, 3, 4, 5}, 0, 1},
        {{10, 10, 10, 10, 10, 10, 10, 10, 10, 110}, 99, 101},  // one long frame in ten lifts p99
    };
    for (const Case& c : cases) EXPECT_NEAR(FrameReport::Percentile(c.samples, c.p), c.expect, 1e-9);
}

TEST(FrameReportTest, LeavesTheFirstFrameOutOfTheSteadyFigures) {
    FrameReport r;
    r.AddFrame(300, 300);  // the first frame uploads every mesh
    for (int i = 0; i < 10; ++i) r.AddFrame(4, 16);
    r.SetFirstFrame(250, 1);
    auto j = r.ToJson("test");
    // The count still includes the first frame, though its timings are left out below.
    EXPECT_EQ(j["frames"], 11);
    EXPECT_DOUBLE_EQ(j["work"]["median_ms"].get<double>(), 4);
    EXPECT_DOUBLE_EQ(j["work"]["max_ms"].get<double>(), 4);
    // With the 300 ms frame included, the same interpolation over 11 samples would give about 272.
    EXPECT_DOUBLE_EQ(j["interval"]["p99_ms"].get<double>(), 16);
    // This is the 250 given to SetFirstFrame, not the 300 passed to AddFrame.
    EXPECT_DOUBLE_EQ(j["first_frame_ms"].get<double>(), 250);
    // Memory use varies by machine, so this checks just that a plausible figure was read.
    EXPECT_GT(j["peak_rss_mib"].get<double>(), 1);
}

namespace {

// The which argument tells the source device; SDL_TOUCH_MOUSEID marks a mouse event that SDL made
// from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
// Here x and y run from 0 to 1 across the window, unlike the mouse's window coordinates.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}
// A non-zero repeat marks the key events that a held key goes on sending.
SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

}  // namespace

TEST(SdlEventTranslation, OneEventPerTapInDrawablePixels) {
    using K = InputEvent::Kind;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 20;
    SDL_Event touchMotion = motion;
    // SDL can report a touch both as a finger and as a mouse event. The mouse copy has to be
    // dropped, or one tap would count twice.
    touchMotion.motion.which = SDL_TOUCH_MOUSEID;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // An empty expect means the event must yield nothing. The position and pointer are compared
    // for pointer events alone, so other rows leave them at 0.
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<K> expect;
        float x = 0, y = 0;
        int pointer = 0;
    } cases[] = {
        // A high-density window: 2 drawable pixels a point.
        {"left press", MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), {K::PointerDown}, 200, 100, 0},
        {"left release", MouseButton(SDL_MOUSEBUTTONUP, 1, 2), {K::PointerUp}, 2, 4, 0},
        {"move", motion, {K::PointerMove}, 20, 40, 0},
        {"right button", MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), {}},
        {"mouse made from touch",
         MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         {}},
        {"motion made from touch", touchMotion, {}},
        // Touch positions are shares of the window: 900 x 1600 drawable.
        {"finger down", Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 7), {K::PointerDown}, 450, 400, 8},
        {"finger up", Finger(SDL_FINGERUP, 1.0f, 1.0f, 7), {K::PointerUp}, 900, 1600, 8},
        {"escape", Key(SDLK_ESCAPE), {K::Back}},
        {"android back", Key(SDLK_AC_BACK), {K::Back}},
        {"held escape repeats", Key(SDLK_ESCAPE, 1), {}},
        {"other key", Key(SDLK_a), {}},
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), {K::FocusLost}},
        {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), {K::FocusLost}},
        {"focus back", Window(SDL_WINDOWEVENT_FOCUS_GAINED), {K::FocusGained}},
        {"restored", Window(SDL_WINDOWEVENT_RESTORED), {K::FocusGained}},
        {"resized", Window(SDL_WINDOWEVENT_SIZE_CHANGED), {K::Resized}},
        {"quit", quit, {K::Quit}},
    };
    for (const Case& c : cases) {
        std::vector<InputEvent> out;
        // Mouse positions are multiplied by the scale, 100 x 2 = 200, and finger positions by the
        // drawable size, 0.5 x 900 = 450. Finger 7 is expected as pointer 8, apart from the
        // mouse's pointer 0.
        TranslateSdlEvent(c.event, 2.0f, 2.0f, 900, 1600, out);
        // Must stop the test on a mismatch, since the first element of both lists is read below.
        ASSERT_EQ(out.size(), c.expect.size()) << c.what;
        if (out.empty()) continue;
        EXPECT_EQ(out[0].kind, c.expect[0]) << c.what;
        if (c.expect[0] == K::PointerDown || c.expect[0] == K::PointerUp || c.expect[0] == K::PointerMove) {
            EXPECT_FLOAT_EQ(out[0].x, c.x) << c.what;
            EXPECT_FLOAT_EQ(out[0].y, c.y) << c.what;
            EXPECT_EQ(out[0].pointerId, c.pointer) << c.what;
        }
        // The hand-made event carries no size, so these figures come from the drawable size passed
        // to the translator.
        if (c.expect[0] == K::Resized) {
            EXPECT_EQ(out[0].width, 900);
            EXPECT_EQ(out[0].height, 1600);
        }
    }
}
