#pragma once

// Keeps the sound libraries' own messages off the terminal. Without a sound server ALSA
// prints a line for every step of its device search ("ALSA lib confmisc.c:855:...") before
// the player's own "Sound is off (...)" says the same in one line. Idempotent; harmless
// where ALSA is not installed.
void quietSoundLibraryMessages();
