// pawtrove-uikit: draws the UI kit images into the generated resource root
// (see UiKit.h).
#include <string>
#include <vector>

#include "tools/uikit/UiKit.h"

int main(int argc, char** argv) {
    return pawtrove::uikit::UiKit::Run(std::vector<std::string>(argv + 1, argv + argc));
}
