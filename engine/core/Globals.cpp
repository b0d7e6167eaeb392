/*
 * Holds one registry of named reset functions behind Reg() and runs them in reverse joining order.
 * Join appends an entry, and ResetAll walks the list without emptying it, so a piece joins once
 * and is reset again on each later pass. Two flags in the registry are raised only for the length
 * of a pass: one makes Join refuse, the other tells a reset whether background work was running
 * when the pass began.
 */
#include "engine/core/Globals.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct Entry {
    std::string name;
    Globals::ResetFn reset;
};

struct Registry {
    std::vector<Entry> entries;
    bool resetting = false;
    bool workersBusy = false;
    std::vector<std::shared_ptr<void>> kept;
};

// Function-local: globals of other files join while their statics are made,
// before main and in no fixed order.
Registry& Reg() {
    static Registry* registry = new Registry();  // outlives every static that may join or reset
    return *registry;
}
}  // namespace

bool Globals::Join(std::string_view name, ResetFn reset) {
    Registry& r = Reg();
    std::string why;
    if (!reset)
        why = "it has no reset";
    else if (r.resetting)
        why = "it was made while the registry was resetting, so a reset would not reach it";
    else if (Joined(name))
        why = "that name has joined already";
    if (!why.empty()) {
        Log::Error("global state " + std::string(name) + " cannot join the registry: " + why);
        return false;
    }
    r.entries.push_back(Entry{std::string(name), std::move(reset)});
    return true;
}

void Globals::ResetAll() {
    Registry& r = Reg();
    // Sampled once before the first reset, so that all resets of the pass get the same answer even
    // if the work finishes meanwhile.
    r.workersBusy = BackgroundWork::Busy();
    r.resetting = true;
    // By index: a reset may read (never join) other state.
    for (size_t i = r.entries.size(); i-- > 0;) r.entries[i].reset();
    r.resetting = false;
    r.workersBusy = false;
}

bool Globals::WorkersBusyAtReset() {
    return Reg().workersBusy;
}

std::vector<std::string> Globals::Names() {
    std::vector<std::string> out;
    for (const Entry& e : Reg().entries) out.push_back(e.name);
    return out;
}

bool Globals::Joined(std::string_view name) {
    const auto& entries = Reg().entries;
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
}

void Globals::KeepUntilExit(std::shared_ptr<void> object) {
    Reg().kept.push_back(std::move(object));
}

std::string GlobalTypeName(const char* mangled) {
    int status = 0;
    // Given a null buffer, __cxa_demangle allocates the result with malloc, so it is copied into
    // out and then freed. On failure the mangled name is used instead, and freeing null does
    // nothing.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && plain) ? plain : mangled;
    std::free(plain);
    return out;
}

}  // namespace engine
