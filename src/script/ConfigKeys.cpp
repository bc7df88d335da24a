/*
 * Lists each configuration name the player reads with the setting it fills and how its value is
 * parsed, and finds an entry by name.
 */
#include "ConfigKeys.h"

const std::vector<ConfigKey>& configKeys() {
    // Built on the first call and kept for the program's life, so the returned reference and the
    // pointers findConfigKey hands out stay valid.
    static const std::vector<ConfigKey> keys = {
        {"name", ConfigSetting::Name, ParamKind::Text},
        {"fullscreen", ConfigSetting::FullScreen, ParamKind::Flag},
        {"rendertotexturex", ConfigSetting::RenderToTextureX, ParamKind::Whole},
        {"rendertotexturey", ConfigSetting::RenderToTextureY, ParamKind::Whole},
        {"screenwidth", ConfigSetting::ScreenWidth, ParamKind::Whole},
        {"screenheight", ConfigSetting::ScreenHeight, ParamKind::Whole},
        {"song", ConfigSetting::Song, ParamKind::File},
        {"time_start", ConfigSetting::TimeStart, ParamKind::Real},
        {"format", ConfigSetting::Format, ParamKind::Text},
        {"bpm", ConfigSetting::BeatsPerMinute, ParamKind::Real},
    };
    return keys;
}

const ConfigKey* findConfigKey(const std::string& name) {
    for (const ConfigKey& key : configKeys()) {
        // The comparison is exact, so the caller lower-cases the name first; an unknown name gives
        // null.
        if (name == key.name) return &key;
    }
    return nullptr;
}
