#!/usr/bin/env bash
# Starts the installed window program on an X display (install_test.sh runs it
# inside Xvfb) as a user who has never run it, and reads what came up from the
# display's window list: the main window, or the error box of a farm that
# could not be read. Usage: installed_window.sh INSTALLED_USR USER_HOME
set -euo pipefail
usr=$1
export HOME=$2
unset XDG_CONFIG_HOME XDG_DOCUMENTS_DIR
export XDG_DATA_DIRS=$usr/share:/usr/share  # the system's for the hicolor theme's index
export QT_QPA_PLATFORM=xcb
mkdir -p "$HOME"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The windows that process $1 shows on the display, one a line: id and title.
shown_windows() {
  local pid=$1 id
  for id in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) ".*/\1/p'); do
    [[ $(xprop -id "$id" _NET_WM_PID 2>/dev/null) == *" = $pid" ]] || continue
    [[ $(xwininfo -id "$id" 2>/dev/null) == *"Map State: IsViewable"* ]] || continue
    xwininfo -id "$id" | sed -n 's/^xwininfo: Window id: \([0-9a-fx]*\) "\(.*\)"$/\1 \2/p'
  done
}

# Starts the window with the given arguments and waits until it shows either
# its main window or an error box; prints which (for the main window also
# whether it carries a 48-pixel icon), then ends the program.
started() {
  "$usr/bin/ranchbook" "$@" 2>/dev/null &
  local pid=$! windows="" tries
  for ((tries = 0; tries < 120; tries++)); do
    windows=$(shown_windows "$pid")
    [[ $windows == *Error* || $windows == *'Ranchbook$ '* ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.25
  done
  if [[ $windows == *Error* ]]; then
    echo "error-box"
  elif [[ $windows == *'Ranchbook$ '* ]]; then
    local icon=no-icon window
    window=$(grep 'Ranchbook\$ ' <<<"$windows" | cut -d' ' -f1)
    [[ $(xprop -id "$window" _NET_WM_ICON) == *"Icon (48 x 48)"* ]] && icon=icon
    echo "window $icon"
  else
    echo "nothing"
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# No argument: the installed bundled farm, with no message, and the window
# carries the installed icon. The data folder is made in the user's documents.
read -r shown icon <<<"$(started)"
[ "$shown" = window ] || fail "without a file the window showed $shown"
[ "$icon" = icon ] || fail "the window has no icon"
[ -d "$HOME/Documents/farms" ] || fail "the data folder is not in the user's documents"
# The bundled farm is the system's: the user works on a copy of it there.
cmp -s "$usr/share/ranchbook/ranchbook.rbd" "$HOME/Documents/farms/ranchbook.rbd" ||
  fail "the window did not open the user's own copy of the bundled farm"

# Settings come from the user's configuration folder, never from beside the
# installed program (even where that folder may be written, as here).
missing_farm_settings=$'[DEFAULTS]\r\nSTARTUP=/nowhere/farm.rbd\r\n'
printf '%s' "$missing_farm_settings" >"$usr/bin/Ranchbook.ini"
read -r shown _ <<<"$(started)"
rm "$usr/bin/Ranchbook.ini"
[ "$shown" = window ] || fail "the window read settings beside the installed program"
mkdir -p "$HOME/.config/ranchbook"
printf '%s' "$missing_farm_settings" >"$HOME/.config/ranchbook/Ranchbook.ini"
read -r shown _ <<<"$(started)"
rm "$HOME/.config/ranchbook/Ranchbook.ini"
[ "$shown" = error-box ] || fail "the window did not read the user's settings"

# A farm named on the command line opens instead; one that cannot be read is
# named in an error box.
cp "$usr/share/ranchbook/ranchbook.rbd" "$HOME/Documents/farms/Willow Creek 2026.rbd"
read -r shown _ <<<"$(started "$HOME/Documents/farms/Willow Creek 2026.rbd")"
[ "$shown" = window ] || fail "with a farm file the window showed $shown"
read -r shown _ <<<"$(started "$HOME/Documents/farms/none.rbd")"
[ "$shown" = error-box ] || fail "with a missing farm file the window showed $shown"
