#pragma once

// Where something is in the script: line and column counted from 1, or 0 for the file as a
// whole.
struct SourcePosition {
    int line = 0;
    int column = 0;
};
