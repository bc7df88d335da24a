#pragma once
#include "CRender.h"
#include "CResource.h"
#include "DataFiles.h"
#include "Diagnostics.h"
#include "KeyTrack.h"
#include "ScriptFormat.h"
#include "ScriptSections.h"
#include "ScriptSource.h"

#include <memory>
#include <string>
#include <vector>

class TiXmlElement;

// A resource as the player creates it: its id and type keyword (both lower-cased, as the
// loader uses them) and an instance that received the script's parameters the way the
// loader hands them, before init.
struct CheckedResource {
    std::string id;
    std::string keyword;
    const TiXmlElement* element = nullptr;
    std::unique_ptr<CResource> instance;
    // The script gave it a "blending" parameter.
    bool choosesBlending = false;
    // A shader's: the names its file declares as `uniform float`, which take the parameters
    // its type does not know. Unknown (and nothing judged) while the file cannot be read.
    bool uniformsKnown = false;
    std::vector<std::string> floatUniforms;
};

// What the check has learned of the script so far, shared by the rules of its sections.
struct CheckContext {
    CheckContext(DiagnosticReport& report, const std::string& demoDir, const LoadedDemo* loaded = nullptr)
        : report(report), files(demoDir, loaded) {}

    // The resource an effect naming `id` plays: the first one created with it, or null.
    const CheckedResource* findResource(const std::string& id) const;
    std::vector<std::string> resourceIds() const;
    // The first declared blending mode of that name, or null.
    const BlendingMode* findBlending(const std::string& name) const;
    std::vector<std::string> blendingNames() const;

    DiagnosticReport& report;
    DataFiles files;
    // Holds the declared blending modes, so resources look their "blending" up as in the
    // player. It never opens a window.
    CRender render;
    // The declared modes as written, in script order.
    std::vector<BlendingMode> blendingModes;
    std::vector<CheckedResource> resources;
    // Ids of resources the player skips because their type is unknown.
    std::vector<std::string> skippedIds;
    std::string demoName;
    // 0 while no song has decoded.
    double songSeconds = 0;
    std::string songPath;
    // From the config's "format" and "bpm", as the player reads them.
    ScriptFormat scriptFormat = ScriptFormat::One;
    ScriptTempo tempo;
    // Format 2: the tracks as the player reads them, which modifiers may name.
    TrackSet tracks;
    // The script as parsed, for positions inside attribute values.
    std::vector<std::string> scriptLines;
};
