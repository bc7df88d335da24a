# Sourced by the test and play commands: an X server and a sound server for this run
# when the machine has none running.

started_xvfb_pid=""
started_pulse=""

start_display() {
  if [ -n "${DISPLAY:-}" ]; then return; fi
  local number=99
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
  # -noreset: otherwise the server resets whenever its last client leaves, and the next
  # test program that connects during the reset finds no display.
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  started_xvfb_pid=$!
  export DISPLAY=":$number"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done
  echo "No display given: running under Xvfb on $DISPLAY"
}

start_audio() {
  if pactl info >/dev/null 2>&1; then return; fi
  command -v pulseaudio >/dev/null 2>&1 || return 0
  # A private server with a null sink: sound really flows, nobody hears it.
  pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit --system=false \
    -n --load="module-null-sink sink_name=quorvane_null" \
    --load="module-native-protocol-unix" >/dev/null 2>&1 || true
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  if pactl info >/dev/null 2>&1; then
    pactl set-default-sink quorvane_null >/dev/null 2>&1 || true
    started_pulse=yes
  else
    echo "No sound server could be started: sound tests use the silent output"
  fi
}

stop_services() {
  if [ -n "$started_pulse" ]; then pulseaudio --kill >/dev/null 2>&1 || true; fi
  if [ -n "$started_xvfb_pid" ]; then kill "$started_xvfb_pid" 2>/dev/null || true; fi
}
