#pragma once
#include "BandVariables.h"
#include "MusicFrame.h"
#include "ScriptFormat.h"

#include <memory>
#include <string>
#include <vector>

namespace mu {
class Parser;
}

// What a format-2 modifier reads on a frame. An effect fills one set before its modifiers run;
// its parsers read these fields by address, so the set must not move while they live.
struct FormulaInputs {
    double bands[spectrumBandCount] = {};
    double songTime = 0;   // t
    double localTime = 0;  // local: seconds since the effect's start
    double beat = 0;       // beats since song time 0, with a tempo
    double bar = 0;
    double norm[spectrumBandCount] = {};  // norm0 .. norm9, norm
    double hit[spectrumBandCount] = {};   // hit0 .. hit9
    // Seconds since each band's last onset, for hit(band, seconds).
    MusicFrame music;

    // The frame at song time t of an effect starting at `effectStart`; `fft` may be null
    // (no band buffer), which reads as silence.
    void setFrame(const float* fft, float t, float effectStart, const ScriptTempo& tempo);
    // The song's normalised bands and hits of the frame; null reads as silence.
    void setMusic(const MusicFrame* frame);
};

class TrackSet;

// Why a modifier does not compile, in the parser's words, and where in its text (counted
// from 0; -1 when no place is named).
struct FormulaProblem {
    std::string text;
    int offset = -1;
    // The name the modifier does not know, when that is the problem.
    std::string unknownName;
};

// One format-2 modifier: an expression with arithmetic, comparisons, functions and the
// variables of FormulaInputs plus `base`, compiled once and then evaluated every frame
// without allocating. The player and the script check set it up here, so both read a text
// the same way.
// The names of the functions added to the parser's own, for messages and the reference.
const std::vector<std::string>& formulaExtraFunctions();

class ModifierFormula {
public:
    // `inputs` and `base` are read by address on every evaluation: they must outlive the
    // formula and stay where they are, as must the tracks' values. `beat` and `bar` exist only
    // when the tempo is given; each track of `tracks` is a variable of its name.
    ModifierFormula(FormulaInputs& inputs, double& base, const ScriptTempo& tempo, TrackSet* tracks = nullptr);
    ~ModifierFormula();
    ModifierFormula(const ModifierFormula&) = delete;
    ModifierFormula& operator=(const ModifierFormula&) = delete;

    // False, with `problem` set, when the text does not parse, gives more than one value or
    // assigns to a variable; the formula then has no value to give.
    bool compile(const std::string& text, FormulaProblem& problem);
    // The value with the inputs as they are now. Only after a successful compile.
    double value() const;
    // The bands the compiled text reads, lowest first.
    std::vector<int> bandsRead() const;

private:
    friend const std::vector<std::string>& formulaBuiltInNames();
    std::unique_ptr<mu::Parser> parser;
    FormulaInputs& inputs;
    bool tempoGiven;
};

// Every name a formula knows without tracks: variables (also `beat` and `bar`), constants
// and functions. A track may not take one.
const std::vector<std::string>& formulaBuiltInNames();
// A track's name must be a name the formulas read as one: a letter or '_' first, then
// letters, digits and '_'.
bool isFormulaName(const std::string& name);
