#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs Orca against the real program on a desktop session of its own, walks
# the four windows with the keyboard alone and prints what Orca would have
# spoken, read from its debug log. Speech goes to speech-dispatcher's dummy
# output: nothing is heard and no sound device is needed.
#
# Usage: orca_transcript.sh PROGRAM SCRATCH_DIR
# Exits 77 when a tool is missing.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/a11y_session.sh"
# A session bus of its own, so that nothing reaches the caller's desktop.
a11y_enter_session 500 "$0" "$@"
program="$1"
scratch="$2"
for tool in orca speech-dispatcher; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if missing="$(a11y_missing_tool)"; then
    echo "SKIP: $missing is not installed"
    exit 77
fi
rm -rf "$scratch"
mkdir -p "$scratch"
# Orca's debug log, one for each time Orca starts.
orca_starts=0
debug_log=""
fail() {
    echo "FAIL: $*"
    [ -f "$scratch/marks" ] && transcript
    exit 1
}

# What Orca would have said, step by step; with "check", whether it said
# the key sentences.
transcript() {
    /usr/bin/python3 - "$scratch" "$orca_starts" "${1:-}" <<'PY'
import re, sys
scratch, starts, check = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "check"
marks = scratch + "/marks"
text = "".join(open("%s/orca-debug-%d.out" % (scratch, n), encoding="utf-8",
                    errors="replace").read() for n in range(1, starts + 1))
# One utterance per log entry, with its time; a long one (a page) is cut
# in the transcript.
said = []
for m in re.finditer(r"(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?: ?\{|\n\d\d:)", text, re.S):
    words = " ".join(m.group(2).split())
    if words:
        said.append((m.group(1), words))
steps = [line.split(" ", 1) for line in open(marks).read().splitlines()]
def cut(words):
    return words if len(words) <= 160 else words[:157] + "..."
def between(start, end):
    return [w for t, w in said if start <= t[:15] < end]
print("[start] " + " | ".join(cut(w) for w in between("", steps[0][0][:15])))
for i, (time, keys) in enumerate(steps):
    end = steps[i + 1][0][:15] if i + 1 < len(steps) else "99"
    print("[%s] %s" % (keys, " | ".join(cut(w) for w in between(time[:15], end))))
if not check:
    sys.exit(0)

# What a blind student must have heard.
words = [w for _, w in said]
expected = [
    ("the page's next line", lambda w: w.startswith("I°) Sia la quadrica detta PARABOLOIDE")),
    ("the calibration's red instruction", lambda w: w.startswith("Per calibrare l' impostazione")),
    ("the bar's ratio and a circle", lambda w: w == "0,79: la figura è una circonferenza"),
    ("the bar past the circle", lambda w: w == "0,81: la figura è più larga che alta"),
    ("q's whole value", lambda w: w in ("20", "20.", "20 selected.")),
    ("the message", lambda w: "Parametro q non è un numero" in w),
    ("the parameters' red instruction", lambda w: w.startswith("IMPOSTARE I VALORI DELLE COSTANTI")),
    ("the first plot", lambda w: w.startswith("Paraboloide ellittico: q = 20; m = 10; p = 30; alfa = 45°; "
                                              "beta = 45°. Punti blu scuro")),
    ("the second plot", lambda w: "2 grafici nella finestra" in w),
    ("the clear", lambda w: "Finestra del grafico cancellata" in w),
    ("the copy", lambda w: "Immagine del grafico copiata negli appunti" in w),
    ("the picture's menu", lambda w: "Menu dell'immagine del grafico" in w),
    ("the sheet's print and sentence", lambda w: "Foglio in rilievo stampato nel file" in w
                                       and "Foglio in rilievo del paraboloide ellittico" in w),
    ("the print", lambda w: "Immagine del grafico stampata nel file" in w),
]
missing = [what for what, heard in expected if not any(heard(w) for w in words)]
# What Qt's own text boxes gave: "2 selected." or "2." for "20" (a typed
# key's echo, "2", has no full stop).
cut_short = [w for w in words if re.fullmatch(r"(1|2|3|4|0,7)( selected)?\.", w)]
for what in missing:
    print("FAIL: Orca did not say " + what)
if cut_short:
    print("FAIL: Orca cut values short: %s" % cut_short)
sys.exit(1 if missing or cut_short else 0)
PY
}

