// pawtrove-levels: the level tool (see LevelTool.h).
#include <iostream>

#include "tools/levels/LevelTool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return pawtrove::LevelTool::Run(args, std::cout, std::cerr);
}
