#include "CDemo.h"

// The demo folder is the working directory; nothing is read from the command line.
// Exit status 1 tells the shell that the demo never played: the script, its sections or
// the song failed to load, or no window could be opened (log.txt and standard output say
// why). A demo that played exits 0, however it ended: the song's end, Escape or the
// window closed.
int main() {
    CDemo demo(-1, -1);
    if (demo.loadScript("data/script.xml") < 0) return 1;
    while (demo.display()) {
    }
    return 0;
}
