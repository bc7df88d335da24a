/*
 * Composes the song bar by bar into two stereo buffers, a dry one and an echo send, and picks one
 * section function per bar by comparing the bar with plan's boundary bars. Each section function
 * places instruments at times taken from stepTime. All noise instruments draw from one Noise with
 * a fixed seed, so the order of the calls decides the exact samples. After arranging, the send is
 * mixed into the dry buffer and fed to addEcho. Then a high-pass, tanh saturation and the master
 * fade run, and the result is normalised to a peak of 0.9.
 */
#include "Song.h"

#include <algorithm>
#include <cmath>

#include "DemoPlan.h"

namespace {

struct Chord {
    int root;               // bass note, octave 1
    std::vector<int> pad;   // low voicing for the pads
    std::vector<int> high;  // bright voicing for stabs and arpeggios
};

// A minor, F, C, G: two bars each, so one turn of the progression is an eight-bar phrase.
const Chord progression[4] = {
    {33, {45, 57, 60, 64}, {69, 72, 76}},
    {29, {41, 57, 60, 65}, {69, 72, 77}},
    {36, {48, 55, 60, 64}, {67, 72, 76}},
    {31, {43, 55, 59, 62}, {67, 71, 74}},
};

// Each chord lasts two bars, and the four chords repeat every eight bars; bar 5 gives (5/2) % 4 =
// 2, which is the C chord.
const Chord& chordOfBar(int bar) {
    return progression[(bar / 2) % 4];
}

// With 16 steps per bar, bar 3 step 4 falls 3.25 bars in.
double stepTime(int bar, int step) {
    return (bar + step / double(plan::stepsPerBar)) * plan::secondsPerBar;
}

// The noise source is shared by every noise instrument, so adding or reordering one such call
// changes all the noise that follows.
struct Mix {
    StereoBuffer dry{plan::songSeconds};
    StereoBuffer echoSend{plan::songSeconds};  // stabs, plucks and claps also go to the echo
    Noise noise{0x51a7e5u};
};

void padsFor(Mix& mix, int bar, float gain) {
    // Pads start only on even bars and last two bars, so each one covers exactly one chord.
    if (bar % 2 == 0) addPad(mix.dry, bar * plan::secondsPerBar, 2 * plan::secondsPerBar, chordOfBar(bar).pad, gain);
}

void fourOnTheFloor(Mix& mix, int bar, int lastStep = 15) {
    // Kicks fall on steps 0, 4, 8 and 12; lastStep 8 drops the one on step 12.
    for (int step = 0; step <= lastStep; step += 4) addKick(mix.dry, stepTime(bar, step), 0.95f);
}

void eighthArpeggio(Mix& mix, int bar, float gain, int stepsApart) {
    const std::vector<int>& notes = chordOfBar(bar).high;
    for (int step = 0, k = 0; step < plan::stepsPerBar; step += stepsApart, ++k) {
        // The chord tones are cycled, and every second pass moves up an octave; with 3 notes, k =
        // 3 to 5 add 12 and k = 6 and 7 return to the base.
        const int note = notes[k % notes.size()] + ((k / notes.size()) % 2 ? 12 : 0);
        addPluck(mix.echoSend, stepTime(bar, step), note, gain, k % 2 ? 0.5f : -0.5f);
    }
}

void hats(Mix& mix, int bar, float offbeatGain, float onbeatGain, float sixteenthGain) {
    for (int step = 0; step < plan::stepsPerBar; ++step) {
        const bool offbeat = step % 4 == 2;
        // Step % 4 == 2 is the offbeat eighth, other even steps are on the beat, and odd steps are
        // sixteenths; a zero gain skips the hat.
        const float gain = offbeat ? offbeatGain : step % 2 == 0 ? onbeatGain : sixteenthGain;
        if (gain > 0.0f) addHat(mix.dry, mix.noise, stepTime(bar, step), gain, 0.08, step % 2 ? 0.35f : -0.2f);
    }
}

void openHats(Mix& mix, int bar, float gain) {
    for (int step = 2; step < plan::stepsPerBar; step += 4)
        addHat(mix.dry, mix.noise, stepTime(bar, step), gain, 0.22, 0.25f);
}

void backbeatClaps(Mix& mix, int bar, float gain) {
    for (int step : {4, 12}) addClap(mix.echoSend, mix.noise, stepTime(bar, step), gain);
}

void snareRoll(Mix& mix, int bar, int fromStep) {
    for (int step = fromStep; step < plan::stepsPerBar; ++step)
        addClap(mix.dry, mix.noise, stepTime(bar, step), 0.15f + 0.3f * (step - fromStep) / (16 - fromStep));
}

void intro(Mix& mix, int bar) {
    padsFor(mix, bar, 0.55f);
    if (bar >= 4) {
        eighthArpeggio(mix, bar, 0.12f, 2);
        hats(mix, bar, 0.12f, 0.0f, 0.0f);
    }
    // The riser fills the last intro bar and leads into the build.
    if (bar == plan::buildBar - 1) addRiser(mix.dry, mix.noise, bar * plan::secondsPerBar, plan::secondsPerBar, 0.3f);
}

void build(Mix& mix, int bar) {
    const bool lastBar = bar == plan::dropBar - 1;
    const bool secondHalf = bar >= plan::buildBar + 4;
    padsFor(mix, bar, 0.4f);
    // The last beat before the drop is left empty.
    fourOnTheFloor(mix, bar, lastBar ? 8 : 15);
    // Off-beat bass notes on steps 2, 6, 10 and 14, one octave above the chord root.
    for (int step = 2; step < plan::stepsPerBar; step += 4)
        addBass(mix.dry, stepTime(bar, step), 0.2, chordOfBar(bar).root + 12, 0.45f, false);
    hats(mix, bar, 0.16f, 0.09f, secondHalf ? 0.05f : 0.0f);
    if (!secondHalf) eighthArpeggio(mix, bar, 0.08f, 2);
    if (secondHalf && !lastBar) backbeatClaps(mix, bar, 0.35f);
    if (lastBar) {
        snareRoll(mix, bar, 4);
        addRiser(mix.dry, mix.noise, bar * plan::secondsPerBar, plan::secondsPerBar, 0.35f);
    }
}

// The drop: a deep bass hit with the kick on beats one and three, the greetings scene's cue.
void bassHits(Mix& mix, int bar) {
    const int root = chordOfBar(bar).root;
    for (int step : {0, 8}) addBass(mix.dry, stepTime(bar, step), 0.45, root + 12, 0.85f, true);
}

void drop(Mix& mix, int bar) {
    const int root = chordOfBar(bar).root;
    padsFor(mix, bar, 0.25f);
    fourOnTheFloor(mix, bar);
    bassHits(mix, bar);
    for (int step : {3, 6, 11, 14})
        addBass(mix.dry, stepTime(bar, step), 0.14, root + (step % 4 == 2 ? 24 : 12), 0.3f, false);
    for (int step : {2, 6, 10}) addStab(mix.echoSend, stepTime(bar, step), chordOfBar(bar).high, 0.3f);
    hats(mix, bar, 0.0f, 0.08f, 0.05f);
    openHats(mix, bar, 0.13f);
    backbeatClaps(mix, bar, 0.4f);
    if (bar == plan::psychoBar - 1) snareRoll(mix, bar, 12);
}

void psycho(Mix& mix, int bar) {
    const int root = chordOfBar(bar).root;
    fourOnTheFloor(mix, bar);
    bassHits(mix, bar);
    // A rolling sixteenth bass between the hits, jumping octaves.
    for (int step = 1; step < plan::stepsPerBar; ++step)
        if (step % 8 != 0) addBass(mix.dry, stepTime(bar, step), 0.11, root + (step % 2 ? 24 : 12), 0.3f, false);
    // stepsApart 1 gives an arpeggio note on every sixteenth.
    eighthArpeggio(mix, bar, 0.12f, 1);
    hats(mix, bar, 0.0f, 0.08f, 0.06f);
    openHats(mix, bar, 0.12f);
    backbeatClaps(mix, bar, 0.4f);
    if (bar == plan::outroBar - 1) addRiser(mix.dry, mix.noise, bar * plan::secondsPerBar, plan::secondsPerBar, 0.3f);
}

void outro(Mix& mix, int bar) {
    padsFor(mix, bar, 0.55f);
    if (bar == plan::outroBar) {
        // One last hit and a long cymbal to close the loud part.
        addKick(mix.dry, stepTime(bar, 0), 0.95f);
        addBass(mix.dry, stepTime(bar, 0), 1.2, chordOfBar(bar).root + 12, 0.8f, true);
        addHat(mix.dry, mix.noise, stepTime(bar, 0), 0.25f, 1.8, 0.0f);
    }
    // The arpeggio and hats carry on for only the first four outro bars; after that only pads are
    // left.
    if (bar < plan::outroBar + 4) {
        eighthArpeggio(mix, bar, 0.12f, 2);
        hats(mix, bar, 0.1f, 0.0f, 0.0f);
    }
}

// The last four bars fade to silence; the tail after them stays silent.
float masterFade(double time) {
    const double fadeStart = (plan::endBar - 4) * plan::secondsPerBar;
    const double fadeEnd = plan::endBar * plan::secondsPerBar;
    if (time <= fadeStart) return 1.0f;
    // The gain falls linearly from 1 to 0 over the four bars, reaching 0.5 two bars in; max clamps
    // it at 0 past fadeEnd.
    return static_cast<float>(std::max(0.0, (fadeEnd - time) / (fadeEnd - fadeStart)));
}

}  // namespace

