/*
 * Collects the diagnostics of one script and prints them the way compilers do, so that editors can
 * jump to each line. Callers first add errors, warnings and notes to the `found` vector, attaching
 * a note to the one just added if needed. The report is then printed in order of file, line and
 * column, optionally in colour, followed by a summary line. `notesHidden` only filters what is
 * printed: the counts, the summary and the exit status still see every diagnostic. Every text that
 * came from the script is passed through shownText before it reaches the stream.
 */
#include "Diagnostics.h"

#include "ShownText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <tuple>
#include <utility>

#include <unistd.h>

namespace {

const char* const colourReset = "\033[0m";
const char* const colourBold = "\033[1m";

const char* severityName(Severity severity) {
    switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "note";
    }
    // The switch names every enumerator, so this line is reached only for a value outside them,
    // such as one made by a cast. That value reads as an error.
    return "error";
}

// The colours compilers use: red errors, magenta warnings, cyan notes.
const char* severityColour(Severity severity) {
    switch (severity) {
    case Severity::Error: return "\033[1;31m";
    case Severity::Warning: return "\033[1;35m";
    case Severity::Note: return "\033[1;36m";
    }
    return colourBold;
}

std::string counted(int number, const char* noun) {
    // Only exactly one is singular: counted(1, "error") gives "1 error", while counted(0, "note")
    // gives "0 notes".
    return std::to_string(number) + " " + noun + (number == 1 ? "" : "s");
}

}  // namespace

DiagnosticReport::DiagnosticReport(std::string fileName) : fileName(std::move(fileName)) {}

void DiagnosticReport::error(SourcePosition where, std::string text, std::string hint) {
    add(Severity::Error, where, std::move(text), std::move(hint));
}

void DiagnosticReport::warning(SourcePosition where, std::string text, std::string hint) {
    add(Severity::Warning, where, std::move(text), std::move(hint));
}

void DiagnosticReport::note(SourcePosition where, std::string text, std::string hint) {
    add(Severity::Note, where, std::move(text), std::move(hint));
}

void DiagnosticReport::inFile(Severity severity, std::string file, SourcePosition where, std::string text) {
    // Fields follow Diagnostic's order: severity, where, text, hint, note, file. A diagnostic in
    // another file gets no hint.
    found.push_back({severity, where, std::move(text), "", "", std::move(file)});
}

void DiagnosticReport::add(Severity severity, SourcePosition where, std::string text, std::string hint) {
    // The empty file marks the script itself, so location falls back to fileName for it.
    found.push_back({severity, where, std::move(text), std::move(hint), "", ""});
}

void DiagnosticReport::addNoteToLast(std::string note) {
    // On an empty report the note is dropped. A second call replaces the last diagnostic's note
    // rather than adding another.
    if (!found.empty()) found.back().note = std::move(note);
}

int DiagnosticReport::count(Severity severity) const {
    return static_cast<int>(std::count_if(found.begin(), found.end(),
                                          [severity](const Diagnostic& each) { return each.severity == severity; }));
}

std::vector<const Diagnostic*> DiagnosticReport::inFileOrder() const {
    std::vector<const Diagnostic*> ordered;
    for (const Diagnostic& each : found) {
        // Hidden notes are left out only here, so count(Severity::Note) and summary still include
        // them.
        if (!(notesHidden && each.severity == Severity::Note)) ordered.push_back(&each);
    }
    // The script's own first, then each other file's, each in the order of its lines.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Diagnostic* a, const Diagnostic* b) {
        return std::tie(a->file, a->where.line, a->where.column) < std::tie(b->file, b->where.line, b->where.column);
    });
    return ordered;
}

// The script's text is shown escaped: an attribute holding terminal controls must not
// move the cursor, erase the lines above or set the window's title.
std::string DiagnosticReport::location(const Diagnostic& each) const {
    std::string location = shownText(each.file.empty() ? fileName : each.file);
    // A line of 0 means the file as a whole, so only the name is shown.
    if (each.where.line > 0) {
        location += ":" + std::to_string(each.where.line);
        // A compiler may give a line without a column.
        if (each.where.column > 0) location += ":" + std::to_string(each.where.column);
    }
    return location;
}

std::string DiagnosticReport::plainLine(const Diagnostic& each) const {
    return location(each) + ": " + severityName(each.severity) + ": " + shownText(each.text);
}

void DiagnosticReport::print(std::ostream& out, bool colour) const {
    for (const Diagnostic* each : inFileOrder()) {
        if (colour) {
            // Matches plainLine's layout. Only the location with its colon is bold and only the
            // severity word is coloured, and each is reset before the message text.
            out << colourBold << location(*each) << ":" << colourReset << " " << severityColour(each->severity)
                << severityName(each->severity) << ":" << colourReset << " " << shownText(each->text) << "\n";
        } else {
            out << plainLine(*each) << "\n";
        }
        // The note is printed before the hint, as addNoteToLast promises.
        if (!each->note.empty()) out << "  note: " << shownText(each->note) << "\n";
        if (!each->hint.empty()) out << "  hint: " << shownText(each->hint) << "\n";
    }
    // summary embeds fileName unescaped, so the whole line is escaped here.
    out << shownText(summary()) << "\n";
}

std::string DiagnosticReport::summary() const {
    // With 1 error, 2 warnings and 3 hidden notes this gives "checked x: 1 error, 2 warnings, 3
    // notes (hidden)". The suffix is dropped when there are no notes to hide.
    return "checked " + fileName + ": " + counted(count(Severity::Error), "error") + ", " +
           counted(count(Severity::Warning), "warning") + ", " + counted(count(Severity::Note), "note") +
           (notesHidden && count(Severity::Note) > 0 ? " (hidden)" : "");
}

int DiagnosticReport::exitStatus(bool strict) const {
    // Errors always fail. Warnings fail only when strict. Notes never affect the status.
    if (count(Severity::Error) > 0) return 1;
    if (strict && count(Severity::Warning) > 0) return 1;
    return 0;
}

bool standardOutputShowsColour() {
    const char* noColour = std::getenv("NO_COLOR");
    // A NO_COLOR that is set but empty does not turn colour off.
    if (noColour && *noColour) return false;
    const char* terminal = std::getenv("TERM");
    if (terminal && std::strcmp(terminal, "dumb") == 0) return false;
    return isatty(STDOUT_FILENO) == 1;
}

std::string shownNumber(double number) {
    char text[64];
    // With %g and no precision, printf uses six significant digits and drops trailing zeros. So
    // 12.0 gives "12", and 1234567 gives "1.23457e+06", which fits easily in 64 bytes.
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}
