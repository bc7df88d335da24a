/*
 * Turns one control line into a ControlRequest by splitting it into whitespace-separated words
 * with an istringstream. The first word is looked up in a table of command shapes, which gives the
 * request's kind and the argument text that usage messages show. The arguments are then read
 * according to the kind: song times through songTimeProblem, frame counts through strtol, and key
 * values through strtod. Missing arguments, and extra words where a command takes a fixed number,
 * become a usage problem. Every failure leaves a sentence in `problem` and makes the call return
 * false. The request is reset only once the command is known.
 */
#include "ControlRequest.h"

#include "KeyTrack.h"
#include "SongTimeText.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// One row of the command table: the word typed, the kind it yields, and the argument text usage()
// shows. An empty argument text also marks a command that takes nothing, which parseControlLine
// enforces.
struct CommandShape {
    const char* name;
    ControlRequest::Kind kind;
    const char* arguments;  // as the usage message shows them; "" for none
};

const CommandShape commandShapes[] = {
    {"seek", ControlRequest::Seek, "SECONDS"},
    {"pause", ControlRequest::Pause, ""},
    {"play", ControlRequest::Play, ""},
    {"step", ControlRequest::Step, "FRAMES"},
    {"select", ControlRequest::Select, "EFFECT_ID"},
    {"set", ControlRequest::Set, "EFFECT_ID PARAM VALUE"},
    {"key", ControlRequest::Key, "TRACK SECONDS VALUE [INTERPOLATION]"},
    {"unkey", ControlRequest::Unkey, "TRACK SECONDS"},
    {"undo", ControlRequest::Undo, ""},
    {"redo", ControlRequest::Redo, ""},
    {"screenshot", ControlRequest::Screenshot, "FILE.png"},
    {"quit", ControlRequest::Quit, ""},
};

// For step this gives: write "step FRAMES"; for pause the space is left out, giving: write
// "pause".
std::string usage(const CommandShape& shape) {
    return std::string("write \"") + shape.name + (*shape.arguments ? " " : "") + shape.arguments + "\"";
}

bool readFrames(const std::string& text, int& frames) {
    // strtol sets errno only on overflow, so errno is cleared first for the range check to mean
    // anything.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Only a whole base-10 number with nothing after it passes, within half of int's range. "12"
    // and "-3" pass; "", "1.5", "12x" and anything strtol reports as overflowing fail.
    if (text.empty() || *end != '\0' || errno != 0 || value < INT_MIN / 2 || value > INT_MAX / 2) return false;
    frames = static_cast<int>(value);
    return true;
}

// The stream holds a single line, so getline takes all that is left. Leading spaces and tabs are
// dropped and trailing ones kept; when nothing is left the result is empty.
std::string restOfLine(std::istringstream& words) {
    std::string rest;
    std::getline(words, rest);
    const size_t first = rest.find_first_not_of(" \t");
    return first == std::string::npos ? "" : rest.substr(first);
}

// The text must be read whole and be finite: "0.5" and "-2e3" pass; "", "1x", "inf" and "nan"
// fail.
bool isFiniteNumber(const std::string& text) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(number);
}

// "key TRACK SECONDS VALUE [INTERPOLATION]" and "unkey TRACK SECONDS", after the track.
std::string keyProblem(const CommandShape& shape, std::istringstream& words, ControlRequest& request) {
    std::string seconds;
    words >> seconds;
    if (seconds.empty()) return usage(shape);
    // songTimeProblem's sentence is returned as it stands, and atof runs only once that has
    // accepted the text.
    const std::string notATime = songTimeProblem(seconds);
    if (!notATime.empty()) return notATime;
    request.seconds = std::atof(seconds.c_str());
    if (shape.kind == ControlRequest::Key) {
        // Both words are read at once. When no interpolation is written, the failed extraction
        // leaves it empty, as the reset request had it, which means the key's own or the default.
        words >> request.keyValue >> request.interpolation;
        if (request.keyValue.empty()) return usage(shape);
        if (!isFiniteNumber(request.keyValue)) return "a key's value is a number, not \"" + request.keyValue + "\"";
        Interpolation kind;
        // The list of known keywords in the message is built from interpolationKinds(), so it
        // follows that table.
        if (!request.interpolation.empty() && !readInterpolation(request.interpolation, kind)) {
            std::string known;
            for (const InterpolationDecl& decl : interpolationKinds()) {
                known += (known.empty() ? "" : ", ") + std::string(decl.keyword);
            }
            return "unknown interpolation \"" + request.interpolation + "\" (" + known + ")";
        }
    }
    // Any word after the last argument makes the line a usage error, e.g. "unkey glow 12 3".
    if (!restOfLine(words).empty()) return usage(shape);
    return "";
}

}  // namespace

bool parseControlLine(const std::string& line, ControlRequest& request, std::string& problem) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    const CommandShape* shape = nullptr;
    for (const CommandShape& candidate : commandShapes) {
        if (name == candidate.name) shape = &candidate;
    }
    if (!shape) {
        // This list of commands is written out by hand, apart from commandShapes.
        problem = "unknown command \"" + name +
                  "\" (seek, pause, play, step, select, set, key, unkey, undo, redo, screenshot, quit)";
        return false;
    }
    // The reset comes only after the name matched, so an unknown command leaves the caller's
    // request untouched.
    request = ControlRequest();
    request.kind = shape->kind;
    std::string first;
    words >> first;
    switch (shape->kind) {
    case ControlRequest::Seek:
        // The time is stored whatever the check found; a problem makes the call return false.
        problem = first.empty() ? usage(*shape) : songTimeProblem(first);
        request.seconds = std::atof(first.c_str());
        break;
    case ControlRequest::Step:
        if (!readFrames(first, request.frames)) problem = usage(*shape) + " with a whole number of frames";
        break;
    // An empty effect name is caught below by needsMore, not here.
    case ControlRequest::Select: request.effect = first; break;
    case ControlRequest::Key:
    case ControlRequest::Unkey:
        request.track = first;
        problem = first.empty() ? usage(*shape) : keyProblem(*shape, words, request);
        break;
    case ControlRequest::Set:
        request.effect = first;
        words >> request.param;
        // set keeps the rest of the line, so a value may hold spaces: "set smear title a b" gives
        // the value "a b".
        request.value = restOfLine(words);
        break;
    case ControlRequest::Screenshot: {
        const std::string rest = restOfLine(words);
        // The first word and the rest are joined by one space, so "screenshot my   shot.png" gives
        // "my shot.png".
        request.file = rest.empty() ? first : first + " " + rest;
        break;
    }
    default: break;
    }
    const bool needsMore = (shape->kind == ControlRequest::Select && request.effect.empty()) ||
                           (shape->kind == ControlRequest::Set && request.value.empty()) ||
                           (shape->kind == ControlRequest::Screenshot && first.empty());
    // These checks run only when no problem was found while reading the arguments.
    if (problem.empty() && needsMore) problem = usage(*shape);
    const bool takesNothing = *shape->arguments == '\0';
    // Commands that take nothing refuse any further word: "pause now" gives: write "pause" without
    // arguments.
    if (problem.empty() && takesNothing && !first.empty()) problem = usage(*shape) + " without arguments";
    return problem.empty();
}