StereoBuffer composeSong() {
    Mix mix;
    for (int bar = 0; bar < plan::endBar; ++bar) {
        if (bar < plan::buildBar)
            intro(mix, bar);
        else if (bar < plan::dropBar)
            build(mix, bar);
        else if (bar < plan::psychoBar)
            drop(mix, bar);
        else if (bar < plan::outroBar)
            psycho(mix, bar);
        else
            outro(mix, bar);
    }
    // dry becomes the output by reference, so the sends and processing write into it in place.
    StereoBuffer& song = mix.dry;
    for (size_t i = 0; i < song.frames(); ++i) {
        song.left[i] += mix.echoSend.left[i];
        song.right[i] += mix.echoSend.right[i];
    }
    // The delay is three quarters of a beat, which is 0.375 s at 120 bpm.
    addEcho(song, mix.echoSend, 3 * plan::secondsPerBeat / 4, 0.35f, 0.3f);

    // The saturated bass hits lean to one side; a gentle high-pass at a few hertz re-centres the wave.
    float previousIn[2] = {0.0f, 0.0f}, previousOut[2] = {0.0f, 0.0f};
    float peak = 0.0f;
    for (size_t i = 0; i < song.frames(); ++i) {
        const float fade = masterFade(static_cast<double>(i) / plan::sampleRate);
        float* samples[2] = {&song.left[i], &song.right[i]};
        for (int channel = 0; channel < 2; ++channel) {
            const float input = *samples[channel];
            // A one-pole high-pass with per-channel state; a pole at 0.9995 and 44.1 kHz puts the
            // corner near 3.5 Hz.
            previousOut[channel] = input - previousIn[channel] + 0.9995f * previousOut[channel];
            previousIn[channel] = input;
            *samples[channel] = std::tanh(previousOut[channel]) * fade;
        }
        peak = std::max({peak, std::abs(song.left[i]), std::abs(song.right[i])});
    }
    // Scaling makes the loudest sample 0.9; a silent song keeps gain 1, which avoids dividing by
    // zero.
    const float gain = peak > 0.0f ? 0.9f / peak : 1.0f;
    for (size_t i = 0; i < song.frames(); ++i) {
        song.left[i] *= gain;
        song.right[i] *= gain;
    }
    return song;
}
