#!/bin/sh
# with_file_chooser_portal.sh PORTAL|none COMMAND [ARGS...]
# Runs COMMAND with a home of its own (with a documents folder) on a private
# D-Bus session bus that starts nothing on demand, so no real portal comes
# up, with the stand-in file chooser portal PORTAL on it ("none": no portal
# at all). The portal answers with files in TALLYN_PORTAL_FOLDER and notes
# each request in TALLYN_PORTAL_LOG. It owns its name before COMMAND starts:
# Qt's portal theme looks for it when the application object is made.
set -eu
portal=$1
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM
mkdir -p "$tmp/home/Documents" "$tmp/chosen"
# What the portal's open answers with: a file that exists.
: >"$tmp/chosen/picked.png"
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config"
export TALLYN_PORTAL_FOLDER="$tmp/chosen" TALLYN_PORTAL_LOG="$tmp/portal.log"
status=0
dbus-run-session --config-file="$(dirname "$0")/../platform/session_bus_without_activation.conf" -- \
  sh -c 'portal=$1
    shift
    pid=
    if [ "$portal" != none ]; then
      "$portal" >"$TALLYN_PORTAL_LOG.ready" &
      pid=$!
      tries=0
      until [ -s "$TALLYN_PORTAL_LOG.ready" ]; do
        tries=$((tries + 1))
        [ $tries -lt 200 ] || { kill $pid; exit 1; }
        sleep 0.05
      done
    fi
    status=0
    "$@" || status=$?
    [ -z "$pid" ] || kill $pid
    exit $status' sh "$portal" "$@" || status=$?
exit $status
