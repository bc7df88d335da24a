#pragma once
#include "SourcePosition.h"

#include <iosfwd>
#include <string>
#include <vector>

enum class Severity { Error, Warning, Note };

struct Diagnostic {
    Severity severity;
    SourcePosition where;
    std::string text;
    // One short line that helps mend it, or empty.
    std::string hint;
    // A line about a place elsewhere in the file ("<effect> opened at 152:5"), or empty.
    std::string note;
    // Another file of the demo the position is in (a shader); empty for the script.
    std::string file;
};

// What the check found in one script, printed the way compilers print, so that editors
// jump to each line:
//     data/script.xml:12:5: warning: "R" is not a parameter of colorplane: the player ignores it
//       hint: did you mean "r"?
class DiagnosticReport {
public:
    explicit DiagnosticReport(std::string fileName);

    void error(SourcePosition where, std::string text, std::string hint = "");
    void warning(SourcePosition where, std::string text, std::string hint = "");
    void note(SourcePosition where, std::string text, std::string hint = "");
    // Puts "  note: ..." under the diagnostic found last, above its hint.
    void addNoteToLast(std::string note);

    // Notes are still counted, but print shows none of them.
    void hideNotes() { notesHidden = true; }
    // A problem at a position in another file of the demo, named as the script names it.
    void inFile(Severity severity, std::string file, SourcePosition where, std::string text);

    int count(Severity severity) const;
    const std::vector<Diagnostic>& diagnostics() const { return found; }
    // Every diagnostic in the order of its position in the file (those about the file as a
    // whole first, equal positions in the order found), then the summary line. Colour
    // marks the severities for a person at a terminal.
    void print(std::ostream& out, bool colour) const;
    // The diagnostics print shows, in its order.
    std::vector<const Diagnostic*> inFileOrder() const;
    // A diagnostic's first line as print shows it without colour:
    // "data/script.xml:12:5: warning: ...".
    std::string plainLine(const Diagnostic& each) const;
    // "checked data/script.xml: 1 error, 2 warnings, 0 notes", the notes "(hidden)" when
    // there are some and they are hidden.
    std::string summary() const;
    // 0 when clean, 1 on errors; with `strict` warnings count as errors.
    int exitStatus(bool strict) const;

private:
    // "data/script.xml:12:5", or the file alone for the file as a whole.
    std::string location(const Diagnostic& each) const;
    void add(Severity severity, SourcePosition where, std::string text, std::string hint);

    std::string fileName;
    std::vector<Diagnostic> found;
    bool notesHidden = false;
};

// Whether standard output shows colour: a terminal, not a dumb one, and NO_COLOR unset or
// empty.
bool standardOutputShowsColour();

// A number as messages show it: six significant digits, so 12.0 shows as 12 and a float's
// 0.1 as 0.1.
std::string shownNumber(double number);
