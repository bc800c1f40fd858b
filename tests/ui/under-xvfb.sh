# What the scripts that work our windows under Xvfb share; they source it. Needs Xvfb, xdotool,
# xwd and xwininfo.
#
#     source tests/ui/under-xvfb.sh
#     StartScreen 1280x800
#     program & ; FindWindow "Control Gallery"     # sets X and Y, its client corner
#     At 10 20; xdotool click 1; Shoot picture-name

pictures=${pictures:-build/release/pictures}
mkdir -p "$pictures"

StartScreen() {
    # A display whose lock file has gone may still have its socket, and a server started there
    # would listen nowhere.
    local display=:$((90 + RANDOM % 100))
    while [ -e "/tmp/.X${display#:}-lock" ] || [ -e "/tmp/.X11-unix/X${display#:}" ]; do
        display=:$((90 + RANDOM % 100))
    done
    Xvfb "$display" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
    screen_server=$!
    trap 'kill $screen_server 2>/dev/null || true' EXIT
    export DISPLAY=$display QT_QPA_PLATFORM=xcb
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}

# Waits for a shown window of that title, and sets X and Y to its corner.
FindWindow() {
    local window=
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no window \"$1\"" >&2; return 1; }
    eval "$(xdotool getwindowgeometry --shell "$window")"
    sleep 0.5
}

# A place in the client area of the window last found.
At() { xdotool mousemove $((X + $1)) $((Y + $2)); }

# Presses at one place, moves to another in eight steps, and lets go.
Drag() {
    At "$1" "$2"
    xdotool mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        At $(($1 + ($3 - $1) * step / 8)) $(($2 + ($4 - $2) * step / 8))
        sleep 0.03
    done
    xdotool mouseup 1
    sleep 0.2
}

Shoot() {
    sleep 0.4
    python3 "$(dirname "${BASH_SOURCE[0]}")/screen-picture" "$pictures/$1.png"
}
