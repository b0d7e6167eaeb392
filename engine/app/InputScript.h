#pragma once
// Timed input for headless runs and tests. One command per line:
//   T tap NAME | T tap-cell X Y | T back | T network off|on | T pause | T resume
//   T dump FILE | T screenshot FILE
// T is game seconds from the start. Blank lines and lines starting with '#'
// are skipped. Commands run in file order once their time has come.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptCommand {
    enum class Kind { Tap, TapCell, Back, Network, Pause, Resume, Dump, Screenshot };
    double time = 0;
    Kind kind = Kind::Tap;
    std::string arg;  // node name, file, or "on"/"off"
    int x = 0, y = 0;
    int line = 0;
};

class InputScript {
public:
    // Parses a script text; on the first bad line returns nullopt with one
    // line "FILE:LINE: problem" in error.
    static std::optional<InputScript> Parse(const std::string& text, const std::string& fileName, std::string& error);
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
