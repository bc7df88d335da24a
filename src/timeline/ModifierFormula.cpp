#include "ModifierFormula.h"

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

const std::vector<std::string>& formulaExtraFunctions() {
    static const std::vector<std::string> names = {"clamp", "linstep", "smoothstep", "step", "mix",
                                                   "pow",   "floor",   "ceil",       "fract", "mod"};
    return names;
}

ModifierFormula::ModifierFormula(FormulaInputs& inputs, double& base, const ScriptTempo& tempo)
    : parser(std::make_unique<mu::Parser>()), inputs(inputs), tempoGiven(tempo.given()) {
    mu::Parser& p = *parser;
    p.DefineNameChars(nameCharacters);
    for (int band = 0; band < spectrumBandCount; ++band) {
        p.DefineVar(bandVariableName(band), &inputs.bands[band]);
        p.DefineVar("band" + std::to_string(band), &inputs.bands[band]);
    }
    p.DefineVar(plainBandName, &inputs.bands[0]);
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
}

ModifierFormula::~ModifierFormula() = default;

bool ModifierFormula::compile(const std::string& text, FormulaProblem& problem) {
    const int assignment = assignmentOffset(text);
    if (assignment >= 0) {
        problem = {"'=' assigns; compare with '==', and give the value itself", assignment};
        return false;
    }
    try {
        parser->SetExpr(text);
        // The first evaluation parses the text into the byte code later frames run.
        parser->Eval();
        if (parser->GetNumResults() != 1) {
            problem = {"the modifier gives " + std::to_string(parser->GetNumResults()) +
                           " values separated by ','; it must give one",
                       -1};
            return false;
        }
    } catch (const mu::Parser::exception_type& error) {
        // The parser may point one past the end of the text it was given.
        const int offset = std::min(error.GetPos(), static_cast<int>(text.size()));
        problem = {describe(error, tempoGiven), offset};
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
            if (used.second == &inputs.bands[band]) bands.push_back(band);
        }
    }
    std::sort(bands.begin(), bands.end());
    bands.erase(std::unique(bands.begin(), bands.end()), bands.end());
    return bands;
}
