#pragma once
#include <initializer_list>
#include <string>
#include <vector>

// Pieces of the trace log that every run of the demo writes, for tests that compare a
// whole log.txt line by line.

inline std::vector<std::string> constructionLines() {
    return {"Demo object created", "Initializing Render", "... render initialized", "Initializing Sound",
            "... sound initialized"};
}

inline std::vector<std::string> shutdownLines(unsigned indent) {
    std::vector<std::string> lines = {"Ending demo",     "Ending render",     "Ending sound",
                                      "Freeing effects", "Freeing resources", "Demo ended."};
    for (std::string& line : lines) line.insert(0, indent, ' ');
    return lines;
}

inline std::vector<std::string> indented(unsigned indent, const std::vector<std::string>& lines) {
    std::vector<std::string> result;
    for (const std::string& line : lines) result.push_back(std::string(indent, ' ') + line);
    return result;
}

inline std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> result;
    for (const std::vector<std::string>& part : parts) result.insert(result.end(), part.begin(), part.end());
    return result;
}
