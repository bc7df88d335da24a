#pragma once
#include <functional>
#include <string>
#include <vector>

// A problem found in a script before it is loaded, as a compiler prints it:
// "data/script.xml:12:5: error: malformed attribute (write name=\"value\")".
struct ReloadProblem {
    // An error; one found before a load keeps the script from loading. Anything else is
    // only shown.
    bool error = true;
    std::string text;
    // One short line that helps mend it, or empty.
    std::string hint{};
};

// Finds what is wrong with the script at `scriptPath` (relative to the demo folder, the
// working directory) without loading it, so that a demo on screen is unloaded only for a
// script that will load.
using ScriptChecker = std::function<std::vector<ReloadProblem>(const std::string& scriptPath)>;

// The loader's own refusals, each with its message and the script position it concerns:
// a file that cannot be read or is no well-formed XML (with the parser's position), a
// missing <script>, <config>, <resources> or <timeline> element, and a song that is not
// named or cannot be opened.
std::vector<ReloadProblem> loaderProblems(const std::string& scriptPath);

// What the development mode holds of a demo it has just loaded, which a check of the
// script need not work out again.
struct HeldDemo {
    // The length of the song the script names, decoded by the load.
    double songSeconds = 0;
};

// Finds the errors and warnings in the script at `scriptPath` of a demo just loaded from it,
// for the problems list; the command line gives the check's rules.
using ScriptRules = std::function<std::vector<ReloadProblem>(const std::string& scriptPath, const HeldDemo& held)>;
