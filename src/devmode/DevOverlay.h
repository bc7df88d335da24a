#pragma once
#include "DevClock.h"
#include "EffectSwitches.h"
#include "LoadProblems.h"
#include "ParamTable.h"
#include "ParamValues.h"
#include "SpectrumBands.h"

#include <optional>
#include <string>
#include <vector>

// A rectangle of the window in its own pixels, from the top-left corner.
struct ScreenRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// One effect playing now, as the inspector lists it.
struct OverlayEffect {
    EffectKey key;
    unsigned layer = 0;
    std::string type;
    // The fade alpha of its last frame drawn.
    float alpha = 0;
    // Milliseconds its drawing took in the last frame; 0 when it did not play.
    double milliseconds = 0;
    bool muted = false;
    bool soloed = false;
    bool selected = false;
};

// Everything the inspector shows in one frame.
struct OverlayState {
    double songTime = 0;
    double songLength = 0;
    bool paused = false;
    std::optional<LoopRange> loop;
    bool looping = false;
    double frameMilliseconds = 0;
    // The errors and warnings of the script on disk.
    std::vector<ReloadProblem> problems;
    std::vector<OverlayEffect> effects;
    float bands[spectrumBandCount] = {};
    // The selected effect and its parameters; empty title when none is selected.
    std::string selectedTitle;
    std::vector<ParamValue> params;
    // The panel of the window the inspector fills.
    ScreenRect panel;
    // The selected effect's type declares these, and its values can be changed (dragged,
    // ticked, typed) in the list.
    const ParamTable* editableParams = nullptr;
    // The selected effect did not play in the last frame.
    bool selectedNotPlaying = false;
    // The parameter `K` keys.
    std::string selectedParam;
    // The blending modes the script declares: a "blending" value is chosen from them.
    std::vector<std::string> blendingNames;
};

// A value changed in the inspector: shown at once while `final` is false (a drag going
// on), kept in the script once it is true.
struct ParamEdit {
    std::string keyword;
    std::string value;
    bool final = false;
};

// What a person clicked in the inspector this frame.
struct OverlayClicks {
    std::vector<EffectKey> muteToggled;
    std::vector<EffectKey> soloToggled;
    std::optional<EffectKey> selected;
    std::vector<ParamEdit> edits;
    // A parameter's name clicked, or "track this parameter" chosen for it.
    std::optional<std::string> paramSelected;
    std::optional<std::string> paramTracked;
};

// Where the last frame put one effect's controls.
struct EffectRowPlace {
    EffectKey key;
    ScreenRect mute;
    ScreenRect solo;
    ScreenRect name;
};

// The inspector's content, built with Dear ImGui between the back end's beginFrame and
// endFrame in the panel it is given: song time, frame time, problems, the effects playing
// now (a click mutes, solos or selects one), the ten bands, and the selected effect's
// parameters.
class DevOverlay {
public:
    OverlayClicks draw(const OverlayState& state);
    // Where the controls of each listed effect were drawn in the last frame.
    const std::vector<EffectRowPlace>& rowPlaces() const { return places; }

private:
    void drawTransport(const OverlayState& state);
    void drawProblems(const OverlayState& state);
    void drawEffects(const OverlayState& state, OverlayClicks& clicks);
    void drawBands(const OverlayState& state);
    void drawParams(const OverlayState& state, OverlayClicks& clicks);
    // r, g, b and a in one colour editor; kept in the script once the mouse lets go.
    void editColour(const OverlayState& state, const std::vector<size_t>& places, OverlayClicks& clicks);

    std::vector<EffectRowPlace> places;
    // The colour's components changed and not yet kept: kept when no control is held any more.
    std::vector<ParamEdit> colourToKeep;
};
