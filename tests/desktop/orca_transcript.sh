#!/usr/bin/env bash
# Runs Orca against the real program on a desktop session of its own, walks
# the four windows with the keyboard alone and prints what Orca would have
# spoken, read from its debug log. Speech goes to speech-dispatcher's dummy
# output: nothing is heard and no sound device is needed.
#
# Usage: orca_transcript.sh PROGRAM SCRATCH_DIR
# Exits 77 when a tool is missing.
set -uo pipefail
if [ -z "${ORCA_TRANSCRIPT_IN_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
    # A session bus of its own, so that nothing reaches the caller's desktop.
    exec env ORCA_TRANSCRIPT_IN_SESSION=1 timeout --kill-after=10 300 \
        dbus-run-session -- "$0" "$@"
fi
program="$1"
scratch="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/a11y_session.sh"
for tool in orca speech-dispatcher; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if missing="$(a11y_missing_tool)"; then
    echo "SKIP: $missing is not installed"
    exit 77
fi
rm -rf "$scratch"
mkdir -p "$scratch"
fail() {
    echo "FAIL: $*"
    exit 1
}

# Private home and XDG folders: Orca finds no settings of a user and asks
# nothing, and speech-dispatcher puts its socket and logs here.
export HOME="$scratch/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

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
wait_for 20 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
    fail "speech-dispatcher did not start: $(cat "$scratch/speechd.log")"

a11y_start_program "$program"
window=""
find_window() { window="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)"; [ -n "$window" ]; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
await() {
    wait_for 30 find_window "$1" || fail "$1 did not open"
    wait_for 30 is_active || fail "$1 did not become the active window"
}
await Form1

debug_log="$scratch/orca-debug.out"
orca --replace --user-prefs "$scratch/orca-prefs" --debug-file="$debug_log" \
    >"$scratch/orca.log" 2>&1 &
a11y_pids+=($!)
orca_ready() { grep -q "SPEECH OUTPUT" "$debug_log" 2>/dev/null; }
wait_for 60 orca_ready || fail "Orca did not start: $(tail -n 20 "$scratch/orca.log")"

# Waits until Orca has spoken again and is quiet for a moment.
spoken_lines() {
    local n
    n="$(grep -c "SPEECH OUTPUT" "$debug_log" 2>/dev/null)"
    echo "${n:-0}"
}
settle() {
    local before now stable=0 deadline=$((SECONDS + 20))
    before="$(spoken_lines)"
    while [ $SECONDS -lt $deadline ] && [ $stable -lt 15 ]; do
        sleep 0.1
        now="$(spoken_lines)"
        if [ "$now" = "$before" ]; then
            stable=$((stable + 1))
        else
            stable=0
            before="$now"
        fi
    done
}
step() {
    echo "$(date +%H:%M:%S.%N) $*" >>"$scratch/marks"
    xdotool key --delay 150 "$@"
    settle
}

# Form1: the page has the focus; two lines down, then AVANTI.
settle
step Down
step Down
step Tab
step Return
await Form2
settle
# The calibration by ear: right until the bar says the figure is a circle
# (0,79 on this screen), one step past it and back, then "OK - continua".
for _ in $(seq 13); do
    step Right
done
step Right
step Left
step Tab
step Tab
step Return
await Form3
settle
# Letters in q, the ellipse chosen, AVANTI: the message, then back to q.
step ctrl+a
step x
for _ in 1 2 3 4 5 6 7 8; do
    step Tab
done
step space
for _ in 1 2 3 4; do
    step Tab
done
step Return
step Return
step shift+Tab
step shift+Tab
step shift+Tab
step 2 0
step Tab
step Tab
step Tab
step Return
await Form4
settle
# The picture copied: said, though nothing on the window changes.
step ctrl+c
# RIPRENDI, then AVANTI again: a second plot.
step Tab
step Tab
step Return
await Form3
settle
step Return
await Form4
settle
# "Cancella e riprendi" (RIPRENDI has kept the focus), then ESCI from the
# parameters.
step shift+Tab
step Return
await Form3
settle
step Tab
step Return

# What Orca would have said, step by step.
/usr/bin/python3 - "$debug_log" "$scratch/marks" <<'PY'
import re, sys
log, marks = sys.argv[1], sys.argv[2]
text = open(log, encoding="utf-8", errors="replace").read()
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
    ("the first plot", lambda w: w.startswith("Paraboloide ellittico, q 20, m 10, p 30, alfa 45, "
                                              "beta 45, punti blu scuro")),
    ("the copy", lambda w: "Immagine del grafico copiata negli appunti" in w),
    ("the second plot", lambda w: "2 grafici sulla finestra" in w),
    ("the clear", lambda w: "Finestra del grafico cancellata" in w),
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
