#pragma once

// A software OpenGL driver (llvmpipe) allocates its vertex and binning buffers afresh for
// every large draw and frees them after, megabytes each frame. The C library hands blocks
// that large back to the system at once, so every frame paid again for thousands of page
// faults (half of the greetings tube's time on a virtual machine). Called before the
// driver draws: freed memory up to these sizes stays in the process for the next frame.
// Nothing that is drawn changes.
void keepDriverMemoryInProcess();
