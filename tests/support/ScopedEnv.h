/*
 * Records a variable's earlier value, or that it had none, before setenv overwrites it. The
 * destructor restores exactly that state: the old text, or no variable at all.
 */
#pragma once

#include <cstdlib>
#include <string>

// Sets an environment variable for the lifetime of the object, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name(name) {
        const char* previous = std::getenv(name);
        hadValue = previous != nullptr;
        if (hadValue) {
            // Copied, because the pointer from getenv may change once setenv runs.
            oldValue = previous;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (hadValue) {
            setenv(name, oldValue.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object.
    const char* name;
    bool hadValue = false;
    std::string oldValue;
};
