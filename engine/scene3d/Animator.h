#pragma once
// A small animator: named clips of given lengths, one playing at a time.
// Headless nothing is posed, but which clip plays and how far it has got
// are real and follow the game's scaled time (advanced in Update).
//
// A clip loops, or plays once and then either goes back to the default clip
// or holds its last frame. From a template:
//   {"type": "Animator", "default": "idle",
//    "clips": {"atk": 0.6, "die": {"length": 1.0, "hold": true}, "idle": 1.0,
//              "walk": {"length": 0.8, "loop": true}}}
// A clip given by its length alone loops when it is the default clip and
// otherwise plays once and goes back to the default.
//
// Each time the animator goes live (its node activated) it starts the
// default clip from the beginning.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimatorClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    bool hold = false;  // a one-shot clip that stays on its last frame
};

class Animator : public Component {
  public:
    static constexpr size_t kHistoryLength = 32;

    const char* TypeName() const override { return "Animator"; }

    // Adds a clip, or replaces the clip of that name.
    void AddClip(AnimatorClip clip);
    const std::vector<AnimatorClip>& Clips() const { return clips_; }
    const AnimatorClip* FindClip(std::string_view name) const;
    // The clip played when nothing else is; the first clip when not set.
    void SetDefaultClip(std::string name) { default_ = std::move(name); }
    const std::string& DefaultClip() const;

    // Plays a clip by trigger name and records the trigger. A trigger for
    // the looping clip already playing only records it; any other starts
    // its clip from the beginning. An unknown name logs once and does
    // nothing (it is not recorded either).
    void SetTrigger(std::string_view name);
    // Jumps to a clip at a point of it (0..1), restarting it if it plays.
    // An unknown name logs once and does nothing.
    void Play(std::string_view name, float normalizedTime = 0);

    // The playing clip's name; "" before any clip could start.
    const std::string& CurrentClip() const { return current_; }
    // Seconds into the playing clip, and that as a share of its length: in
    // [0, 1) for a looping clip, up to 1 for a held one.
    float ClipTime() const { return time_; }
    float NormalizedTime() const;
    // Times the playing looping clip has wrapped around since it started.
    int LoopCount() const { return loops_; }
    // A one-shot clip has reached its end (and holds there).
    bool IsFinished() const;

    // The last kHistoryLength triggers, oldest first, for the state dump.
    const std::vector<std::string>& History() const { return history_; }
    int64_t TriggerCount() const { return triggerCount_; }

    // Moves the playing clip on by dt seconds (times speed).
    void Advance(float dt);

    float speed = 1;

    void OnEnable() override;
    void Update() override;

  private:
    void Start(const AnimatorClip& clip, float normalizedTime);
    void ReportUnknown(std::string_view name) const;

    std::vector<AnimatorClip> clips_;
    std::string default_;
    std::string current_;
    float time_ = 0;
    int loops_ = 0;
    std::vector<std::string> history_;
    int64_t triggerCount_ = 0;
};

}  // namespace engine
