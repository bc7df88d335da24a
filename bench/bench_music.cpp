// The soundtrack player's figures: how smoothly its clock moves while playing (polled
// at 60 Hz like a demo's frames), what one spectrum update costs, and how much memory a
// song takes per minute.
#include "CDeviceOutput.h"
#include "CMusic.h"
#include "CSilentOutput.h"
#include "CSoundStream.h"
#include "PlaybackClock.h"
#include "SongWriter.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Measures the soundtrack player in three ways. reportMemory loads a 10 s and a 10 min tone song
// and works out memory per minute from the difference. reportClocks decodes a 30 s song once, then
// polls a silent output and, when it opens, the audio device at 60 Hz, comparing each poll's
// change in position with the wall clock. BM_SpectrumUpdate times one manual-clock spectrum read.
// main prints the memory and clock reports before running the registered benchmark. RATE is the
// frame rate of every song and output here, and it converts frame counts to milliseconds.
static const int RATE = 44100;

// Takes the vector by value, so sorting leaves the caller's copy alone. The index is
// floor(fraction × size), clamped to the last element: with 100 values, 0.99 picks index 99 and so
// does 1.0. Empty input gives NaN, which printf shows as nan.
static double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return NAN;
    }
    std::sort(values.begin(), values.end());
    size_t index = std::min(values.size() - 1, size_t(fraction * double(values.size())));
    return values[index];
}

// |Δposition − Δwall clock| in ms between successive polls at 60 Hz for `seconds`.
static std::vector<double> clockErrors(const std::function<int64_t()>& position, double seconds) {
    std::vector<double> errors;
    const auto period = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    int64_t lastWall = monotonicNs();
    int64_t lastFrame = position();
    int polls = int(seconds * 60.0);
    for (int poll = 0; poll < polls; poll++) {
        // Moving a fixed deadline forward by one 16667 µs period, rather than sleeping a period,
        // keeps one late wake from pushing every later poll back.
        next += period;
        std::this_thread::sleep_until(next);
        int64_t wall = monotonicNs();
        int64_t frame = position();
        // Frames become ms by ×1000/RATE: 735 frames is 16.667 ms, exactly one period when the
        // clock is smooth.
        double positionMs = double(frame - lastFrame) * 1000.0 / RATE;
        double wallMs = double(wall - lastWall) / 1e6;
        errors.push_back(std::fabs(positionMs - wallMs));
        lastWall = wall;
        lastFrame = frame;
    }
    return errors;
}

static void printErrors(const char* what, const std::vector<double>& errors) {
    std::printf("  %-40s p50 %6.3f ms   p99 %6.3f ms\n", what, percentile(errors, 0.50), percentile(errors, 0.99));
}

// Waits until `position` has moved `frames` past `from`, for at most five seconds.
static bool waitForConsumption(const std::function<int64_t()>& position, int64_t from, int64_t frames) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Checks every 5 ms and gives up once the five-second deadline passes.
    while (position() < from + frames) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

static void reportClocks(const CSoundStream& song) {
    const double seconds = 10.0;
    std::printf("Clock smoothness, polled at 60 Hz for %.0f s, |dposition - dwall|:\n", seconds);

    CSilentOutput silent(RATE);
    silent.play(&song, 0);
    printErrors("silent output", clockErrors([&] { return silent.heardFrame(); }, seconds));

    CDeviceOutput device;
    std::string failure;
    // When the device cannot open, only the silent figure is printed, with the reason from
    // failure.
    if (!device.open(RATE, 2, failure)) {
        std::printf("  device output: not available (%s)\n", failure.c_str());
        return;
    }
    device.play(&song, 0);
    // A sound server may take a while to start consuming: measure while playing.
    if (!waitForConsumption([&] { return device.heardFrame(); }, 0, RATE / 10)) {
        std::printf("  device output (%s): never started consuming\n", SDL_GetCurrentAudioDriver());
        return;
    }
    std::vector<double> heard;
    std::vector<double> handed;
    // The lambda captures these by reference and updates them on each call, so each handed sample
    // spans exactly one poll.
    int64_t lastHanded = device.handedFrame();
    int64_t lastWall = monotonicNs();
    heard = clockErrors(
        [&] {
            // Sample the plain position at the very same polls.
            int64_t now = monotonicNs();
            int64_t handedFrame = device.handedFrame();
            double handedMs = double(handedFrame - lastHanded) * 1000.0 / RATE;
            handed.push_back(std::fabs(handedMs - double(now - lastWall) / 1e6));
            lastHanded = handedFrame;
            lastWall = now;
            return device.heardFrame();
        },
        seconds);
    // clockErrors calls position once before its loop, so handed has one sample more than heard.
    // That first sample spans from here, not a full period, so dropping it leaves both lists the
    // same length.
    handed.erase(handed.begin());
    std::string name = std::string("device output (") + SDL_GetCurrentAudioDriver() + ", buffer " +
                       std::to_string(device.bufferFrames()) + ")";
    printErrors(name.c_str(), heard);
    printErrors("  plain samples handed to the device", handed);
}

static long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    // The second field of statm is resident pages, converted to kilobytes by the page size.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Resident memory the player gains by loading a song of `seconds`, in kilobytes.
static long songMemory(const ScratchDir& dir, double seconds) {
    std::string path = dir.path("memory.wav");
    writeToneSong(path, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, seconds});
    CMusic music;
    music.useManualClock();
    music.initSound();
    // Taken after initSound, so only the song's load is counted.
    long before = residentKilobytes();
    if (!music.loadMP3(path)) {
        return -1;
    }
    return residentKilobytes() - before;
}

static void reportMemory(const ScratchDir& dir) {
    long shortSong = songMemory(dir, 10.0);
    long longSong = songMemory(dir, 600.0);
    // Subtracting the 10 s song cancels fixed loading costs. The remaining 590 s is 590/60
    // minutes, so KB / 1024 / minutes gives MB per minute.
    double perMinute = double(longSong - shortSong) / 1024.0 / (590.0 / 60.0);
    std::printf("Resident memory of a loaded song: 10 s %.1f MB, 10 min %.1f MB: %.2f MB per minute more\n",
                shortSong / 1024.0, longSong / 1024.0, perMinute);
}

// One frame's spectrum: update at a new position, then the ten bands.
static void BM_SpectrumUpdate(benchmark::State& state) {
    ScratchDir dir;
    std::string path = dir.path("spectrum.wav");
    writeToneSong(path, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 10.0, 1000.0});
    CMusic music;
    music.useManualClock();
    music.initSound();
    music.loadMP3(path);
    music.playSound();
    music.playMP3();
    float bands[10];
    float seconds = 1.0f;
    for (auto _ : state) {
        music.setManualTime(seconds);
        music.getFFTNatural(bands);
        benchmark::DoNotOptimize(bands);
        // Steps about one 60 Hz frame and wraps from past 9 s back to 1 s, so every update stays
        // inside the 10 s song at a new position.
        seconds = seconds > 9.0f ? 1.0f : seconds + 0.0167f;
    }
}
BENCHMARK(BM_SpectrumUpdate)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ScratchDir dir;
    reportMemory(dir);
    std::string songPath = dir.path("clock.wav");
    writeToneSong(songPath, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 30.0});
    CSoundStream song;
    // The clock report runs only when decoding returns 0. The benchmark runs either way.
    if (decodeSong(songPath, RATE, 2, song) == 0) {
        reportClocks(song);
    }
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
