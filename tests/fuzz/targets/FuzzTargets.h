#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One fuzz target: reads a byte string the way the player reads some outside input, and
// returns 0. A fault shows as a crash, a sanitizer report, a hang or a leak.
using FuzzTarget = int (*)(const uint8_t* data, std::size_t size);

// The whole loading path of a script, then frames at song times the input chooses, on a
// hidden window's OpenGL context with the sound on the manual clock.
int fuzzScript(const uint8_t* data, std::size_t size);
// Picture decoding through to the power-of-two texture image and its mipmap chain.
int fuzzPictures(const uint8_t* data, std::size_t size);
// A height map and the terrain's grid arithmetic with sizes, offsets and a step from the input.
int fuzzHeightMap(const uint8_t* data, std::size_t size);
// Modifier texts read both ways, format 1's token and format 2's expression, on band values,
// times and a tempo from the input.
int fuzzModifier(const uint8_t* data, std::size_t size);
// A song file decoded, then positions, seeks and spectra at points the input chooses.
int fuzzSong(const uint8_t* data, std::size_t size);
// The script check over a demo whose script is the input, its report and timeline picture.
int fuzzCheck(const uint8_t* data, std::size_t size);
// A shader file through the check's compiler (glslang) and its message mapping.
int fuzzShader(const uint8_t* data, std::size_t size);

// The target of a name ("script", "pictures", ...), or null.
FuzzTarget fuzzTargetNamed(const std::string& name);
// Every target's name, in the order scripts/fuzz.sh runs them.
std::vector<std::string> fuzzTargetNames();
