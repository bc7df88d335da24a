#include "DevKeys.h"

namespace {

DevAction keyAction(int key, int modifiers) {
    const double step = (modifiers & CWindow::modifierShift) ? 10 : 1;
    if (key == CWindow::keySpace) return {DevCommand::TogglePause};
    if (key == CWindow::keyLeft) return {DevCommand::Seek, -step};
    if (key == CWindow::keyRight) return {DevCommand::Seek, step};
    if (key == CWindow::keyHome) return {DevCommand::SeekToStart};
    if (key == CWindow::keyF1) return {DevCommand::ToggleOverlay};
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
    default: return {};
    }
}

}  // namespace

DevAction actionFor(const CWindow::InputEvent& event) {
    return event.kind == CWindow::InputEvent::Key ? keyAction(event.code, event.modifiers)
                                                  : characterAction(event.code);
}
