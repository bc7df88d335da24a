#include "ModifierFormula.h"

#include "KeyTrack.h"

#include <muParser.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// The parser's own name characters plus '#', for the band names m#fft0 .. m#fft9.
const char* const nameCharacters = "0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ#";

double clampBetween(double value, double low, double high) {
    return std::min(std::max(value, low), high);
}

// 0 up to `from`, 1 from `to` on, a straight line between; a step at `from` when both meet.
double linearStep(double from, double to, double value) {
    if (from == to) return value < from ? 0.0 : 1.0;
    return clampBetween((value - from) / (to - from), 0.0, 1.0);
}

// As linearStep, eased in and out (3x² − 2x³).
double smoothStep(double from, double to, double value) {
    const double x = linearStep(from, to, value);
    return x * x * (3.0 - 2.0 * x);
}

double stepAt(double edge, double value) {
    return value < edge ? 0.0 : 1.0;
}

double mixOf(double a, double b, double amount) {
    return a + (b - a) * amount;
}

double power(double base, double exponent) {
    return std::pow(base, exponent);
}

double floorOf(double value) {
    return std::floor(value);
}

double ceilOf(double value) {
    return std::ceil(value);
}

double fractionOf(double value) {
    return value - std::floor(value);
}

// Always between 0 and the divisor, also for negative values (-1 mod 4 is 3), so a
// wrap-around counter works on both sides of 0.
double wrapped(double value, double divisor) {
    return value - divisor * std::floor(value / divisor);
}

// Where the text assigns to a variable ("base = 2"), which would change the inputs for the
// frames that follow: the offset of the '=', or -1. ==, <=, >= and != compare.
int assignmentOffset(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') continue;
        const bool partOfComparison = (i + 1 < text.size() && text[i + 1] == '=') ||
                                      (i > 0 && std::string("=<>!").find(text[i - 1]) != std::string::npos);
        if (!partOfComparison) return static_cast<int>(i);
    }
    return -1;
}

// The parser's message without the position it counts its own way (the caller shows where,
// counted from the text's start), and without the final full stop.
std::string withoutPosition(std::string message) {
    for (const std::string marker : {" at expression position ", " at position "}) {
        const std::string::size_type at = message.find(marker);
        if (at == std::string::npos) continue;
        std::string::size_type end = at + marker.size();
        while (end < message.size() && std::isdigit(static_cast<unsigned char>(message[end]))) ++end;
        message.erase(at, end - at);
    }
    if (!message.empty() && message.back() == '.') message.pop_back();
    return message;
}

// hit(band, seconds): the envelope of the band's last onset with a fall of its own.
double hitWithFall(void* inputs, double band, double fall) {
    const double whole = std::floor(band);
    if (!(whole >= 0 && whole < spectrumBandCount) || whole != band) return 0.0;
    return hitEnvelope(static_cast<FormulaInputs*>(inputs)->music.sinceHit[static_cast<int>(whole)], fall);
}

std::string describe(const mu::Parser::exception_type& error, bool tempoGiven) {
    const std::string& token = error.GetToken();
    if (error.GetCode() != mu::ecUNASSIGNABLE_TOKEN) return withoutPosition(error.GetMsg());
    std::string message = "\"" + token + "\" is no variable or function a modifier knows";
    if (!tempoGiven && (token == "beat" || token == "bar")) {
        message += " (\"" + token + "\" needs a \"bpm\" in the config)";
    }
    return message;
}

}  // namespace

void FormulaInputs::setFrame(const float* fft, float t, float effectStart, const ScriptTempo& tempo) {
    for (int band = 0; band < spectrumBandCount; ++band) bands[band] = fft ? fft[band] : 0.0;
    songTime = t;
    localTime = static_cast<double>(t) - effectStart;
    beat = tempo.beatAt(t);
    bar = beat / beatsPerBar;
}

void FormulaInputs::setMusic(const MusicFrame* frame) {
    music = frame ? *frame : MusicFrame();
    for (int band = 0; band < spectrumBandCount; ++band) {
        norm[band] = music.norm[band];
        hit[band] = music.hit[band];
    }
}

const std::vector<std::string>& formulaExtraFunctions() {
    static const std::vector<std::string> names = {"clamp", "linstep", "smoothstep", "step",  "mix",
                                                   "pow",   "floor",   "ceil",       "fract", "mod"};
    return names;
}

