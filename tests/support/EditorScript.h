#pragma once
// Input scripts for the level group editor (pawtrove --editor): the lines an
// author's taps and typing would give, a twentieth of a second apart, to
// make a board, paint it from a picture and set its start groups.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace pawtrove::test {

class EditorScript {
  public:
    // The next line, at the script's clock.
    EditorScript& At(const std::string& command) {
        char t[32];
        std::snprintf(t, sizeof t, "%.2f", time_);
        lines_.push_back(std::string(t) + " " + command);
        time_ += 0.05;
        return *this;
    }
    // Replaces what a field holds (its digits, at most four) with `text`.
    EditorScript& Type(const std::string& field, const std::string& text) {
        At("tap " + field);
        for (int i = 0; i < 4; ++i) At("key backspace");
        if (!text.empty()) At("type " + text);
        return *this;
    }
    EditorScript& Create(int width, int height) {
        Type("XCountInput", std::to_string(width));
        Type("YCountInput", std::to_string(height));
        return At("tap CreateBtn");
    }
    EditorScript& Group(int id) { return Type("GroupInput", std::to_string(id)); }
    EditorScript& Tap(int x, int y) { return At("tap-cell " + std::to_string(x) + " " + std::to_string(y)); }
    // Paints a picture, one string a row: a digit is the cell's group ('.'
    // none); each group is chosen once and its cells tapped.
    EditorScript& Paint(const std::vector<std::string>& rows) {
        std::string seen;
        for (const std::string& row : rows)
            for (char c : row)
                if (c != '.' && seen.find(c) == std::string::npos) seen += c;
        for (char id : seen) {
            Group(id - '0');
            for (int y = 0; y < int(rows.size()); ++y)
                for (int x = 0; x < int(rows[y].size()); ++x)
                    if (rows[y][x] == id) Tap(x, y);
        }
        return *this;
    }
    EditorScript& Starts(int animals, int plants) {
        Type("AnimalsStartInput", std::to_string(animals));
        return Type("PlantsStartInput", std::to_string(plants));
    }
    // Holds until the verdict's solve is done (real seconds at most).
    EditorScript& WaitForSolve() { return At("wait 30"); }
    EditorScript& Dump(const std::string& path) { return At("dump " + path); }

    double Time() const { return time_; }
    void Write(const std::string& path) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines_) out << line << "\n";
    }

  private:
    double time_ = 0.1;
    std::vector<std::string> lines_;
};

}  // namespace pawtrove::test
