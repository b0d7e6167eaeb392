#pragma once
// The offline check of start-up, run once a frame after all frame updates:
// while the device reports no internet and "UINoNetwork" is not shown, show
// it. So the notice is back on the next frame after the player closes it
// while still offline; the notice hides itself when the connection returns.
namespace pawtrove {

class NetworkNotice {
  public:
    // Does nothing while there is no UI canvas to show the notice on. If the
    // notice cannot be created (no screen class or template) the check logs
    // one line and stops trying for the rest of the run instead of failing
    // again every frame.
    static void CheckReachability();
};

}  // namespace pawtrove
