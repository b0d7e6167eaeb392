#pragma once
// The game's sounds, synthesised: every effect and both music loops as
// 16-bit mono PCM, built from a few soft voices (bells, plucks, glides,
// filtered noise, pads). Everything is computed from fixed tables and a
// fixed-seed noise source, so each run writes the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace pawtrove::sounds {

struct Sound {
    std::string name;
    int sampleRate = 0;
    // Music loops: the last sample runs straight on into the first.
    bool loop = false;
    std::vector<int16_t> samples;
};

// Every clip the game plays by name.
const std::vector<std::string>& EffectNames();
const std::vector<std::string>& MusicNames();

// The clip of that name; no samples for a name it does not know.
Sound Render(const std::string& name);

// A RIFF/WAVE file (PCM, 16 bit, mono) holding the sound.
std::string WavBytes(const Sound& sound);

// Writes <root>/Music/<name>.wav for every clip, each through a temporary
// file renamed into place. False with a reason on the first failure.
bool WriteAll(const std::string& root, std::string& error);

}  // namespace pawtrove::sounds
