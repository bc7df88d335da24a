/*
 * Checks a script for the loader's refusals without loading it. It parses the file, finds the
 * script element, and then checks the config, resources and timeline sections, reporting each
 * missing one as an error at the script element's position. The song check opens the named file as
 * a regular file, closes it at once, and reports only a failure to open. Every message starts in
 * the compiler form path:row:column: error:.
 */
#include "LoadProblems.h"

#include "RegularFile.h"
#include "ScriptFile.h"
#include "ScriptSections.h"

#include <tinyxml.h>
#include <unistd.h>

#include <optional>

namespace {

std::string at(const std::string& path, const TiXmlNode* node) {
    return path + ":" + std::to_string(node->Row()) + ":" + std::to_string(node->Column()) + ": error: ";
}

// The song the loader keeps, as a regular file.
void findSongProblem(const std::string& path, const TiXmlElement& config, std::vector<ReloadProblem>& problems) {
    const std::optional<ConfigParam> song = songParam(config);
    if (!song) {
        problems.push_back({true, at(path, &config) + "Music was not loaded: <config> names no song"});
        return;
    }
    FileRead status = FileRead::Read;
    // A negative descriptor means the open failed, with status saying why for fileReadReason.
    const int descriptor = openRegularFile(song->value, status);
    if (descriptor < 0) {
        problems.push_back({true, at(path, song->element) + "Music was not loaded: the song " + song->value + " " +
                                      fileReadReason(status)});
        return;
    }
    ::close(descriptor);
}

}  // namespace

std::vector<ReloadProblem> loaderProblems(const std::string& scriptPath) {
    std::vector<ReloadProblem> problems;
    TiXmlDocument document;
    std::string problem;
    // A file that does not parse gives only that one problem.
    if (!parseScriptFile(scriptPath, document, problem)) {
        problems.push_back({true, problem});
        return problems;
    }
    const TiXmlElement* script = scriptElement(document);
    if (!script) {
        // The position falls back from the first element to the first node, and to the path alone
        // in an empty document.
        const TiXmlNode* first = document.FirstChildElement() ? document.FirstChildElement() : document.FirstChild();
        const std::string where = first ? at(scriptPath, first) : scriptPath + ": error: ";
        problems.push_back({true, where + sectionNotFound("script")});
        return problems;
    }
    const ScriptSections sections = scriptSections(*script);
    if (!sections.config) {
        problems.push_back({true, at(scriptPath, script) + sectionNotFound("config")});
    } else {
        findSongProblem(scriptPath, *sections.config, problems);
    }
    // Resources and timeline are checked on their own, so every missing section is reported in one
    // pass.
    if (!sections.resources) problems.push_back({true, at(scriptPath, script) + sectionNotFound("resources")});
    if (!sections.timeline) problems.push_back({true, at(scriptPath, script) + sectionNotFound("timeline")});
    return problems;
}
