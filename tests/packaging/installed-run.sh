# SPDX-License-Identifier: GPL-2.0-or-later
# Steps shared by the tests of an installed Orvella (sourced; `fail` is the caller's).

# A new, empty home folder with the XDG folders at their defaults and no program folder named.
fresh_home() {
  export HOME=$1
  mkdir -p "$HOME"
  unset XDG_CONFIG_HOME XDG_DATA_HOME ORVELLA_PROGRAM_DIR
  export XDG_RUNTIME_DIR=$HOME/runtime
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

# orvella-cli folders of a program installed in PREFIX, run in the fresh home.
check_folders() {
  local cli=$1 prefix=$2 expected
  expected=$(printf '%s\t%s\n' program-file-dir "$prefix/bin/" program-dir "$prefix/share/orvella/" \
    installed yes config-dir "$HOME/.config/orvella/" data-dir "$HOME/.local/share/orvella/" \
    data-folder "$HOME/.local/share/orvella/" data-folder "$prefix/share/orvella/")
  local got
  got=$("$cli" folders) || fail "orvella-cli folders failed"
  [ "$got" = "$expected" ] || fail "$(printf 'orvella-cli folders gave\n%s\nexpected\n%s' "$got" "$expected")"
}

# Starts Orvella (or Skylet) offscreen, waits until it handles SIGTERM (its settings are then
# saved at the close that the signal brings), ends it that way and expects a normal exit.
run_orvella() {
  local program=$1 name pid status=0 k
  name=$(basename "$program")
  QT_QPA_PLATFORM=offscreen "$program" &
  pid=$!
  for ((k = 0; k < 300; k++)); do
    # SigCgt: the signals with a handler; SIGTERM (15) is bit 14.
    local caught
    caught=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$caught" ] && (((16#$caught >> 14) & 1)) && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep 1  # let the first showing finish
  kill -TERM "$pid" 2>/dev/null || true
  for ((k = 0; k < 300; k++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "$name did not end within 30 s of SIGTERM"
  fi
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$name ended with status $status"
}
