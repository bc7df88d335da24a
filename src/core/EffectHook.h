#pragma once

class CEffect;

// Sees and steers the effects of one frame as it is drawn: the development mode mutes,
// solos and times them, a capture profiles them. Without a hook every effect whose
// window holds the time plays.
class EffectHook {
public:
    virtual ~EffectHook() = default;
    // Whether an effect whose window holds the time plays this frame.
    virtual bool shouldPlay(const CEffect&) { return true; }
    virtual void beforeEffect(const CEffect&) {}
    virtual void afterEffect(const CEffect&) {}
};
