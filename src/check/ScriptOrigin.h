#pragma once
#include <string>

// Which file the check names for the script. The player reads DEMO/data/script.xml; a demo
// whose data the sample's asset tool makes (build/make_demo_assets DEMO) keeps the script
// its maker edits as DEMO/script.xml and gets data/script.xml as a byte-for-byte copy.
struct ScriptOrigin {
    // The script the player reads, to open.
    std::string playedPath;
    // The file messages name: the edited script when the copy holds the same bytes (so
    // every line and column is the same), otherwise the one the player reads.
    std::string shownPath;
    // Said before the diagnostics when messages name the edited script; otherwise empty.
    std::string copyRemark;
    // A note about the whole file when the two differ; otherwise empty.
    std::string staleNote;
    // How to make the played script from the edited one when it is missing, or copy it
    // again when the two differ; otherwise empty.
    std::string makeHint;
};

// The origin of the script of the demo in `demoDir` (empty for the working directory),
// with paths named as the check names them.
ScriptOrigin findScriptOrigin(const std::string& demoDir);
