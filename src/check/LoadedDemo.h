#pragma once

// What a caller that has just loaded the demo holds already, so that the check need not
// decode or compile it again: the development mode checks each version it loads.
struct LoadedDemo {
    // The length of the song the script names, as the loaded demo decoded it; 0 when unknown.
    double songSeconds = 0;
};
