#pragma once
// Timed input for headless runs and tests. One command per line:
//   T tap NAME | T tap-cell X Y | T back | T network off|on | T pause | T resume
//   T dump FILE | T screenshot FILE
//   T disk full|free       plays a full disk under the preference store:
//                          from "full" on, every write of the store fails as
//                          it would on a full disk, until "free"
//   T type TEXT            TEXT is the rest of the line after the one space
//                          that follows "type", taken as it is (UTF-8, inner
//                          and leading spaces included); it reaches the text
//                          field that has the keyboard as one piece of typed
//                          text, as a window's text input event would
//   T key backspace|enter  Backspace or Return, to that field
//   T drag NAME DX DY      presses the centre of the node NAME (front-most
//                          of that name on the canvases), moves the pointer
//                          by DX, DY screen pixels (whole numbers, y down)
//                          and releases: a finger's swipe, so DY < 0
//                          scrolls a list on to its later rows
//   T wait S               holds the frame loop while the game's background
//                          work (a leaderboard exchange, or the level
//                          editor's solve of its verdict) runs, for S seconds
//                          of real time at the most (0 < S <= 60), and
//                          returns at once when none is running. Game time
//                          stands still meanwhile, so it never stands for a
//                          pause: give later lines a later T for that. A
//                          headless run is far faster than real time, so a
//                          script that talks to a real server waits for its
//                          answer this way, a frame or more after the tap
//                          that starts the exchange
// T is game seconds from the start (0 to Options::kMaxSeconds, as --seconds:
// a time past any run would be a line that silently never runs). Blank lines
// and lines starting with '#' are skipped. Commands run in file order once
// their time has come.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptCommand {
    enum class Kind {
        Tap,
        TapCell,
        Back,
        Network,
        Pause,
        Resume,
        Dump,
        Screenshot,
        Type,
        Key,
        Wait,
        Drag,
        Disk
    };
    double time = 0;
    Kind kind = Kind::Tap;
    std::string arg;     // node name, file, "on"/"off", "full"/"free", the text typed, or "backspace"/"enter"
    int x = 0, y = 0;    // tap-cell's cell, drag's distance
    double seconds = 0;  // Wait
    int line = 0;
};

class InputScript {
  public:
    // Parses a script text; on the first bad line returns nullopt with one
    // line "FILE:LINE: problem" in error.
    static std::optional<InputScript> Parse(const std::string& text, const std::string& fileName,
                                            std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    // Commands whose time has come (time <= now), each returned once.
    std::vector<ScriptCommand> Due(double now);
    bool Finished() const { return next_ >= commands_.size(); }
    const std::vector<ScriptCommand>& Commands() const { return commands_; }

  private:
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
};

}  // namespace engine
