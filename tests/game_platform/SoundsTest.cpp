// The synthesised clips: one for every name the game plays, valid WAV, loud
// enough to hear, never at full scale, no click at the edges of an effect,
// seamless music loops, and the same bytes on every run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/sounds/SoundSynth.h"

namespace pawtrove::test {
namespace {

namespace fs = std::filesystem;

// The clip names of the game's sounds and music.
const std::vector<std::string> kGameClips = {"Game_Bgm",    "NurturanceBgMusic", "AnimalOut",    "BoxRefuse",
                                             "click",       "ClickRole",         "ClickTree",    "Close",
                                             "CostCoin",    "EatAnimal",         "Failed",       "GetCoin",
                                             "Gou",         "HeCheng",           "HitCoin",      "HitEnemy",
                                             "HuDongMusic", "KuaiFuWei",         "LandUpdate",   "MainClick",
                                             "MainClick_2", "NumberUp",          "Open",         "OpenBox",
                                             "OpenPage",    "OpenShop",          "PlantOut",     "PopOpen",
                                             "show",        "showstar",          "SuccessMusic", "Win",
                                             "yanhua"};

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// string, which ParseWav then refuses for its missing header.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every clip name the game's code passes as a literal to the sound manager.
std::set<std::string> NamesInGameCode() {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PAWTROVE_SOURCE_DIR) / "game")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = ReadFile(entry.path());
        // The opening quote is part of the search text, so calls that pass a variable are not
        // found. Names chosen that way are covered only by kGameClips.
        for (const std::string call : {"PlayShotMusic(\"", "PlayBgMusic(\""}) {
            for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                // For PlayShotMusic("click") found at 10, the search text is 15 long, so the name
                // begins at 25 and its closing quote is at 30.
                const size_t begin = at + call.size(), end = text.find('"', begin);
                if (end != std::string::npos) names.insert(text.substr(begin, end - begin));
            }
        }
    }
    return names;
}

struct Wav {
    int rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples;
};

// WAV numbers are little-endian: bytes 44 AC 00 00 give 0x44 + (0xAC << 8) = 44100. The cast to
// uint8_t comes first because a signed char of 0xAC would widen to a negative number. The caller
// makes sure that four bytes are there.
uint32_t U32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

// A strict reader of the one form the game ships: PCM, header then data.
bool ParseWav(const std::string& b, Wav& out, std::string& why) {
    // The length check comes first because every read below uses a fixed offset within these 44
    // bytes. The comma in each return stores the reason and then yields false.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 8, "WAVEfmt "))
        return why = "no RIFF/WAVE header", false;
    // The RIFF size leaves out its own 8 bytes of tag and length, so a 1044-byte file must say
    // 1036.
    if (U32(b, 4) != b.size() - 8) return why = "RIFF size does not match the file", false;
    if (U32(b, 16) != 16 || U16(b, 20) != 1) return why = "not plain PCM", false;
    out.channels = U16(b, 22);
    out.rate = int(U32(b, 24));
    out.bits = U16(b, 34);
    // At 22050 Hz, mono, 16 bits, this asks for 44100 bytes a second and blocks of 2 bytes.
    if (U32(b, 28) != uint32_t(out.rate * out.channels * out.bits / 8) ||
        U16(b, 32) != out.channels * out.bits / 8)
        return why = "inconsistent byte rate or block size", false;
    // The data chunk must run to the end of the file, so extra chunks before or after it are
    // refused.
    if (b.compare(36, 4, "data") || U32(b, 40) != b.size() - 44)
        return why = "data chunk size does not match", false;
    // Samples are taken as two bytes each whatever the header says, so they mean something only
    // once the caller has checked that bits is 16.
    out.samples.resize((b.size() - 44) / 2);
    std::memcpy(out.samples.data(), b.data() + 44, out.samples.size() * 2);
    return true;
}

