#pragma once
#include <string>

// One line of the control channel, read: what an editor or a test asks of the
// development mode without a click.
struct ControlRequest {
    enum Kind { Seek, Pause, Play, Step, Select, Set, Key, Unkey, Undo, Redo, Screenshot, Quit };
    Kind kind = Quit;
    double seconds = 0;         // seek, key, unkey
    int frames = 0;             // step, back when negative
    std::string effect;         // select, set: an effect's name ("smear", "smear#2")
    std::string param;          // set
    std::string value;          // set: the rest of the line, spaces kept
    std::string file;           // screenshot
    std::string track;          // key, unkey
    std::string keyValue;       // key: a number as written
    std::string interpolation;  // key: "" for the key's own (or the default)
};

// Reads one line ("seek 12.5", "set smear times 32", "key glow 12 0.5 smooth", "screenshot shot.png"). False, with
// `problem` saying what is wrong, for an unknown command or missing or bad arguments.
bool parseControlLine(const std::string& line, ControlRequest& request, std::string& problem);
