# What the scripts that work our windows under Xvfb share; they source it. Needs Xvfb, xdotool,
# xwd and xwininfo.
#
#     source tests/ui/under-xvfb.sh
#     StartScreen 1280x800
#     program & program_pid=$!
#     FindWindow "Control Gallery"                 # sets WINDOW, and X and Y to its client corner
#     Click 10 20; Settle; Shoot picture-name
#
# A script may set `program_pid` to the program it works, whose end then ends the waits at once;
# `rest_x` and `rest_y` to a place on the screen where the pointer lights nothing, for `Settle`;
# `shot` to a number, which then counts the pictures and leads their names; and may define its own
# `Fail`. The waits are long, since a window can be slow to come on a loaded machine.

pictures=${pictures:-build/release/pictures}
mkdir -p "$pictures"
under_xvfb=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
screen_pid=
screen_folder=
idle_question=0

Fail() {
    echo "$*" >&2
    exit 1
}

# The screen: a server of its own, of the size given, on a display that no other server holds. A
# display whose lock file has gone may still have its socket, and a server started there would
# listen nowhere. Unless the script has its own, the server goes when the script ends.
StartScreen() {
    local size=${1:-1280x800} number
    screen_folder=$(mktemp -d "${TMPDIR:-/tmp}/voxtrel-screen.XXXXXX")
    [ -n "$(trap -p EXIT)" ] || trap StopScreen EXIT
    # The programs tell through this file when they are done with what they were asked.
    export VOXTREL_IDLE_FILE=$screen_folder/idle
    for _ in $(seq 20); do
        number=$((100 + RANDOM % 900))
        [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
        # Without -noreset the server starts again whenever its last client leaves, and a program
        # that connects meanwhile is refused.
        Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp -noreset >"$screen_folder/xvfb.log" \
            2>&1 &
        screen_pid=$!
        export DISPLAY=:$number QT_QPA_PLATFORM=xcb
        for _ in $(seq 100); do
            kill -0 "$screen_pid" 2>/dev/null || break
            if xdotool getmouselocation >/dev/null 2>&1; then
                # One that ends right after it answered would take the first window with it.
                sleep 1
                kill -0 "$screen_pid" 2>/dev/null && xdotool getmouselocation >/dev/null 2>&1 &&
                    return 0
                break
            fi
            sleep 0.1
        done
        kill "$screen_pid" 2>/dev/null || true
        wait "$screen_pid" 2>/dev/null || true
        screen_pid=
    done
    Fail "no X server would start: $(tail -2 "$screen_folder/xvfb.log")"
}

StopScreen() {
    [ -z "$screen_pid" ] || kill "$screen_pid" 2>/dev/null || true
    [ -z "$screen_folder" ] || rm -rf "$screen_folder"
    screen_pid= screen_folder=
}

CheckProgram() {
    [ -z "${program_pid:-}" ] || kill -0 "$program_pid" 2>/dev/null || Fail "the program ended"
}

# Waits until the program has handled all that it was sent, has drawn what that changed, and has
# no render, load or search in hand: it says so through VOXTREL_IDLE_FILE.
WaitIdle() {
    idle_question=$((idle_question + 1))
    echo "$idle_question" >"$VOXTREL_IDLE_FILE.question"
    mv "$VOXTREL_IDLE_FILE.question" "$VOXTREL_IDLE_FILE"
    for _ in $(seq 1500); do
        [ "$(cat "$VOXTREL_IDLE_FILE" 2>/dev/null)" = "idle $idle_question" ] && return 0
        CheckProgram
        sleep 0.1
    done
    Fail "the program is still busy after 150 s"
}

# Rests the pointer where it lights nothing, and waits until the program is idle.
Settle() {
    [ -z "${rest_x:-}" ] || xdotool mousemove "$rest_x" "$rest_y"
    WaitIdle
}

# Waits for a shown window of that title, and sets WINDOW, X and Y to it and its corner once the
# program has drawn it.
FindWindow() {
    WINDOW=
    for _ in $(seq 600); do
        # Whether or not the caller has set pipefail: an empty search is no window yet.
        WINDOW=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || :
        [ -n "$WINDOW" ] && break
        CheckProgram
        sleep 0.1
    done
    [ -n "$WINDOW" ] || Fail "no window \"$1\""
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    WaitIdle
}

ShownWindows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

# Waits for a window that is not in the list given, such as a popup menu, which has no title.
WaitNewWindow() {
    for _ in $(seq 600); do
        [ -n "$(comm -13 <(echo "$1") <(ShownWindows))" ] && return 0
        sleep 0.1
    done
    Fail "no new window"
}

WaitWindowGone() {
    for _ in $(seq 600); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    Fail "the window \"$1\" stays"
}

# Places in the client area of the window last found.
At() { xdotool mousemove $((X + $1)) $((Y + $2)); }
Click() {
    At "$1" "$2"
    xdotool click "${3:-1}"
}

# Presses at one place, moves to another in twelve steps, and lets go.
Drag() {
    At "$1" "$2"
    xdotool mousedown 1
    for step in $(seq 12); do
        At $(($1 + ($3 - $1) * step / 12)) $(($2 + ($4 - $2) * step / 12))
        sleep 0.03
    done
    sleep 0.1
    xdotool mouseup 1
}

# A picture of the screen as it is, in PICTURES/NAME.png; `picture` is set to its path.
TakePicture() {
    local name=$1
    if [ -n "${shot:-}" ]; then
        shot=$((shot + 1))
        name=$(printf '%02d-%s' "$shot" "$1")
    fi
    picture=$pictures/$name.png
    python3 "$under_xvfb/screen-picture" "$picture"
}

# The same, once the program is idle.
Shoot() {
    WaitIdle
    TakePicture "$1"
}
