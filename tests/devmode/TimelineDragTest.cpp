/*
 * Checks that dragging each part of one timeline bar makes dragChanges return only the edits that
 * part owns. The edits come back as attribute and text-value pairs, and the cases cover beat
 * snapping, clamping and the empty result of a negligible drag.
 */
#include "TimelineDrag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DragCase {
    const char* what;
    BarPart part;
    double seconds;
    unsigned layer;
    double beat;
    std::vector<std::pair<std::string, std::string>> changes;
};

TEST(TimelineDrag, EachPartChangesOnlyItsOwnAttributes) {
    // The cases read this bar as start 16, length 8, layer 6, fade in 1 and fade out 2. For
    // example, moving the start edge by 2 gives start 18 and length 6, so the end stays at 24, and
    // a fade in is capped at 8 - 2 = 6.
    const BarTiming bar{16, 8, 6, 1, 2};
    const DragCase cases[] = {
        {"the body moves the start and keeps the length", BarPart::Body, 1.25, 6, 0, {{"start", "17.25"}}},
        {"to another row: the layer too", BarPart::Body, 0, 8, 0, {{"layer", "8"}}},
        {"snapped to the nearest beat", BarPart::Body, 1.3, 6, 0.5, {{"start", "17.5"}}},
        {"never before 0", BarPart::Body, -20, 6, 0, {{"start", "0"}}},
        {"the start edge keeps the end", BarPart::StartEdge, 2, 6, 0, {{"start", "18"}, {"length", "6"}}},
        {"the end edge changes the length", BarPart::EndEdge, -3.5, 6, 0, {{"length", "4.5"}}},
        {"no bar shorter than a frame", BarPart::EndEdge, -30, 6, 0, {{"length", "0.017"}}},
        {"a drag that comes back changes nothing", BarPart::Body, 0.0001, 6, 0, {}},
        {"the fade-in handle to the right lengthens it", BarPart::FadeIn, 0.5, 6, 0, {{"fadein", "1.5"}}},
        {"a fade in never runs into the fade out", BarPart::FadeIn, 10, 6, 0, {{"fadein", "6"}}},
        {"the fade-out handle to the right shortens it", BarPart::FadeOut, 0.75, 6, 0, {{"fadeout", "1.25"}}},
        {"a fade out stops at the bar's end", BarPart::FadeOut, 5, 6, 0, {{"fadeout", "0"}}},
    };
    for (const DragCase& dragCase : cases) {
        std::vector<std::pair<std::string, std::string>> changes;
        for (const TimingChange& change :
             dragChanges(bar, dragCase.part, dragCase.seconds, dragCase.layer, dragCase.beat)) {
            // Values are compared as text and in order, so an extra or reordered change fails the
            // case.
            changes.emplace_back(change.attribute, change.value);
        }
        EXPECT_EQ(changes, dragCase.changes) << dragCase.what;
    }
}

}  // namespace
