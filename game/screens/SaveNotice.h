#pragma once
// Tells the player once that progress cannot be saved. Run once a frame
// after all frame updates: when the preference store reports a problem and
// the notice has not been shown since saving last worked, show
// "UISaveFailed". Closing it does not bring it back while the problem lasts;
// once saving has worked again, a new failure shows it again.
namespace pawtrove {

class SaveNotice {
  public:
    // Does nothing while there is no UI canvas. If the notice cannot be
    // created, logs one line and stops trying for the rest of the run.
    static void Check();
};

}  // namespace pawtrove
