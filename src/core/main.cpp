#include "CDemo.h"

// The demo folder is the working directory; nothing is read from the command line.
int main() {
    CDemo demo(-1, -1);
    if (demo.loadScript("data/script.xml") >= 0) {
        while (demo.display()) {
        }
    }
    return 0;
}
