#pragma once
#include "CWindow.h"

// What a key asks of the development mode. Escape is not here: it ends the session as it
// ends the player, through the window's key state.
enum class DevCommand {
    None,
    TogglePause,   // Space
    Seek,          // Left and Right by a second, with Shift by ten
    SeekToStart,   // Home
    MarkLoopIn,    // [
    MarkLoopOut,   // ]
    ToggleLoop,    // L
    Reload,        // R
    TogglePanels,  // F1
    StepFrames,    // , and . by a frame
    StepBeats,     // Ctrl+Left and Ctrl+Right by a beat, with Shift by a bar
    Undo,          // Ctrl+Z
    Redo,          // Ctrl+Shift+Z
    SetKey,        // K: a key at the playhead on the selected parameter's track
    DeleteKey,     // Delete: the track's key under the mouse
};

struct DevAction {
    DevCommand command = DevCommand::None;
    // How far a Seek moves, in seconds, or a step in frames or beats; back when negative.
    double seconds = 0;
};

// The action of one key press or typed character. The marks and letters are read as
// typed characters, so that they work on any keyboard layout; the named keys by key.
DevAction actionFor(const CWindow::InputEvent& event);
