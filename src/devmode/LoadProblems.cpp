#include "LoadProblems.h"

#include "RegularFile.h"
#include "ScriptFile.h"
#include "ScriptSections.h"
#include "XmlHelpers.h"

#include <tinyxml.h>
#include <unistd.h>

namespace {

std::string at(const std::string& path, const TiXmlNode* node) {
    return path + ":" + std::to_string(node->Row()) + ":" + std::to_string(node->Column()) + ": error: ";
}

// The song the loader keeps, as a regular file.
void findSongProblem(const std::string& path, const TiXmlElement* config, std::vector<ReloadProblem>& problems) {
    const TiXmlElement* song = songParam(*config);
    if (!song) {
        problems.push_back({true, at(path, config) + "Music was not loaded: <config> names no song"});
        return;
    }
    const std::string songPath = XmlGetAttribute(song, "value");
    FileRead status = FileRead::Read;
    const int descriptor = openRegularFile(songPath, status);
    if (descriptor < 0) {
        problems.push_back(
            {true, at(path, song) + "Music was not loaded: the song " + songPath + " " + fileReadReason(status)});
        return;
    }
    ::close(descriptor);
}

}  // namespace

std::vector<ReloadProblem> loaderProblems(const std::string& scriptPath) {
    std::vector<ReloadProblem> problems;
    TiXmlDocument document;
    std::string problem;
    if (!parseScriptFile(scriptPath, document, problem)) {
        problems.push_back({true, problem});
        return problems;
    }
    const TiXmlElement* script = document.FirstChildElement("script");
    if (!script) {
        const TiXmlNode* first = document.FirstChildElement() ? document.FirstChildElement() : document.FirstChild();
        const std::string where = first ? at(scriptPath, first) : scriptPath + ": error: ";
        problems.push_back({true, where + sectionNotFound("script")});
        return problems;
    }
    const TiXmlElement* config = script->FirstChildElement("config");
    if (!config) {
        problems.push_back({true, at(scriptPath, script) + sectionNotFound("config")});
    } else {
        findSongProblem(scriptPath, config, problems);
    }
    for (const char* section : {"resources", "timeline"}) {
        if (!script->FirstChildElement(section)) {
            problems.push_back({true, at(scriptPath, script) + sectionNotFound(section)});
        }
    }
    return problems;
}
