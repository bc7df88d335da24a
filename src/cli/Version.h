#pragma once

// "1.1.0", or "1.1.0 (git 5486b69)" when built from a checkout; written at build time.
extern const char* const quorvaneVersion;
