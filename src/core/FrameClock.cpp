/*
 * Turns frame numbers into song times and reads frame rates from text. SongClock reports where the
 * playing music is. FrameRate keeps the rate as a reduced fraction, so frameTime can place frame n
 * without building up error, and parseFrameRate fills a FrameRate only when one of the three
 * written forms is valid.
 */
#include "FrameClock.h"

#include "CMusic.h"

#include <cstdlib>
#include <numeric>

double SongClock::nextFrameTime() {
    return music.getSeconds();
}

double FrameRate::frameTime(double from, int64_t frame) const {
    // Whole seconds and the remainder apart: frame * denominator stays exact in 64 bits.
    const int64_t scaled = frame * denominator;
    // For example, at 60000/1001, frame 60000 gives scaled = 60060000, which is 1001 whole seconds
    // with remainder 0, so exactly 1001 s.
    const int64_t wholeSeconds = scaled / numerator;
    const int64_t remainder = scaled % numerator;
    return from + double(wholeSeconds) + double(remainder) / double(numerator);
}

namespace {

bool parseWhole(const std::string& text, int64_t& value) {
    // At most nine digits keeps the value below one billion, so atoll cannot overflow and the
    // scaling below stays well inside 64 bits.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::atoll(text.c_str());
    return true;
}

}  // namespace

bool parseFrameRate(const std::string& text, FrameRate& rate) {
    int64_t numerator = 0;
    int64_t denominator = 1;
    const size_t slash = text.find('/');
    const size_t point = text.find('.');
    if (slash != std::string::npos) {
        // The first slash splits the text; a second slash lands in the denominator text and fails
        // the digit check.
        if (!parseWhole(text.substr(0, slash), numerator) || !parseWhole(text.substr(slash + 1), denominator)) {
            return false;
        }
    } else if (point != std::string::npos) {
        const std::string fraction = text.substr(point + 1);
        int64_t whole = 0;
        int64_t hundredths = 0;
        if (!parseWhole(text.substr(0, point), whole) || fraction.size() > 2 || !parseWhole(fraction, hundredths)) {
            return false;
        }
        // One fraction digit means tenths and two mean hundredths: "29.97" becomes 2997/100 and
        // "29.9" becomes 299/10. An empty fraction such as "29." has already failed parseWhole.
        const int64_t scale = fraction.size() == 1 ? 10 : 100;
        numerator = whole * scale + hundredths;
        denominator = scale;
    } else if (!parseWhole(text, numerator)) {
        return false;
    }
    // A zero on either side is refused, and so is a rate above 1000 fps, so "0" and "1001" both
    // fail.
    if (numerator <= 0 || denominator <= 0 || numerator > 1000 * denominator) return false;
    // Reducing keeps the fraction small, for example 120/2 becomes 60/1, while 2997/100 stays as
    // it is because the greatest common divisor is 1.
    const int64_t common = std::gcd(numerator, denominator);
    rate.numerator = numerator / common;
    rate.denominator = denominator / common;
    return true;
}
