#pragma once
#include <string>

// One line on standard output about something in the script the player plays otherwise than
// written (an unknown format, a modifier that does not parse), prefixed "script: ". The log
// keeps its fixed lines; these are for the person running the demo. The script's text in them is
// shown escaped, so that it cannot drive the terminal.
void reportScriptMessage(const std::string& text);
