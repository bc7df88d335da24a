#pragma once
#include "ParamTable.h"

#include <string>
#include <vector>

// What a configuration parameter sets.
enum class ConfigSetting {
    Name,
    FullScreen,
    RenderToTextureX,
    RenderToTextureY,
    ScreenWidth,
    ScreenHeight,
    Song,
    TimeStart,
    Format,
    BeatsPerMinute,
};

// A configuration name the player reads (compared lower-cased), what it sets and how it
// reads its value.
struct ConfigKey {
    const char* name;
    ConfigSetting setting;
    ParamKind kind;
};

// Every configuration name the player knows.
const std::vector<ConfigKey>& configKeys();

// The key of a lower-cased name, or null when the player ignores that name.
const ConfigKey* findConfigKey(const std::string& name);
