/*
 * Reads the config's format text; for any other text, `format` is left as it was.
 */
#include "ScriptFormat.h"

bool readScriptFormat(const std::string& value, ScriptFormat& format) {
    if (value == "1") {
        format = ScriptFormat::One;
    } else if (value == "2") {
        format = ScriptFormat::Two;
    } else {
        return false;
    }
    return true;
}
