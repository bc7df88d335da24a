/*
 * Defines the interpolation kinds scripts name and evaluates key tracks piecewise. TrackSet owns
 * each track through unique_ptr, so a current value keeps its address as tracks are added; moveTo
 * rewrites every current value for one song time.
 */
#include "KeyTrack.h"

#include <algorithm>

const std::vector<InterpolationDecl>& interpolationKinds() {
    static const std::vector<InterpolationDecl> kinds = {
        {"step", Interpolation::Step, "holds the key's value until the next key"},
        {"linear", Interpolation::Linear, "a straight line to the next key's value (the default)"},
        {"smooth", Interpolation::Smooth, "eased in and out (smoothstep)"},
        {"ramp", Interpolation::Ramp, "eased in: slow at the key, fastest at the next (quadratic)"},
    };
    return kinds;
}

bool readInterpolation(const std::string& keyword, Interpolation& kind) {
    for (const InterpolationDecl& declared : interpolationKinds()) {
        if (keyword == declared.keyword) {
            kind = declared.kind;
            return true;
        }
    }
    return false;
}

// At x = 0.5: step gives 0, linear 0.5, smooth 0.5 (0.25 × 2), ramp 0.25. Step's 0 holds the
// earlier key's value.
double interpolated(Interpolation kind, double x) {
    switch (kind) {
    case Interpolation::Step: return 0.0;
    case Interpolation::Linear: return x;
    case Interpolation::Smooth: return x * x * (3.0 - 2.0 * x);
    case Interpolation::Ramp: return x * x;
    }
    return x;
}

double trackValueAt(const std::vector<TrackKey>& keys, double t) {
    if (keys.empty()) return 0.0;
    // The first key after t; the one before it holds the segment.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](double time, const TrackKey& key) { return time < key.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const TrackKey& from = *(next - 1);
    // Here from.time <= t < next->time, so the divisor is positive. Keys at 1 s (0) and 3 s (10),
    // linear, give x = 0.5 and 5 at t = 2.
    const double x = (t - from.time) / (next->time - from.time);
    return from.value + (next->value - from.value) * interpolated(from.toNext, x);
}

void sortKeys(std::vector<TrackKey>& keys) {
    // Stable, so same-time keys keep their script order and trackValueAt lets the last of them
    // hold.
    std::stable_sort(keys.begin(), keys.end(), [](const TrackKey& a, const TrackKey& b) { return a.time < b.time; });
}

bool TrackSet::add(const std::string& name, std::vector<TrackKey> keys) {
    if (find(name)) return false;
    auto track = std::make_unique<Track>();
    track->name = name;
    sortKeys(keys);
    track->keys = std::move(keys);
    // placedAt is the last time moveTo set, or 0 before any call, so a track added late already
    // reads its value for that time.
    track->current = trackValueAt(track->keys, placedAt);
    tracks.push_back(std::move(track));
    return true;
}

TrackSet::Track* TrackSet::find(const std::string& name) {
    for (const std::unique_ptr<Track>& track : tracks) {
        if (track->name == name) return track.get();
    }
    return nullptr;
}

const TrackSet::Track* TrackSet::find(const std::string& name) const {
    return const_cast<TrackSet*>(this)->find(name);
}

void TrackSet::moveTo(double t) {
    // Every effect of a frame may call this with the same t; only the first call walks the tracks.
    if (placed && t == placedAt) return;
    for (const std::unique_ptr<Track>& track : tracks) track->current = trackValueAt(track->keys, t);
    placed = true;
    placedAt = t;
}
