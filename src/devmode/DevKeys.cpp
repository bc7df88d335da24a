/*
 * Turns one window input event into a development-mode action. Key events go to keyAction, which
 * reads named keys and Ctrl chords and lets Shift widen the step; typed characters go to
 * characterAction, which maps marks and letters of either case. Anything unmapped gives the
 * default action: DevCommand::None with a zero amount.
 */
#include "DevKeys.h"

#include "ScriptFormat.h"

#include <GLFW/glfw3.h>

namespace {

DevAction keyAction(int key, int modifiers) {
    const bool shift = modifiers & CWindow::modifierShift;
    // A held Ctrl types no character: these are read by key.
    if (modifiers & GLFW_MOD_CONTROL) {
        // Ctrl+Shift with an arrow steps a whole bar of beatsPerBar beats, and Ctrl alone steps
        // one beat; each direction below applies its own sign.
        const double beats = shift ? beatsPerBar : 1;
        if (key == CWindow::keyLeft) return {DevCommand::StepBeats, -beats};
        if (key == CWindow::keyRight) return {DevCommand::StepBeats, beats};
        if (key == GLFW_KEY_Z) return {shift ? DevCommand::Redo : DevCommand::Undo};
        return {};
    }
    // A plain arrow seeks one second, or ten with Shift. Ctrl chords return above, so Ctrl+Shift
    // never gets here.
    const double step = shift ? 10 : 1;
    if (key == CWindow::keySpace) return {DevCommand::TogglePause};
    if (key == CWindow::keyLeft) return {DevCommand::Seek, -step};
    if (key == CWindow::keyRight) return {DevCommand::Seek, step};
    if (key == CWindow::keyHome) return {DevCommand::SeekToStart};
    if (key == CWindow::keyF1) return {DevCommand::TogglePanels};
    if (key == GLFW_KEY_DELETE) return {DevCommand::DeleteKey};
    return {};
}

DevAction characterAction(int character) {
    switch (character) {
    case '[': return {DevCommand::MarkLoopIn};
    case ']': return {DevCommand::MarkLoopOut};
    case 'l':
    case 'L': return {DevCommand::ToggleLoop};
    case 'r':
    case 'R': return {DevCommand::Reload};
    case 'k':
    case 'K': return {DevCommand::SetKey};
    case ',': return {DevCommand::StepFrames, -1};
    case '.': return {DevCommand::StepFrames, 1};
    default: return {};
    }
}

}  // namespace

DevAction actionFor(const CWindow::InputEvent& event) {
    return event.kind == CWindow::InputEvent::Key ? keyAction(event.code, event.modifiers)
                                                  : characterAction(event.code);
}
