#pragma once
#include <string>

// A linked GL program of the frame quad's vertex shader and one fragment shader text. A
// build that fails leaves the program that built before (if any) in place.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles both stages and links them; `log` gets what the driver said (also on
    // success, for warnings). False when either stage or the link failed.
    bool build(const std::string& fragmentText, std::string& log);
    // Frees the program; needs the context that made it.
    void release();
    // Forgets the program without a GL call: its context is gone and took it along.
    void forget() { program = 0; }

    bool ready() const { return program != 0; }
    unsigned id() const { return program; }
    // -1 when the program has no active uniform of that name.
    int location(const char* name) const;

private:
    unsigned program = 0;
};
