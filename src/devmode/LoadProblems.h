#pragma once
#include <functional>
#include <string>
#include <vector>

// A problem found in a script before it is loaded, as a compiler prints it:
// "data/script.xml:12:5: error: malformed attribute (write name=\"value\")".
struct ReloadProblem {
    // An error keeps the script from loading; anything else is only shown.
    bool error = true;
    std::string text;
};

// Finds what is wrong with the script at `scriptPath` (relative to the demo folder, the
// working directory) without loading it, so that a demo on screen is unloaded only for a
// script that will load.
using ScriptChecker = std::function<std::vector<ReloadProblem>(const std::string& scriptPath)>;

// The loader's own refusals, each with its message and the script position it concerns:
// a file that cannot be read or is no well-formed XML (with the parser's position), a
// missing <script>, <config>, <resources> or <timeline> element, and a song that is not
// named or cannot be opened. A fuller check of the script, where one is built in, takes
// this one's place as the development mode's ScriptChecker.
std::vector<ReloadProblem> loaderProblems(const std::string& scriptPath);
