#pragma once

// For drawing of the development mode's own beside a demo's frame (the panels): every
// piece of fixed-function OpenGL state is saved when the scope opens and given back when it
// closes (server and client attributes, the projection, model-view and texture matrices),
// so the next frame's effects find the state the demo left.
class GLStateScope {
public:
    GLStateScope();
    ~GLStateScope();
    GLStateScope(const GLStateScope&) = delete;
    GLStateScope& operator=(const GLStateScope&) = delete;
};
