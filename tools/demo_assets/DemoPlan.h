// The sample demo's musical grid and the few numbers that demo/script.xml repeats.
// The script places its sections on these bars; change both together.
#pragma once

namespace plan {

constexpr int sampleRate = 44100;
constexpr double beatsPerMinute = 120.0;
constexpr double secondsPerBeat = 60.0 / beatsPerMinute;  // 0.5 s
constexpr double secondsPerBar = 4 * secondsPerBeat;      // 2 s
constexpr int stepsPerBar = 16;                           // sixteenth notes

// Sections, in bars: intro 0-7 (0-16 s), build 8-15 (16-32 s), drop 16-23 (32-48 s),
// psycho 24-27 (48-56 s), outro 28-35 (56-72 s), then a two-second release tail.
constexpr int buildBar = 8;
constexpr int dropBar = 16;
constexpr int psychoBar = 24;
constexpr int outroBar = 28;
constexpr int endBar = 36;
constexpr double songSeconds = endBar * secondsPerBar + 2.0;  // 74 s

// The credits tube scrolls "obj_credits" by speed_x cells per second of song time,
// so the text must sit where the scroll window is when the scene starts.
constexpr double creditsStartSeconds = 16.0;  // script: scenetubebeginning start
constexpr int creditsSpeed = 16;              // script: scenetubebeginning speed_x
constexpr int creditsWindow = 48;             // script: obj_credits draw_max_x

}  // namespace plan
