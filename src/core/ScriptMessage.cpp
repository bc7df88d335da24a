/*
 * Prints one prefixed, escaped line about the script to standard output.
 */
#include "ScriptMessage.h"

#include "ShownText.h"

#include <iostream>

void reportScriptMessage(const std::string& text) {
    std::cout << "script: " << shownText(text) << std::endl;
}
