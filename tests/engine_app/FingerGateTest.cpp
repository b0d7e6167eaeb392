// Several fingers on the window: SDL's finger events through the window
// backend's translation and its multi-touch switch. Off, only the first
// finger down acts until it is lifted; the mouse always acts.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/backends/sdl/SdlPlatform.h"

using namespace engine;

namespace {

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x = 0.5f, float y = 0.5f) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Mouse(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 10;
    return e;
}

SDL_Event FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// What reaches the game, as "down 2", "move 2", "up 3", "down mouse".
std::vector<std::string> Deliver(FingerGate& gate, const std::vector<SDL_Event>& events) {
    std::vector<std::string> out;
    for (const SDL_Event& ev : events) {
        std::vector<InputEvent> translated;
        TranslateSdlEvent(ev, 1, 1, 450, 800, translated);
        for (const InputEvent& e : translated) {
            if (!gate.Admit(e)) continue;
            const char* kind = e.kind == InputEvent::Kind::PointerDown   ? "down"
                               : e.kind == InputEvent::Kind::PointerUp   ? "up"
                               : e.kind == InputEvent::Kind::PointerMove ? "move"
                                                                         : nullptr;
            if (kind)
                out.push_back(std::string(kind) + " " +
                              (e.pointerId ? std::to_string(e.pointerId) : "mouse"));
        }
    }
    return out;
}

using Seen = std::vector<std::string>;

TEST(FingerGate, WithMultiTouchOffOnlyTheFirstFingerDownActsUntilItIsLifted) {
    // Finger 1 (pointer 2) presses, finger 2 (pointer 3) joins, moves and
    // stays down after the first lifts; only a new touch after that acts.
    const std::vector<SDL_Event> touches = {
        Finger(SDL_FINGERDOWN, 1),   Finger(SDL_FINGERDOWN, 2),   Finger(SDL_FINGERMOTION, 2),
        Finger(SDL_FINGERMOTION, 1), Mouse(SDL_MOUSEBUTTONDOWN),  Mouse(SDL_MOUSEBUTTONUP),
        Finger(SDL_FINGERUP, 1),     Finger(SDL_FINGERMOTION, 2), Finger(SDL_FINGERUP, 2),
        Finger(SDL_FINGERDOWN, 3),   Finger(SDL_FINGERUP, 3),
    };
    struct Case {
        bool multiTouch;
        Seen seen;
    } cases[] = {
        {false, {"down 2", "move 2", "down mouse", "up mouse", "up 2", "down 4", "up 4"}},
        {true,
         {"down 2", "down 3", "move 3", "move 2", "down mouse", "up mouse", "up 2", "move 3", "up 3",
          "down 4", "up 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiTouch ? "multi-touch on" : "multi-touch off");
        FingerGate gate;
        gate.SetMultiTouch(c.multiTouch);
        EXPECT_EQ(Deliver(gate, touches), c.seen);
    }
}

TEST(FingerGate, AFingerHeldWhenTheWindowLosesFocusDoesNotLockOutTheNext) {
    FingerGate gate;
    gate.SetMultiTouch(false);
    EXPECT_EQ(Deliver(gate, {Finger(SDL_FINGERDOWN, 1), FocusLost(), Finger(SDL_FINGERDOWN, 2)}),
              (Seen{"down 2", "down 3"}));
}

}  // namespace
