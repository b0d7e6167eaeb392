#pragma once
// Shared fixture of the tween tests: a private manager, a few plain values
// and nodes to animate, and an event log that callbacks append to, so a test
// can state the whole order of events as one readable line.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"

namespace tweentest {

using namespace engine;

inline std::string Fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

struct Frame {
    float scaled, unscaled;
};

inline std::vector<Frame> Frames(int n, float dt) {
    return std::vector<Frame>(size_t(n), Frame{dt, dt});
}

struct Harness {
    TweenManager tw;
    std::vector<std::string> log;
    float a = 0, b = 0, c = 0;
    std::unique_ptr<Node> node = std::make_unique<Node>("target");
    TweenHandle h[4];
    SequenceHandle seq;

    void Say(std::string s) { log.push_back(std::move(s)); }
    std::function<void()> Rec(std::string s) {
        return [this, s] { Say(s); };
    }

    // A linear float tween of `v` logging "N.start", "N=<value>" after each
    // update and "N.complete".
    TweenHandle Track(const std::string& name, float& v, float to, float duration) {
        return tw
            .To(
                nullptr, [&v] { return v; }, [&v](float x) { v = x; }, to, duration)
            .SetEase(Ease::Linear)
            .OnStart(Rec(name + ".start"))
            .OnUpdate([this, name, &v] { Say(name + "=" + Fmt(v)); })
            .OnComplete(Rec(name + ".complete"));
    }
    // The same for the local x of a node.
    TweenHandle TrackNode(const std::string& name, Node* n, float to, float duration) {
        return tw.DOLocalMoveX(n, to, duration)
            .SetEase(Ease::Linear)
            .OnStart(Rec(name + ".start"))
            .OnUpdate([this, name, n] { Say(name + "=" + Fmt(n->localPosition.x)); })
            .OnComplete(Rec(name + ".complete"));
    }
    SequenceHandle TrackSequence(const std::string& name) {
        return tw.Sequence()
            .OnStart(Rec(name + ".start"))
            .OnUpdate(Rec(name + ".update"))
            .OnStepComplete(Rec(name + ".step"))
            .OnComplete(Rec(name + ".complete"));
    }

    // Runs the frames and returns the log, frames separated by "|", followed
    // by the number of tweens still running.
    std::string Run(const std::vector<Frame>& frames,
                    const std::function<void(Harness&, int)>& beforeFrame = nullptr) {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (beforeFrame) beforeFrame(*this, int(i));
            tw.Update(frames[i].scaled, frames[i].unscaled);
            Say("|");
        }
        std::string out;
        for (const std::string& s : log) out += s + " ";
        return out + "active=" + std::to_string(tw.ActiveCount());
    }
};

}  // namespace tweentest
