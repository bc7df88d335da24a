#pragma once
#include <memory>
#include <string>
#include <vector>

// How a track's value moves from one key to the next.
enum class Interpolation {
    Step,    // holds the key's value up to the next key
    Linear,  // a straight line to the next key's value
    Smooth,  // eased in and out (smoothstep, 3x² − 2x³)
    Ramp,    // eased in (quadratic, x²)
};

// One interpolation as the script names it, declared once for the player, the check and the
// reference.
struct InterpolationDecl {
    const char* keyword;
    Interpolation kind;
    const char* description;
};
const std::vector<InterpolationDecl>& interpolationKinds();
// The interpolation `keyword` names (exactly, case included); false when none does.
bool readInterpolation(const std::string& keyword, Interpolation& kind);
// A key without "interpolation" moves on in a straight line.
constexpr Interpolation defaultInterpolation = Interpolation::Linear;

// A key of a track: at `time` (seconds of song time) the track is `value`, and it moves on to
// the next key as `toNext` says.
struct TrackKey {
    double time = 0;
    double value = 0;
    Interpolation toNext = defaultInterpolation;
};

// The fraction 0 … 1 of the way from one key to the next that `kind` has gone at the
// straight-line fraction `x` (0 … 1).
double interpolated(Interpolation kind, double x);

// The value of the keys (in time order) at song time t: the first key's value before it, the
// last key's after it, 0 without keys. Where keys share a time, the later one holds from it on.
double trackValueAt(const std::vector<TrackKey>& keys, double t);

// Keys in time order; keys that share a time keep their script order.
void sortKeys(std::vector<TrackKey>& keys);

// The demo's tracks: named values that follow their keys over song time, read by format-2
// modifiers as variables. Formulas read a track's current value by address, so each track's
// value stays where it is while the set lives.
class TrackSet {
public:
    struct Track {
        std::string name;
        std::vector<TrackKey> keys;
        double current = 0;
    };

    // Adds a track with keys in any order (they are sorted); false, and nothing added, when a
    // track of that name exists.
    bool add(const std::string& name, std::vector<TrackKey> keys);
    // The track called `name`, or null.
    Track* find(const std::string& name);
    const Track* find(const std::string& name) const;
    std::size_t size() const { return tracks.size(); }
    const Track& at(std::size_t index) const { return *tracks.at(index); }

    void clear() { *this = TrackSet(); }
    // Every track's value at song time t; nothing to do when the set is there already, so each
    // effect of a frame may ask.
    void moveTo(double t);

private:
    std::vector<std::unique_ptr<Track>> tracks;
    bool placed = false;
    double placedAt = 0;
};
