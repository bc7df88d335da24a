#include "LoadProblems.h"

#include "CDemo.h"
#include "RegularFile.h"
#include "ScriptFile.h"
#include "XmlHelpers.h"

#include <tinyxml.h>
#include <unistd.h>

namespace {

std::string at(const std::string& path, const TiXmlNode* node) {
    return path + ":" + std::to_string(node->Row()) + ":" + std::to_string(node->Column()) + ": error: ";
}

// The song as the loader opens it: the last "song" parameter of <config> (names compared
// in lower case), as a regular file.
void findSongProblem(const std::string& path, const TiXmlElement* config, std::vector<ReloadProblem>& problems) {
    const TiXmlElement* songParam = nullptr;
    for (const TiXmlElement* param = config->FirstChildElement(); param; param = param->NextSiblingElement()) {
        if (CDemo::strtolower(XmlGetAttribute(param, "name")) == "song") songParam = param;
    }
    if (!songParam) {
        problems.push_back({true, at(path, config) + "Music was not loaded: <config> names no song"});
        return;
    }
    const std::string song = XmlGetAttribute(songParam, "value");
    FileRead status = FileRead::Read;
    const int descriptor = openRegularFile(song, status);
    if (descriptor < 0) {
        problems.push_back(
            {true, at(path, songParam) + "Music was not loaded: the song " + song + " " + fileReadReason(status)});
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
        problems.push_back({true, where + "<script> node NOT found!"});
        return problems;
    }
    const TiXmlElement* config = script->FirstChildElement("config");
    if (!config) {
        problems.push_back({true, at(scriptPath, script) + "<config> node NOT found!"});
    } else {
        findSongProblem(scriptPath, config, problems);
    }
    for (const char* section : {"resources", "timeline"}) {
        if (!script->FirstChildElement(section)) {
            problems.push_back({true, at(scriptPath, script) + "<" + section + "> node NOT found!"});
        }
    }
    return problems;
}