ModifierFormula::ModifierFormula(FormulaInputs& inputs, double& base, const ScriptTempo& tempo, TrackSet* tracks)
    : parser(std::make_unique<mu::Parser>()), inputs(inputs), tempoGiven(tempo.given()) {
    mu::Parser& p = *parser;
    p.DefineNameChars(nameCharacters);
    for (int band = 0; band < spectrumBandCount; ++band) {
        p.DefineVar(bandVariableName(band), &inputs.bands[band]);
        p.DefineVar("band" + std::to_string(band), &inputs.bands[band]);
        p.DefineVar("norm" + std::to_string(band), &inputs.norm[band]);
        p.DefineVar("hit" + std::to_string(band), &inputs.hit[band]);
    }
    p.DefineVar(plainBandName, &inputs.bands[0]);
    p.DefineVar("norm", &inputs.norm[0]);
    p.DefineVar("t", &inputs.songTime);
    p.DefineVar("local", &inputs.localTime);
    p.DefineVar("base", &base);
    if (tempoGiven) {
        p.DefineVar("beat", &inputs.beat);
        p.DefineVar("bar", &inputs.bar);
    }
    p.DefineFun("clamp", clampBetween);
    p.DefineFun("linstep", linearStep);
    p.DefineFun("smoothstep", smoothStep);
    p.DefineFun("step", stepAt);
    p.DefineFun("mix", mixOf);
    p.DefineFun("pow", power);
    p.DefineFun("floor", floorOf);
    p.DefineFun("ceil", ceilOf);
    p.DefineFun("fract", fractionOf);
    p.DefineFun("mod", wrapped);
    // Not folded at compile time: its value moves with the song.
    p.DefineFunUserData("hit", hitWithFall, &inputs, false);
    if (tracks) {
        for (std::size_t index = 0; index < tracks->size(); ++index) {
            const TrackSet::Track& track = tracks->at(index);
            // Read only: the parser takes variables by non-const address.
            p.DefineVar(track.name, const_cast<double*>(&track.current));
        }
    }
}

ModifierFormula::~ModifierFormula() = default;

bool ModifierFormula::compile(const std::string& text, FormulaProblem& problem) {
    const int assignment = assignmentOffset(text);
    if (assignment >= 0) {
        problem = {"'=' assigns; compare with '==', and give the value itself", assignment, ""};
        return false;
    }
    try {
        parser->SetExpr(text);
        // The first evaluation parses the text into the byte code later frames run.
        parser->Eval();
        if (parser->GetNumResults() != 1) {
            problem = {"the modifier gives " + std::to_string(parser->GetNumResults()) +
                           " values separated by ','; it must give one",
                       -1, ""};
            return false;
        }
    } catch (const mu::Parser::exception_type& error) {
        // The parser may point one past the end of the text it was given.
        const int offset = std::min(error.GetPos(), static_cast<int>(text.size()));
        const bool unknown = error.GetCode() == mu::ecUNASSIGNABLE_TOKEN;
        problem = {describe(error, tempoGiven), offset, unknown ? error.GetToken() : ""};
        // A failed text leaves nothing to evaluate.
        parser->SetExpr("0");
        return false;
    }
    return true;
}

double ModifierFormula::value() const {
    return parser->Eval();
}

std::vector<int> ModifierFormula::bandsRead() const {
    std::vector<int> bands;
    for (const auto& used : parser->GetUsedVar()) {
        for (int band = 0; band < spectrumBandCount; ++band) {
            const double* read = used.second;
            if (read == &inputs.bands[band] || read == &inputs.norm[band] || read == &inputs.hit[band]) {
                bands.push_back(band);
            }
        }
    }
    std::sort(bands.begin(), bands.end());
    bands.erase(std::unique(bands.begin(), bands.end()), bands.end());
    return bands;
}

const std::vector<std::string>& formulaBuiltInNames() {
    static const std::vector<std::string> names = [] {
        FormulaInputs inputs;
        double base = 0;
        ScriptTempo tempo;
        tempo.beatsPerMinute = 120;
        ModifierFormula formula(inputs, base, tempo);
        std::vector<std::string> known;
        for (const auto& variable : formula.parser->GetVar()) known.push_back(variable.first);
        for (const auto& constant : formula.parser->GetConst()) known.push_back(constant.first);
        for (const auto& function : formula.parser->GetFunDef()) known.push_back(function.first);
        std::sort(known.begin(), known.end());
        return known;
    }();
    return names;
}

bool isFormulaName(const std::string& name) {
    // In ASCII whatever the locale, as the parser's name characters are.
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (name.empty() || !letter(name[0])) return false;
    for (char c : name) {
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    }
    return true;
}
