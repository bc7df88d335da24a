// The sample song's instruments: each adds one note into a stereo buffer at a time in
// seconds. Everything is computed, nothing is sampled, and the noise is seeded, so the
// same song comes out on every run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct StereoBuffer {
    explicit StereoBuffer(double seconds);
    std::vector<float> left;
    std::vector<float> right;
    size_t frames() const { return left.size(); }
    // Adds a sample at a frame index with a pan from -1 (left) to 1 (right); outside is ignored.
    void add(long frame, float value, float pan);
};

// The noise source: xorshift, so hats and claps are the same on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed) {}
    float next();  // -1 .. 1
private:
    uint32_t state;
};

double noteFrequency(int midiNote);

void addKick(StereoBuffer& out, double time, float gain);
void addClap(StereoBuffer& out, Noise& noise, double time, float gain);
// decay: seconds for the hat to fall by about 60 dB; short is closed, long is open.
void addHat(StereoBuffer& out, Noise& noise, double time, float gain, double decay, float pan);
// A filtered saw with a sine an octave below; `hit` notes get a longer, deeper body.
void addBass(StereoBuffer& out, double time, double duration, int midiNote, float gain, bool hit);
// A slow-breathing chord of detuned saws spread over the stereo field.
void addPad(StereoBuffer& out, double time, double duration, const std::vector<int>& notes, float gain);
// A short bright chord.
void addStab(StereoBuffer& out, double time, const std::vector<int>& notes, float gain);
// A plucked triangle note.
void addPluck(StereoBuffer& out, double time, int midiNote, float gain, float pan);
// Rising filtered noise that leads into the next section.
void addRiser(StereoBuffer& out, Noise& noise, double time, double duration, float gain);

// A ping-pong echo of `send` mixed into `out`.
void addEcho(StereoBuffer& out, const StereoBuffer& send, double delaySeconds, float feedback, float level);
