#include "ScriptMessage.h"

#include <iostream>

void reportScriptMessage(const std::string& text) {
    std::cout << "script: " << text << std::endl;
}
