/*
 * Fills in, for each band, its normalised level, the seconds since its last onset and the hit
 * envelope derived from those seconds.
 */
#include "SongMusicFrame.h"

void readMusicFrame(const SongAnalysis& song, const float* bands, double t, MusicFrame& frame) {
    for (int band = 0; band < spectrumBandCount; ++band) {
        frame.norm[band] = song.normalised(band, bands[band]);
        frame.sinceHit[band] = song.secondsSinceOnset(band, t);
        frame.hit[band] = static_cast<float>(hitEnvelope(frame.sinceHit[band], defaultHitFall));
    }
}
