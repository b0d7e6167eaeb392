#include "game/platform/Browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/resources/Settings.h"

extern char** environ;

namespace pawtrove {

namespace {

engine::Global<std::vector<Browser::Page>> g_pages{"pawtrove::Browser"};
// The record is for inspection; a player tapping a link all day must not
// grow it without end.
constexpr size_t kMaxPages = 100;
// Longer than any address the game builds or ships; a longer one is junk.
constexpr size_t kMaxUrlLength = 2048;

const engine::BoolSetting kOpenBrowser{
    "store.open_browser", false, {.ifUnusable = "it counts as not set: a browser opens only in a window"}};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// For log lines: a refused address may be hostile, so it is cut short and
// every byte that could forge or garble a line is shown as %XX.
std::string Printable(std::string_view text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < text.size() && i < 80; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c > 0x20 && c < 0x7f && c != '"') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (text.size() > 80) out += "...";
    return out;
}

// Starts the browser and lets a helper thread reap it, so the frame never
// waits for the browser and no zombie is left behind.
bool StartBrowser(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        engine::Log::Warning(std::string("Browser: cannot start xdg-open: ") + std::strerror(error));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

bool Browser::IsWebAddress(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    // A host must follow the scheme: "https://" alone, "https:///x" or
    // "https://?q" name no page.
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string_view host =
        url.substr(hostStart, hostEnd == std::string_view::npos ? url.npos : hostEnd - hostStart);
    const size_t at = host.rfind('@');
    const std::string_view name = at == std::string_view::npos ? host : host.substr(at + 1);
    return !name.empty() && name[0] != ':';
}

bool Browser::WillStart() {
    if (kOpenBrowser.Usable()) return kOpenBrowser.Get();
    engine::Application* app = engine::Application::Current();
    return app && !app->GetOptions().headless;
}

bool Browser::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        engine::Log::Warning("Browser: \"" + Printable(url) +
                             "\" is not an http(s) address; nothing is opened");
        return false;
    }
    const bool started = WillStart() && StartBrowser(url);
    if (g_pages->size() < kMaxPages) g_pages->push_back({url, started});
    return started;
}

const std::vector<Browser::Page>& Browser::Pages() {
    return *g_pages;
}

nlohmann::ordered_json Browser::Dump() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Page& p : *g_pages) list.push_back({{"url", p.url}, {"browser", p.browserStarted}});
    return list;
}

}  // namespace pawtrove
