#!/bin/sh
# with_secret_service.sh keyring|locked|no-collection|none COMMAND [ARGS...]
# Runs COMMAND with a temporary HOME and XDG_RUNTIME_DIR, so no real keyring
# or configuration is touched. "keyring": inside a private D-Bus session with
# GNOME Keyring's Secret Service and a login keyring unlocked with a fixed
# password. "no-collection": GNOME Keyring's Secret Service without any
# keyring, so its default collection is missing and every write is refused,
# on a bus that starts nothing on demand (no prompt to create a keyring).
# "locked": GNOME Keyring's Secret Service with a login keyring that is
# locked, so every write asks to unlock it, on such a bus too. On that bus a
# write asks for a dialog (to create the keyring, to unlock it) only when the
# command puts a prompter of its own there; otherwise it is refused at once.
# "none": with no session bus at all. TALLYN_TEST_HOME tells the command where its home is.
set -eu
mode=$1
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
mkdir -p "$tmp/home" "$tmp/run"
chmod 700 "$tmp/home" "$tmp/run"
export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" TALLYN_TEST_HOME="$tmp/home"
export XDG_DATA_HOME="$tmp/home/.local/share" XDG_CONFIG_HOME="$tmp/home/.config"
unset GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
status=0
case "$mode" in
keyring)
  # --start needs a running login session; --unlock creates and unlocks the
  # login keyring from the password on standard input.
  dbus-run-session -- sh -c 'printf tallyn-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' \
    sh "$@" || status=$?
  ;;
locked)
  # The daemon takes its name on the bus, and makes the login keyring, a
  # moment after it has started: locking is tried until it works.
  dbus-run-session --config-file="$(dirname "$0")/session_bus_without_activation.conf" -- \
    sh -c 'printf tallyn-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
      tries=0
      until dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets \
          org.freedesktop.Secret.Service.Lock array:objpath:/org/freedesktop/secrets/collection/login \
          >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -lt 100 ] || exit 1
        sleep 0.1
      done
      exec "$@"' sh "$@" || status=$?
  ;;
no-collection)
  dbus-run-session --config-file="$(dirname "$0")/session_bus_without_activation.conf" -- \
    sh -c 'gnome-keyring-daemon --daemonize --components=secrets >/dev/null && exec "$@"' sh "$@" || status=$?
  ;;
none)
  DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/run/no-bus" "$@" || status=$?
  ;;
*)
  echo "with_secret_service.sh: unknown mode $mode" >&2
  status=2
  ;;
esac
exit $status
