#!/usr/bin/env bash
# Runs a command on an X server of its own, with a preferences folder of its
# own, and ends the server when the command ends. Tests that send input, read
# the clipboard or take screenshots then run side by side without seeing each
# other's windows, focus or saved folders.
#   own-display.sh [Xvfb options --] command [args...]
# Without options the screen is 1280 x 1024 at 24 bits.
set -u
options=(-screen 0 1280x1024x24)
case "${1:-}" in
-*)
    options=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    shift
    ;;
esac
if [ $# -eq 0 ]; then
    echo "usage: own-display.sh [Xvfb options --] command [args...]" >&2
    exit 2
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kestrilon-display.XXXXXX") || exit 1
server=
finish() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$scratch"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The server picks a free display number itself and writes it once it takes
# clients (-displayfd), so servers started at the same moment never collide.
# -noreset: a server that resets when its last client leaves drops a client
# that connects during the reset.
mkfifo "$scratch/ready"
Xvfb -displayfd 3 "${options[@]}" -noreset -nolisten tcp \
    3>"$scratch/ready" >"$scratch/server.log" 2>&1 &
server=$!
if ! read -r number <"$scratch/ready" || [ -z "$number" ]; then
    echo "own-display.sh: the X server did not start:" >&2
    cat "$scratch/server.log" >&2
    exit 1
fi

mkdir "$scratch/config"
DISPLAY=":$number" XDG_CONFIG_HOME="$scratch/config" "$@"
exit $?
