#pragma once
// Opens web pages in the system browser: the store pages of the Android
// bridge on the desktop and the privacy-policy page.
//
// Only http:// and https:// addresses with a host are taken, and only as
// plain ASCII without blanks or control characters (callers percent-encode
// what they build), so an address from a setting or a download can never be
// anything but one argument naming a web page. The browser is started as
// `xdg-open URL` without a shell, and the frame never waits for it.
//
// It is started only in a windowed run, or when the deployment setting
// "store.open_browser" says so either way; otherwise (headless runs, tests,
// tools) the page is only recorded. Every accepted page is recorded for the
// state dump (Pages(), Dump()). Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace pawtrove {

class Browser {
  public:
    // The accepted forms above; false for anything else.
    static bool IsWebAddress(std::string_view url);
    // Whether OpenUrl would start a browser in this run.
    static bool WillStart();
    // True when the browser was started. A refused address logs one line and
    // is not recorded; a browser that cannot be started logs one line.
    static bool OpenUrl(const std::string& url);

    struct Page {
        std::string url;
        bool browserStarted = false;
    };
    // The pages asked for, oldest first (the first 100 of a run).
    static const std::vector<Page>& Pages();
    // [{"url": ..., "browser": bool}, ...]
    static nlohmann::ordered_json Dump();
};

}  // namespace pawtrove
