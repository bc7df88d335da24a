/*
 * Synthesises the song sample by sample at plan::sampleRate. Each note is summed into StereoBuffer
 * frames through add, which pans it and drops frames outside the buffer. The voices share three
 * building blocks: the polyBLEP Saw, the two-step state-variable filter and the envelope shape.
 * The noise voices draw from a Noise passed in by the caller, so the order in which notes are
 * added decides which random values each one gets. addEcho then works on whole buffers once the
 * notes are in.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

#include "DemoPlan.h"

namespace {

constexpr double twoPi = 6.283185307179586;
constexpr double sampleRate = plan::sampleRate;

// Rounds to the nearest frame, so 0.5 s is frame 22050.
long frameAt(double time) {
    return std::lround(time * sampleRate);
}

// Band-limited saw (polyBLEP): no aliasing whistle on the high notes.
class Saw {
public:
    // phase is measured in cycles, 0..1, and advances by frequency / sampleRate each sample.
    Saw(double frequency, double startPhase) : increment(frequency / sampleRate), phase(startPhase) {}
    float next() {
        double value = 2.0 * phase - 1.0;
        value -= blep(phase);
        phase += increment;
        if (phase >= 1.0) phase -= 1.0;
        return static_cast<float>(value);
    }

private:
    // Within one increment on either side of the wrap, this returns a polynomial residual that
    // next subtracts to smooth the jump from +1 to -1; everywhere else the plain ramp is left as
    // it is.
    double blep(double t) const {
        if (t < increment) {
            t /= increment;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - increment) {
            t = (t - 1.0) / increment;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }
    double increment;
    double phase;
};

// Chamberlin state-variable filter, two passes per sample to stay stable up to high cut-offs.
class StateVariableFilter {
public:
    // damping is the reciprocal of resonance, so a larger resonance rings more at the cut-off.
    explicit StateVariableFilter(float resonance) : damping(1.0f / resonance) {}
    void setCutoff(double frequency) {
        // Two steps per sample double the effective rate, hence the 2 * sampleRate in the formula;
        // any cut-off above 8000 Hz is held at 8000 Hz.
        coefficient =
            static_cast<float>(2.0 * std::sin(3.141592653589793 * std::min(frequency, 8000.0) / (2 * sampleRate)));
    }
    float lowPass(float input) {
        step(input);
        step(input);
        return low;
    }
    float highPass(float input) {
        step(input);
        step(input);
        return high;
    }

private:
    void step(float input) {
        low += coefficient * band;
        high = input - low - damping * band;
        band += coefficient * high;
    }
    float damping;
    // The filter starts at a mid-range value, but every voice here sets its cut-off before
    // filtering.
    float coefficient = 0.1f;
    float low = 0.0f, band = 0.0f, high = 0.0f;
};

// Attack, then exponential decay with a time constant, then a short release at the end.
float envelope(double t, double attack, double decayConstant, double length) {
    // The envelope is zero outside the range 0 to length.
    if (t < 0.0 || t >= length) return 0.0f;
    // A linear rise over attack, then an exponential fall from 1. For length 0.22 the release is
    // min(0.01, 0.11) = 0.01, so the last 10 ms ramp linearly to zero.
    double value = t < attack ? t / attack : std::exp(-(t - attack) / decayConstant);
    const double release = std::min(0.01, length * 0.5);
    if (t > length - release) value *= (length - t) / release;
    return static_cast<float>(value);
}

}  // namespace

StereoBuffer::StereoBuffer(double seconds)
    : left(static_cast<size_t>(seconds * sampleRate), 0.0f), right(left.size(), 0.0f) {}

void StereoBuffer::add(long frame, float value, float pan) {
    if (frame < 0 || frame >= static_cast<long>(left.size())) return;
    // Pan 0 gives each side 0.5 * 1.4142, about 0.707 of the value; pan 1 gives the right side
    // about 1.414 of it and the left side nothing.
    left[frame] += value * (1.0f - pan) * 0.5f * 1.4142f;
    right[frame] += value * (1.0f + pan) * 0.5f * 1.4142f;
}

float Noise::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Maps the 32-bit state to the range -1 up to just under 1. A seed of 0 stays 0, so every
    // value would then be -1.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

double noteFrequency(int midiNote) {
    // MIDI note 69 is 440 Hz, and each semitone multiplies the frequency by the twelfth root of
    // two, so note 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

void addKick(StereoBuffer& out, double time, float gain) {
    const long start = frameAt(time);
    const double length = 0.45;
    double phase = 0.0;
    for (long i = 0; i < frameAt(length); ++i) {
        const double t = i / sampleRate;
        // The pitch falls from 160 Hz to 48 Hz in the first tenth of a second: the thump.
        const double frequency = 48.0 + 112.0 * std::exp(-t / 0.03);
        // The phase is accumulated rather than computed from t because the frequency changes every
        // sample.
        phase += twoPi * frequency / sampleRate;
        const double body = std::sin(phase) * std::exp(-t / 0.16);
        const double click = std::exp(-t / 0.003) * 0.4;
        out.add(start + i, gain * static_cast<float>(body + click), 0.0f);
    }
}

void addClap(StereoBuffer& out, Noise& noise, double time, float gain) {
    // A high-pass at 1500 Hz followed by a low-pass at 4000 Hz leaves a band of noise.
    StateVariableFilter highFilter(0.9f), lowFilter(1.4f);
    highFilter.setCutoff(1500.0);
    lowFilter.setCutoff(4000.0);
    const long start = frameAt(time);
    for (long i = 0; i < frameAt(0.25); ++i) {
        const double t = i / sampleRate;
        // Three quick bursts and a tail, as hands clapping together.
        double shape = std::exp(-t / 0.07);
        // Each burst lasts 10 ms, starting at 0, 11 and 22 ms, and whichever of burst and tail is
        // louder wins.
        for (double burst : {0.0, 0.011, 0.022})
            if (t >= burst && t < burst + 0.01) shape = std::max(shape, std::exp(-(t - burst) / 0.004));
        const float band = lowFilter.lowPass(highFilter.highPass(noise.next()));
        // Two noise values are drawn per frame, so a clap of 11025 frames uses 22050 values and
        // shifts everything drawn later from the same Noise.
        const float bright = noise.next() * 0.35f;
        out.add(start + i, gain * static_cast<float>(shape) * (band + bright), 0.1f);
    }
}

void addHat(StereoBuffer& out, Noise& noise, double time, float gain, double decay, float pan) {
    StateVariableFilter filter(0.8f);
    filter.setCutoff(7000.0);
    const long start = frameAt(time);
    // exp(-6.9) is about 0.001, so by the time t reaches decay the envelope has fallen by about 60
    // dB.
    const double decayConstant = decay / 6.9;
    for (long i = 0; i < frameAt(decay); ++i) {
        const double t = i / sampleRate;
        const float value = filter.highPass(noise.next());
        out.add(start + i, gain * envelope(t, 0.0005, decayConstant, decay) * value, pan);
    }
}

void addBass(StereoBuffer& out, double time, double duration, int midiNote, float gain, bool hit) {
    const double frequency = noteFrequency(midiNote);
    Saw saw(frequency, 0.0);
    StateVariableFilter filter(2.5f);
    const long start = frameAt(time);
    double subPhase = 0.0;
    for (long i = 0; i < frameAt(duration); ++i) {
        const double t = i / sampleRate;
        // The filter opens at the note's start and closes again: a plucked, rubbery bass. A hit
        // opens it wide, so its growl fills the whole lowest spectrum band, not only the sub.
        filter.setCutoff(hit ? frequency * 2.0 + 4000.0 * std::exp(-t / 0.07)
                             : frequency * (1.5 + 4.0 * std::exp(-t / 0.05)));
        // The sine runs at half the note's frequency, an octave below the saw.
        subPhase += twoPi * frequency * 0.5 / sampleRate;
        const float amplitude = envelope(t, 0.004, hit ? 0.25 : 0.18, duration);
        const float body =
            0.55f * filter.lowPass(saw.next()) + (hit ? 0.9f : 0.6f) * static_cast<float>(std::sin(subPhase));
        // Hits are driven into saturation: the growl is what makes them stand out from the kick.
        out.add(start + i, gain * amplitude * (hit ? std::tanh(2.5f * body) : body), 0.0f);
    }
}

void addPad(StereoBuffer& out, double time, double duration, const std::vector<int>& notes, float gain) {
    const long start = frameAt(time);
    const double attack = 0.6, release = 0.8;
    for (size_t n = 0; n < notes.size(); ++n) {
        const double frequency = noteFrequency(notes[n]);
        // Two voices a few cents apart, one each side: the slow beating makes it breathe.
        Saw leftVoice(frequency * 0.997, 0.13 * n), rightVoice(frequency * 1.003, 0.57 + 0.21 * n);
        StateVariableFilter leftFilter(1.2f), rightFilter(1.2f);
        // The loop runs release seconds past duration so the fade-out can finish: amplitude rises
        // over attack and, after duration, falls linearly to zero.
        for (long i = 0; i < frameAt(duration + release); ++i) {
            const double t = i / sampleRate;
            double amplitude = std::min(1.0, t / attack);
            if (t > duration) amplitude *= std::max(0.0, 1.0 - (t - duration) / release);
            // The cut-off follows song time, not note time. At 0.25 Hz it sweeps 400..1400 Hz once
            // every four seconds and carries on smoothly from one pad to the next.
            const double cutoff = 900.0 + 500.0 * std::sin(twoPi * 0.25 * (time + t));
            leftFilter.setCutoff(cutoff);
            rightFilter.setCutoff(cutoff);
            // Dividing by the number of notes keeps a full chord at the level of a single note; an
            // empty chord adds nothing.
            const float scale = gain * static_cast<float>(amplitude) / notes.size();
            out.add(start + i, scale * leftFilter.lowPass(leftVoice.next()), -0.7f);
            out.add(start + i, scale * rightFilter.lowPass(rightVoice.next()), 0.7f);
        }
    }
}

void addStab(StereoBuffer& out, double time, const std::vector<int>& notes, float gain) {
    const long start = frameAt(time);
    for (size_t n = 0; n < notes.size(); ++n) {
        const double frequency = noteFrequency(notes[n]);
        Saw voice(frequency, 0.3 * n);
        StateVariableFilter filter(1.8f);
        for (long i = 0; i < frameAt(0.22); ++i) {
            const double t = i / sampleRate;
            filter.setCutoff(900.0 + 5000.0 * std::exp(-t / 0.05));
            const float amplitude = envelope(t, 0.002, 0.07, 0.22);
            // Notes alternate between -0.3 and 0.3 pan, starting on the left.
            out.add(start + i, gain * amplitude * filter.lowPass(voice.next()) / notes.size(), n % 2 ? 0.3f : -0.3f);
        }
    }
}

void addPluck(StereoBuffer& out, double time, int midiNote, float gain, float pan) {
    const double frequency = noteFrequency(midiNote);
    const long start = frameAt(time);
    double phase = 0.0;
    for (long i = 0; i < frameAt(0.5); ++i) {
        const double t = i / sampleRate;
        phase += frequency / sampleRate;
        const double fraction = phase - std::floor(phase);
        // Folds the phase fraction into a triangle: 1 at fraction 0, -1 at 0.5, and back to 1 at
        // the end of the cycle.
        const double triangle = 4.0 * std::abs(fraction - 0.5) - 1.0;
        // A third harmonic that dies away within tens of milliseconds gives the pluck its attack.
        const double overtone = std::sin(twoPi * 3.0 * phase) * std::exp(-t / 0.03) * 0.4;
        out.add(start + i, gain * envelope(t, 0.002, 0.12, 0.5) * static_cast<float>(triangle + overtone), pan);
    }
}

void addRiser(StereoBuffer& out, Noise& noise, double time, double duration, float gain) {
    StateVariableFilter filter(3.0f);
    const long start = frameAt(time);
    for (long i = 0; i < frameAt(duration); ++i) {
        const double progress = i / (duration * sampleRate);
        // The cut-off rises exponentially from 400 Hz at the start to 7200 Hz at the end, while
        // the loudness grows with the square of progress.
        filter.setCutoff(400.0 * std::pow(18.0, progress));
        const float amplitude = static_cast<float>(progress * progress);
        out.add(start + i, gain * amplitude * filter.lowPass(noise.next()),
                static_cast<float>(std::sin(progress * 12.0) * 0.5));
    }
}

void addEcho(StereoBuffer& out, const StereoBuffer& send, double delaySeconds, float feedback, float level) {
    const long delay = frameAt(delaySeconds);
    std::vector<float> leftLine(send.left), rightLine(send.right);
    // Each repeat crosses to the other side and comes back softer.
    for (size_t i = delay; i < send.frames(); ++i) {
        // With feedback f, a sample x in send's left channel at frame 0 reaches out's left at
        // delay as x, its right at 2 * delay as f x, and its left again at 3 * delay as f² x, each
        // scaled by level.
        leftLine[i] += feedback * rightLine[i - delay];
        rightLine[i] += feedback * leftLine[i - delay];
    }
    // out receives only the delayed lines, never send itself; a delay no shorter than out adds
    // nothing.
    for (size_t i = delay; i < out.frames(); ++i) {
        out.left[i] += level * leftLine[i - delay];
        out.right[i] += level * rightLine[i - delay];
    }
}
