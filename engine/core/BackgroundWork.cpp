#include "engine/core/BackgroundWork.h"

#include <utility>

#include "engine/core/Globals.h"

namespace engine {

namespace {
// Set and read on the main thread only (start-up and the script runner).
std::function<bool()>& Check() {
    static Global<std::function<bool()>> check{"engine::BackgroundWork"};
    return *check;
}
}  // namespace

void BackgroundWork::SetBusyCheck(std::function<bool()> busy) {
    Check() = std::move(busy);
}

bool BackgroundWork::HasBusyCheck() {
    return static_cast<bool>(Check());
}

bool BackgroundWork::Busy() {
    return Check() && Check()();
}

}  // namespace engine
