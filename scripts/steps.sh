# Sourced by the play and test commands: each step prints one line, and what its programs
# say goes to a log file that is shown only when the step fails.
#   step_log=FILE; step "Title" command args...

# Runs a step with its output appended to $step_log; on failure shows that step's output
# and stops with the step's status.
step() {
  local title=$1
  shift
  echo "$title"
  local first_line=$(($(wc -l <"$step_log") + 1))
  local status=0
  "$@" >>"$step_log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "Failed: $title. What it said (also in $step_log):"
    tail -n "+$first_line" "$step_log"
    exit "$status"
  fi
}
