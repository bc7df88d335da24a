#!/bin/sh
# Runs a test program with an X server: the caller's when DISPLAY is set, otherwise
# a private Xvfb (Mesa's llvmpipe renders there). -noreset: by default the server resets
# when its last client leaves, and a test that connects during the reset finds no display.
if [ -n "$DISPLAY" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"
