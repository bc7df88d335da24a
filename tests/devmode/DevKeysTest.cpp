/*
 * Checks that actionFor turns each window input event, a key code with modifier bits or a typed
 * character, into the DevCommand and signed amount the dev mode acts on. Each table row pairs one
 * event with the command and amount expected. Events that mean nothing give DevCommand::None with
 * 0. Among them are space typed as a character, so that space acts only once, and a letter
 * arriving as a key code rather than as a character.
 */
#include "DevKeys.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

TEST(DevKeys, EachKeyAsksForItsAction) {
    using Event = CWindow::InputEvent;
    struct Case {
        Event event;
        DevCommand command;
        // The signed amount the command carries: ±1 or ±10 for Seek, ±1 for StepFrames, and -1, 1
        // or 4 for StepBeats, where Shift with Ctrl gives 4. It is 0 for commands without an
        // amount.
        double seconds;
    };
    const Case cases[] = {
        {{Event::Key, CWindow::keySpace, 0}, DevCommand::TogglePause, 0},
        {{Event::Key, CWindow::keyLeft, 0}, DevCommand::Seek, -1},
        {{Event::Key, CWindow::keyRight, 0}, DevCommand::Seek, 1},
        {{Event::Key, CWindow::keyLeft, CWindow::modifierShift}, DevCommand::Seek, -10},
        {{Event::Key, CWindow::keyRight, CWindow::modifierShift}, DevCommand::Seek, 10},
        {{Event::Key, CWindow::keyHome, 0}, DevCommand::SeekToStart, 0},
        {{Event::Key, CWindow::keyF1, 0}, DevCommand::TogglePanels, 0},
        {{Event::Character, '[', 0}, DevCommand::MarkLoopIn, 0},
        {{Event::Character, ']', 0}, DevCommand::MarkLoopOut, 0},
        {{Event::Character, 'l', 0}, DevCommand::ToggleLoop, 0},
        {{Event::Character, 'L', 0}, DevCommand::ToggleLoop, 0},
        {{Event::Character, 'r', 0}, DevCommand::Reload, 0},
        {{Event::Character, 'R', 0}, DevCommand::Reload, 0},
        {{Event::Character, 'k', 0}, DevCommand::SetKey, 0},
        {{Event::Key, GLFW_KEY_DELETE, 0}, DevCommand::DeleteKey, 0},
        {{Event::Character, ',', 0}, DevCommand::StepFrames, -1},
        {{Event::Character, '.', 0}, DevCommand::StepFrames, 1},
        {{Event::Key, CWindow::keyLeft, GLFW_MOD_CONTROL}, DevCommand::StepBeats, -1},
        {{Event::Key, CWindow::keyRight, GLFW_MOD_CONTROL}, DevCommand::StepBeats, 1},
        {{Event::Key, CWindow::keyRight, GLFW_MOD_CONTROL | CWindow::modifierShift}, DevCommand::StepBeats, 4},
        {{Event::Key, 'Z', GLFW_MOD_CONTROL}, DevCommand::Undo, 0},
        {{Event::Key, 'Z', GLFW_MOD_CONTROL | CWindow::modifierShift}, DevCommand::Redo, 0},
        // Space also arrives as a typed character: it must not act twice.
        {{Event::Character, ' ', 0}, DevCommand::None, 0},
        {{Event::Character, 'x', 0}, DevCommand::None, 0},
        // A letter's key is read only as the character it types on the keyboard's layout.
        {{Event::Key, 'L', 0}, DevCommand::None, 0},
        {{Event::Key, CWindow::keyEscape, 0}, DevCommand::None, 0},
    };
    for (const Case& c : cases) {
        const DevAction action = actionFor(c.event);
        // The message names the event's kind and code, because the loop has no index to show which
        // row failed.
        EXPECT_EQ(action.command, c.command) << "kind " << c.event.kind << " code " << c.event.code;
        EXPECT_DOUBLE_EQ(action.seconds, c.seconds) << "kind " << c.event.kind << " code " << c.event.code;
    }
}

}  // namespace
