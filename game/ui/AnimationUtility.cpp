/*
 * Builds the shared pop-up motions out of tweens and hands the running handle back to the caller.
 * The vertical moves are two-step sequences with the node as target, so KillTarget on the node
 * stops them. The two scale effects are one helper run in opposite directions.
 */
#include "game/ui/AnimationUtility.h"

#include <utility>

#include "engine/tween/TweenManager.h"

namespace pawtrove {

namespace {

// The starting scale is set at once, not by the tween, so the node is not drawn at its old size
// before the first step.
engine::TweenHandle ScaleFromTo(engine::Node* root, float from, float to, std::function<void()> done) {
    if (root) root->localScale = {from, from, from};
    return engine::DOScale(root, to, AnimationUtility::kScaleTime)
        .SetUpdate(true)
        .OnComplete(std::move(done));
}

}  // namespace

// With moveTime 0.35 the rise takes 0.35 s and the settle 0.35 x 0.6 = 0.21 s, so cact runs after
// about 0.56 s. The node jumps to its start below the screen during this call.
engine::SequenceHandle AnimationUtility::DownUpAnimation(engine::Node* trf, float moveTime,
                                                         std::function<void()> cact,
                                                         std::function<void()> sact) {
    if (trf) trf->localPosition.y = kBelowScreenY;
    engine::Ref<engine::Node> node(trf);
    engine::SequenceHandle seq = engine::Sequence();
    engine::TweenHandle rise = engine::DOLocalMoveY(trf, kOvershootY, moveTime);
    // Attached to the rise, not the sequence, and before the rise is appended.
    if (sact) rise.OnStart(std::move(sact));
    seq.Append(rise)
        .Append(engine::DOLocalMoveY(trf, 0, moveTime * kSettleShare))
        .AppendCallback([node, cact = std::move(cact)] {
            // The settle ends on 0 already; this makes sure of it whatever
            // the ease left behind.
            if (engine::Node* n = node.Get()) n->localPosition.y = 0;
            if (cact) cact();
        });
    if (trf) seq.SetTarget(trf);
    return seq;
}

// Sets no starting position: it leaves from wherever the node is, so an exit begun during an
// entrance does not jump there first. The short step comes first here, the long one last.
engine::SequenceHandle AnimationUtility::UpDownAnimation(engine::Node* trf, float moveTime,
                                                         std::function<void()> cact) {
    engine::SequenceHandle seq = engine::Sequence();
    seq.Append(engine::DOLocalMoveY(trf, kOvershootY, moveTime * kSettleShare))
        .Append(engine::DOLocalMoveY(trf, kBelowScreenY, moveTime));
    if (cact) seq.AppendCallback(std::move(cact));
    if (trf) seq.SetTarget(trf);
    return seq;
}

engine::TweenHandle AnimationUtility::ScaleShowAnimation(engine::Node* Root,
                                                         std::function<void()> completedAct) {
    return ScaleFromTo(Root, 0, 1, std::move(completedAct));
}

engine::TweenHandle AnimationUtility::ScaleHideAnimation(engine::Node* Root,
                                                         std::function<void()> completedAct) {
    return ScaleFromTo(Root, 1, 0, std::move(completedAct));
}

}  // namespace pawtrove