# Private home and XDG folders: Orca finds no settings of a user and asks
# nothing; speech-dispatcher keeps its logs here and its socket in the
# session's runtime folder.
export HOME="$scratch/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

a11y_start_session || fail "the session did not start"

# speech-dispatcher with the dummy output module alone.
speechd_conf="$scratch/speechd"
mkdir -p "$speechd_conf/modules" "$scratch/speechd-log"
cat >"$speechd_conf/speechd.conf" <<CONF
LogLevel 3
LogDir "$scratch/speechd-log"
AddModule "dummy" "sd_dummy" ""
AudioOutputMethod "libao"
DefaultModule dummy
DefaultLanguage "it"
CONF
# libao's null driver takes the dummy module's sound.
echo "default_driver=null" >"$HOME/.libao"
speech-dispatcher -s -t 0 -c unix_socket -S default -C "$speechd_conf" \
    >"$scratch/speechd.log" 2>&1 &
a11y_pids+=($!)
wait_for 30 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
    fail "speech-dispatcher did not start: $(cat "$scratch/speechd.log")"

a11y_start_program "$program"
window=""
find_window() { window="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)"; [ -n "$window" ]; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
await() {
    wait_for 60 find_window "$1" || fail "$1 did not open"
    wait_for 60 is_active || fail "$1 did not become the active window"
}
await Form1

# Each step waits on what Orca says, not on its pace: Orca may lag far behind
# the keys on a loaded machine, and what it has not yet read when the
# program ends is never said. `said_from` is the size of the debug log when
# the last keys went out: what Orca said after them lies past it.
said_from=0
# One utterance a line (the first line of a long one).
new_speech() {
    tail -c +$((said_from + 1)) "$debug_log" 2>/dev/null |
        sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' \?{.*/\1/p"
}
heard() { new_speech | grep -F -- "$1" >/dev/null; }
orca_pid=""
orca_gone() { [ -n "$orca_pid" ] && ! kill -0 "$orca_pid" 2>/dev/null; }
heard_or_gone() { heard "$1" || orca_gone; }
# What Orca says on its start beyond its greeting: the window in front.
read_front() { new_speech | grep -vxF "Screen reader on." | grep . >/dev/null; }
# Waits until Orca has said $1 since the last keys (no keys are sent). An
# Orca started elsewhere with --replace ends every other Orca of the user:
# when this one has ended, it starts again and reads the window in front,
# which holds what the keys brought (the focus, the value, the window) but
# not what only an event says (a selection, a key's echo, a notice); the
# key sentences are checked at the end over everything said.
expect() {
    wait_for 60 heard_or_gone "$1" && heard "$1" && return 0
    orca_gone || fail "Orca did not say \"$1\""
    [ $orca_starts -lt 4 ] || fail "Orca ended before it said \"$1\", $orca_starts times"
    echo "Orca ended before it said \"$1\": it starts again"
    start_orca
    wait_for 15 heard "$1" && return 0
    wait_for 60 read_front || fail "Orca, started again, did not read the window in front"
}
# Sends the keys after the first argument, then waits until Orca says it.
step() {
    local expected="$1"
    shift
    said_from="$(stat -c %s "$debug_log")"
    echo "$(date +%H:%M:%S.%N) $*" >>"$scratch/marks"
    xdotool key --delay 100 "$@"
    expect "$expected"
}

# Orca will not start beside another Orca of the same user, and with
# --replace it kills every other one, a user's own screen reader and the
# Orca of another build's run of this test on the machine alike. In a
# process namespace of its own it sees none of them (one started outside
# with --replace still ends it: see expect).
orca_apart=(unshare --map-current-user --pid --mount-proc --kill-child)
if ! "${orca_apart[@]}" true 2>/dev/null; then
    orca_apart=()
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "SKIP: another Orca runs for this user, and no process namespace keeps this one apart"
        exit 77
    fi
fi
# The steps read Orca's debug log while it runs: a line at a time, not a
# block at a time. Orca loads this file from its settings folder on start.
mkdir -p "$scratch/orca-prefs"
cat >"$scratch/orca-prefs/orca-customizations.py" <<'PY'
from orca import debug

if debug.debugFile is not None:
    debug.debugFile.reconfigure(line_buffering=True)
PY
orca_started() { [ -s "$debug_log" ]; }
start_orca() {
    orca_starts=$((orca_starts + 1))
    debug_log="$scratch/orca-debug-$orca_starts.out"
    said_from=0
    "${orca_apart[@]}" orca --user-prefs "$scratch/orca-prefs" --debug-file="$debug_log" \
        >>"$scratch/orca.log" 2>&1 &
    orca_pid=$!
    a11y_pids+=($orca_pid)
    wait_for 60 orca_started || fail "Orca did not start: $(tail -n 20 "$scratch/orca.log")"
}
start_orca
# On its start Orca reads the window in front, down to the page's hint. If
# it has not read it (it came up before the program's windows reached the
# bus), the focus goes to AVANTI and back, which it reads; on Form1 those
# keys change nothing else.
if ! wait_for 60 heard "pagina di sola lettura"; then
    echo "Orca has not read Form1 yet: the focus goes to AVANTI and back"
    step "AVANTI push button" Tab
    step "Introduzione: paraboloide nello spazio read only text" shift+Tab
fi

# Form1: the page has the focus; two lines down, then AVANTI.
step "I°) Sia la quadrica detta PARABOLOIDE" Down
step "(formula: x fratto q" Down
step "AVANTI push button" Tab
step "Barra di calibrazione" Return
expect "Per calibrare l' impostazione"
await Form2
# The calibration by ear: right until the bar says the figure is a circle,
# one step past it and back, then "OK - continua".
circle=": la figura è una circonferenza"
for _ in $(seq 30); do
    step ": la figura è" Right
    heard "$circle" && break
done
heard "$circle" || fail "the bar never said the figure is a circle"
step ": la figura è più larga che alta" Right
step "$circle" Left
step "Rapporto tra altezza e larghezza text" Tab
step "OK - continua push button" Tab
step "Parametro q text" Return
expect "IMPOSTARE I VALORI DELLE COSTANTI"
await Form3
# Letters in q, the ellipse chosen, AVANTI: the message, then back to q.
step "entire document selected" ctrl+a
step "Selection deleted" x
step "Parametro m text" Tab
step "Parametro p, asse z text" Tab
step "AVANTI (attendere) push button" Tab
step "ESCI push button" Tab
step "Angolo alfa in gradi text" Tab
step "Angolo beta in gradi text" Tab
step "Consigli sui valori da impostare" Tab
step "Ellisse o Circonferenza" Tab
step "selected" space
step "Parametro q text" Tab
step "Parametro m text" Tab
step "Parametro p, asse z text" Tab
step "AVANTI (attendere) push button" Tab
step "Parametro q non è un numero" Return
expect "OK push button"
step "AVANTI (attendere) push button" Return
step "Parametro p, asse z text" shift+Tab
step "Parametro m text" shift+Tab
step "Parametro q text" shift+Tab
step "2" 2
step "0" 0
step "Parametro m text" Tab
step "Parametro p, asse z text" Tab
step "AVANTI (attendere) push button" Tab
step "1 grafico nella finestra" Return
await Form4
# The picture copied: said, though nothing on the window changes.
step "Immagine del grafico copiata negli appunti" ctrl+c
# The menu key: Orca hears which menu opened, then its first entry; Escape
# closes it.
step "Menu dell'immagine del grafico" Menu
step "Copia immagine" Down
step "escape" Escape
# The sheet in relief to a PDF file (no printer here: Return prints to a file
# in the home folder): the dialog's words, then, once it has closed, where
# the sheet went and what it holds.
step "Stampa in rilievo" ctrl+shift+p
step "Foglio in rilievo stampato nel file" Return
# The ordinary print, the same way.
step "Stampa" ctrl+p
step "Immagine del grafico stampata nel file" Return
# RIPRENDI, then AVANTI again: a second plot.
step "Cancella e riprendi push button" Tab
step "RIPRENDI push button" Tab
step "AVANTI (attendere) push button" Return
await Form3
step "2 grafici nella finestra" Return
await Form4
# "Cancella e riprendi" (RIPRENDI has kept the focus), then ESCI from the
# parameters.
step "Cancella e riprendi push button" shift+Tab
step "Finestra del grafico cancellata" Return
expect "AVANTI (attendere) push button"
await Form3
step "ESCI push button" Tab
said_from="$(stat -c %s "$debug_log")"
echo "$(date +%H:%M:%S.%N) Return" >>"$scratch/marks"
xdotool key Return
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_for 60 program_ended || fail "ESCI did not end the program"

transcript check