// Every listed name must be made, and the equal sizes then rule out extras, so a new clip has to
// be added to both the synthesiser and kGameClips. The scan of the game's code catches a played
// name that is missing from both.
TEST(Sounds, EveryClipTheGamePlaysHasASound) {
    std::set<std::string> made(sounds::EffectNames().begin(), sounds::EffectNames().end());
    made.insert(sounds::MusicNames().begin(), sounds::MusicNames().end());
    for (const std::string& name : kGameClips) EXPECT_TRUE(made.count(name)) << name;
    const std::set<std::string> inCode = NamesInGameCode();
    // With no names found, the loop below would check nothing and still pass.
    EXPECT_FALSE(inCode.empty());
    for (const std::string& name : inCode)
        EXPECT_TRUE(made.count(name)) << name << " is played but never made";
    // Nothing made that the game never asks for.
    EXPECT_EQ(made.size(), kGameClips.size());
    EXPECT_TRUE(sounds::Render("NoSuchClip").samples.empty());
}

TEST(Sounds, FilesAreValidAudibleNeverClippedAndTheSameEveryRun) {
    std::string pattern = "/tmp/pawtrove-sounds-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path a = fs::path(pattern) / "a", b = fs::path(pattern) / "b";
    std::string error;
    // Neither folder exists yet, so WriteAll has to create the root as well as Music. The second
    // run gives the bytes to compare with.
    ASSERT_TRUE(sounds::WriteAll(a.string(), error)) << error;
    ASSERT_TRUE(sounds::WriteAll(b.string(), error)) << error;

    for (const std::string& name : kGameClips) {
        SCOPED_TRACE(name);
        const fs::path file = a / "Music" / (name + ".wav");
        const std::string bytes = ReadFile(file);
        EXPECT_EQ(bytes, ReadFile(b / "Music" / (name + ".wav"))) << "not deterministic";
        Wav wav;
        std::string why;
        ASSERT_TRUE(ParseWav(bytes, wav, why)) << why;
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100) << wav.rate;

        int peak = 0;
        double sumSquares = 0;
        for (int16_t s : wav.samples) {
            // Widened to int before abs, since 32768, the magnitude of the lowest sample, does not
            // fit in 16 bits.
            peak = std::max(peak, std::abs(int(s)));
            sumSquares += double(s) * s;
        }
        const double rms = std::sqrt(sumSquares / double(wav.samples.size()));
        EXPECT_LT(peak, 32767 * 0.9) << "too close to full scale";
        EXPECT_GT(peak, 32767 * 0.3) << "too quiet";
        // A single spike could satisfy the peak limits (about 9830 to 29490), while the RMS needs
        // energy throughout the clip.
        EXPECT_GT(rms, 1000) << "nearly silent";

        const double seconds = double(wav.samples.size()) / wav.rate;
        const bool music = name == "Game_Bgm" || name == "NurturanceBgMusic";
        if (music) {
            EXPECT_GE(seconds, 30.0);
            EXPECT_LE(seconds, 45.0);
            // The loop point is no louder a step than the music's own steps.
            int typicalStep = 0;
            // Looks at every 97th pair of neighbours and keeps the largest step, which is enough
            // to scale the limit below.
            for (size_t i = 1; i < wav.samples.size(); i += 97)
                typicalStep = std::max(typicalStep, std::abs(wav.samples[i] - wav.samples[i - 1]));
            // When the clip loops, the first sample follows the last, so their difference is the
            // step heard at the seam. With a largest sampled step of 400 it may be at most 100.
            EXPECT_LE(std::abs(wav.samples.front() - wav.samples.back()), typicalStep / 4);
        } else {
            EXPECT_LE(seconds, 3.0);
            // Faded edges: no click when an effect starts or ends.
            EXPECT_EQ(wav.samples.front(), 0);
            EXPECT_EQ(wav.samples.back(), 0);
            // This sample lies 19 before the last, under a millisecond from the end. Being quiet
            // already there shows a gradual fade, not just a final sample set to zero.
            EXPECT_LT(std::abs(int(wav.samples[wav.samples.size() - 20])), 200);
        }
    }
    // Nothing but finished clips: no temporary file left behind.
    for (const auto& entry : fs::directory_iterator(a / "Music")) EXPECT_EQ(entry.path().extension(), ".wav");
    std::error_code ec;
    fs::remove_all(pattern, ec);
}

TEST(Sounds, UnwritableRootIsReported) {
    std::string error;
    // Linux lets nobody create folders in /proc, not even root, so the write fails whichever user
    // runs the tests.
    EXPECT_FALSE(sounds::WriteAll("/proc/pawtrove-no-such-dir", error));
    EXPECT_NE(error.find("/proc/pawtrove-no-such-dir"), std::string::npos) << error;
}

}  // namespace
}  // namespace pawtrove::test
