#pragma once

// Error codes of the sound layer. The numbers are fixed: the player prints their texts.
enum SoundError {
    SOUND_OK = 0,
    SOUND_ALREADY_STARTED = 1,
    SOUND_NOT_STARTED = 2,
    SOUND_FILE_NOT_FOUND = 9,
    SOUND_UNKNOWN_FORMAT = 10,
    SOUND_FILE_LOAD = 11,
    SOUND_NO_MEMORY = 12,
    SOUND_INVALID_PARAM = 14
};

// The text printed for an error code; "Unknown error" for a code outside the table.
const char* soundErrorText(int code);
