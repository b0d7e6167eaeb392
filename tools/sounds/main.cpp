// pawtrove-sounds <generated root>: writes the game's sound effects and
// music into <root>/Music.
#include <cstdio>
#include <string>

#include "tools/sounds/SoundSynth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pawtrove-sounds <generated-assets-root>\n");
        return 2;
    }
    std::string error;
    if (!pawtrove::sounds::WriteAll(argv[1], error)) {
        std::fprintf(stderr, "pawtrove-sounds: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
