#pragma once

// Fraction of the loading done, shown by the loader picture's bar: the resource share
// plus the timeline share. An empty section adds nothing rather than dividing by zero.
float loaderProgress(unsigned resourcesDone, unsigned resourceCount, unsigned timelineDone, unsigned timelineCount);
