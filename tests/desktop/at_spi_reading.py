# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the real program through AT-SPI the way a screen reader does.

Run by at_spi_reading.sh on a session of its own, with the program started
on Form1. Every call to the program has a time limit: a call that does not
return within it fails the test, so that a hang is a failure, not a stuck run.
Keys go to the program with xdotool, as a user's would.
"""
import subprocess
import sys
import time

import pyatspi

# Seconds a single call to the program may take (the plot is drawn inside
# the activation of its window, which a call may have to wait for).
pyatspi.setTimeout(8000, 15000)

failures = []


def check(condition, what):
    if condition:
        print("ok   " + what)
    else:
        print("FAIL " + what)
        failures.append(what)


def wait(predicate, what, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = predicate()
        except Exception:  # the tree changes under us while windows open
            found = None
        if found:
            return found
        time.sleep(0.1)
    print("FAIL " + what + " (waited %d s)" % seconds)
    failures.append(what)
    raise SystemExit(finish())


def finish():
    print("%d failures" % len(failures))
    return 1 if failures else 0


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True, timeout=30)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "paraboloide":
            return app
    return None


def window(name):
    app = application()
    for w in app or []:
        if w is not None and w.name == name:
            return w
    return None


def active_window(name):
    w = window(name)
    if w is not None and w.getState().contains(pyatspi.STATE_ACTIVE):
        return w
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(node, name, role=None):
    for child in descendants(node):
        if child.name == name and (role is None or child.getRole() == role):
            return child
    return None


def focused(name):
    w = active_window(name)
    if w is None:
        return None
    for child in descendants(w):
        if child.getState().contains(pyatspi.STATE_FOCUSED):
            return child
    return None


def open_window(name):
    w = wait(lambda: active_window(name), name + " is the active window")
    # The window's activation work (and its drawing) has run once it answers.
    wait(lambda: w.getChildCount() > 0, name + " answers")
    return w


BOUNDARIES = [
    pyatspi.TEXT_BOUNDARY_CHAR,
    pyatspi.TEXT_BOUNDARY_WORD_START,
    pyatspi.TEXT_BOUNDARY_WORD_END,
    pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    pyatspi.TEXT_BOUNDARY_LINE_START,
    pyatspi.TEXT_BOUNDARY_LINE_END,
]


def read_text_everywhere(obj, label):
    """Every offset, the end and past it included, and every boundary: each
    call answers within the time limit; the attribute runs cover the text."""
    text = obj.queryText()
    count = text.characterCount
    whole = text.getText(0, -1)
    check(len(whole) == count, "%s: %d characters, text %r" % (label, count, whole))
    answered = True
    runs_cover = True
    for offset in range(0, count + 2):
        for boundary in BOUNDARIES:
            try:
                text.getTextAtOffset(offset, boundary)
                text.getTextBeforeOffset(offset, boundary)
                text.getTextAfterOffset(offset, boundary)
            except Exception as error:
                answered = False
                print("     %s: offset %d boundary %s: %s" % (label, offset, boundary, error))
                break
        if not answered:
            break
        _, start, end = text.getAttributeRun(offset, False)
        if offset < count and not (start <= offset < end):
            runs_cover = False
            print("     %s: attribute run at %d is [%d, %d)" % (label, offset, start, end))
    check(answered, "%s: every offset and boundary answered at once" % label)
    check(runs_cover, "%s: attribute runs hold every character" % label)
    if answered and count > 0:
        line = text.getTextAtOffset(count, pyatspi.TEXT_BOUNDARY_LINE_START)
        check(line[0] == whole, "%s: the line at the end is the whole value %r" % (label, line[0]))
        word = text.getTextAtOffset(count, pyatspi.TEXT_BOUNDARY_WORD_START)
        check(word[0] != "" and whole.endswith(word[0].rstrip()),
              "%s: the word at the end is the last word (%r)" % (label, word[0]))
    return whole


def attempt(reading, *args):
    """Runs one part of the reading; a part that breaks off is a failure,
    and the reading goes on with the next."""
    try:
        return reading(*args)
    except (SystemExit, KeyboardInterrupt):
        raise
    except Exception as error:
        print("FAIL %s broke off: %s: %s" % (reading.__name__, type(error).__name__, error))
        failures.append(reading.__name__)
        return None


def read_page(form1):
    # The introduction page: a read-only text, line by line, a formula one unit.
    panel = find(form1, "Introduzione: paraboloide nello spazio")
    check(panel is not None and panel.getRole() == pyatspi.ROLE_TEXT,
          "the introduction page is a text")
    page = panel.queryText()
    everything = page.getText(0, -1)
    check(everything.startswith("PARABOLOIDE NELLO SPAZIO"), "the page starts with its heading")
    first_line = page.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
    check(first_line.strip() == "PARABOLOIDE NELLO SPAZIO (cap. Quadriche)",
          "the first line is the heading: %r" % first_line)
    at = everything.find("(formula:")
    formula = page.getTextAtOffset(at, pyatspi.TEXT_BOUNDARY_WORD_START)[0]
    check(formula.startswith("(formula: x fratto q") and formula.rstrip().endswith(")"),
          "a formula is one word: %r" % formula[:60])
    count = page.characterCount
    last = page.getTextAtOffset(count, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
    check(last == "ha + e iperbolico se –.", "the last line, asked at the end: %r" % last)


def client_area(name):
    geometry = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name,
                               "getwindowgeometry"], capture_output=True, text=True,
                              timeout=30).stdout
    size = [line for line in geometry.splitlines() if "Geometry:" in line][0].split()[-1]
    return tuple(int(n) for n in size.split("x"))


def read_bar_actions(bar, readout):
    """Increase and Decrease step the bar as the arrow keys do; a value set
    through AT-SPI moves it to the nearest step."""
    actions = bar.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    check("Increase" in names and "Decrease" in names, "the bar's actions: %s" % names)

    def said(incr):
        return ("%.2f:" % incr).replace(".", ",")

    incr = bar.queryValue().currentValue
    for name, change in [("Increase", 0.02), ("Decrease", -0.02), ("Decrease", -0.02)]:
        incr = min(1.11, max(0.53, incr + change))
        if name in names:
            actions.doAction(names.index(name))
        wait(lambda: readout().startswith(said(incr)),
             "%s makes the bar say %s" % (name, said(incr)), seconds=10)
    bar.queryValue().currentValue = 0.75
    wait(lambda: readout().startswith("0,75:"), "a value of 0.75 set through AT-SPI is said",
         seconds=10)
    check(abs(bar.queryValue().currentValue - 0.75) < 1e-9,
          "the bar's value is 0.75: %s" % bar.queryValue().currentValue)


def read_calibration(form2):
    bar = wait(lambda: focused("Form2"), "the calibration bar has the focus")
    check(bar.name == "Barra di calibrazione", "the bar's name: %r" % bar.name)
    # The program runs at a device pixel ratio of 1: the X window's size is
    # the client area in device pixels.
    width, height = client_area("Form2")
    round_ratio = height / width
    print("     Form2's client area: %d x %d device pixels (%.4f)" % (width, height, round_ratio))

    def readout():
        return bar.queryText().getText(0, -1)

    check(readout().startswith("0,51: la figura è "), "after activation: %r" % readout())
    value = bar.queryValue()
    check(abs(value.minimumValue - 0.51) < 1e-9 and abs(value.maximumValue - 1.11) < 1e-9,
          "the bar's range is the ratio's: %s to %s" % (value.minimumValue, value.maximumValue))
    check(value.minimumValue <= value.currentValue <= value.maximumValue,
          "after activation the value %s lies in the range" % value.currentValue)
    # The step nearest the round ratio, and two steps on each side of it.
    nearest = min(range(1, 31), key=lambda v: abs(v * 0.02 + 0.51 - round_ratio))
    for target in sorted({max(1, nearest - 2), nearest, min(30, nearest + 2)}):
        keys("Home", *(["Right"] * (target - 1)))
        incr = target * 0.02 + 0.51
        shown = ("%.2f" % incr).replace(".", ",")
        if abs(incr - round_ratio) <= 0.01 + 1e-9:
            shape = "una circonferenza"
        elif incr > round_ratio:
            shape = "più larga che alta"
        else:
            shape = "più alta che larga"
        expected = "%s: la figura è %s" % (shown, shape)
        said = wait(lambda: readout() == expected and readout(),
                    "the bar at %d says %r" % (target, expected), seconds=10)
        check(abs(bar.queryValue().currentValue - incr) < 1e-9,
              "the bar at %d: %r, value %s" % (target, said, bar.queryValue().currentValue))

    read_bar_actions(bar, readout)

    instruction = find(form2, "KLICCARE  sulla barra di scorrimento fino a che la figura  "
                       "risulti una CIRCONFERENZA")
    check("non esegue alcuna azione" in instruction.description,
          "the instruction button says it does nothing: %r" % instruction.description)
    check(form2.description.startswith("Per calibrare l' impostazione corretta della "
                                       "risoluzione dello SCHERMO"),
          "Form2 says its red instruction: %r" % form2.description[:40])


def read_fields(form2, form3):
    read_text_everywhere(find(form2, "Rapporto tra altezza e larghezza", pyatspi.ROLE_TEXT),
                         "Form2.Text1")
    check(form3.description.startswith("IMPOSTARE I VALORI DELLE COSTANTI"),
          "Form3 says its red instruction")
    for name, value in [("Parametro q", "20"), ("Parametro m", "10"),
                        ("Parametro p, asse z", "30"), ("Angolo alfa in gradi", "45"),
                        ("Angolo beta in gradi", "45")]:
        whole = read_text_everywhere(find(form3, name, pyatspi.ROLE_TEXT), name)
        check(whole == value, "%s holds %s" % (name, value))


def press_avanti(form3):
    avanti = find(form3, "AVANTI (attendere)")
    avanti.queryComponent().grabFocus()
    wait(lambda: avanti.getState().contains(pyatspi.STATE_FOCUSED), "AVANTI has the focus")
    keys("Return")


def read_rejected_field(form3):
    # Letters typed in place of q, the ellipse chosen, then AVANTI.
    q = find(form3, "Parametro q", pyatspi.ROLE_TEXT)
    q.queryEditableText().setTextContents("abc")
    ellipse = find(form3, "Ellisse o Circonferenza")
    ellipse.queryAction().doAction(0)
    wait(lambda: ellipse.getState().contains(pyatspi.STATE_CHECKED), "the ellipse is chosen")
    press_avanti(form3)
    wait(lambda: find(application(), "Parametro q non è un numero"),
         "the message box says why q is rejected")
    keys("Return")
    wait(lambda: q.queryText().characterCount == 0, "the rejected q is emptied")
    check(q.description == "Parametro q non è un numero",
          "the emptied q says why: %r" % q.description)
    q.queryEditableText().setTextContents("20")


def read_full_field(form3):
    # A client fills q to the field's limit in one call, then asks where all
    # of its characters are: the answer must come at once, and the program
    # must answer the next call as quickly.
    q = find(form3, "Parametro q", pyatspi.ROLE_TEXT)
    editable = q.queryEditableText()
    editable.setTextContents("")
    editable.insertText(0, "7" * 40000, 40000)
    wait(lambda: q.queryText().characterCount == 32767, "q holds the field's 32,767 characters")
    for attempt_number in range(2):
        started = time.monotonic()
        q.queryText().getRangeExtents(0, 32767, pyatspi.DESKTOP_COORDS)
        seconds = time.monotonic() - started
        check(seconds < 2, "the extents of a full field came in %.2f s" % seconds)
    editable.setTextContents("20")
    wait(lambda: q.queryText().getText(0, -1) == "20", "q holds 20 again")


def read_plots(form3):
    press_avanti(form3)
    form4 = open_window("Form4")
    first = "Paraboloide ellittico: q = 20; m = 10; p = 30; alfa = 45°; beta = 45°. Punti blu scuro"
    wait(lambda: form4.description.startswith(first), "the first plot is described")
    check("1 grafico nella finestra" in form4.description, "one plot: %r" % form4.description)

    # Ctrl+C says that the picture was copied.
    copied = "Immagine del grafico copiata negli appunti."
    keys("ctrl+c")
    notice = wait(lambda: find(form4, copied), "the copy is announced", seconds=10)
    check(notice.getRole() == pyatspi.ROLE_NOTIFICATION and
          notice.getState().contains(pyatspi.STATE_SHOWING),
          "the copy is announced as a notification")

    find(form4, "RIPRENDI").queryAction().doAction(0)
    press_avanti(open_window("Form3"))
    form4 = open_window("Form4")
    wait(lambda: "Punti verde scuro" in form4.description, "the second plot is described")
    check("2 grafici nella finestra" in form4.description, "two plots: %r" % form4.description)

    find(form4, "Cancella e riprendi").queryAction().doAction(0)
    open_window("Form3")
    cleared = "Finestra del grafico cancellata: nessun grafico."
    check(form4.description == cleared, "after the clear: %r" % form4.description)
    notice = find(form4, cleared)
    check(notice is not None and notice.getRole() == pyatspi.ROLE_NOTIFICATION and
          notice.getState().contains(pyatspi.STATE_SHOWING),
          "the clear is announced as a notification")


def read_every_text_at_its_end():
    """Whatever has text in the four windows answers at its end and past it."""
    texts = [o for o in descendants(application()) if "Text" in pyatspi.listInterfaces(o)]
    check(len(texts) >= 9, "%d objects have text" % len(texts))
    silent = []
    for obj in texts:
        try:
            text = obj.queryText()
            count = text.characterCount
            for offset in (count - 1, count, count + 1):
                for boundary in BOUNDARIES:
                    text.getTextAtOffset(offset, boundary)
                    text.getTextBeforeOffset(offset, boundary)
                    text.getTextAfterOffset(offset, boundary)
        except Exception as error:  # a call past its time limit
            silent.append("%s (%s)" % (obj.name, error))
    check(not silent, "every text answered at its end: %s" % (silent or "all did"))


def main():
    wait(application, "the program is on the AT-SPI bus")
    form1 = open_window("Form1")
    attempt(read_page, form1)
    keys("Tab", "Return")
    form2 = open_window("Form2")
    attempt(read_calibration, form2)
    # One step more, so that "OK - continua" goes on even when the reading
    # of the bar broke off before moving it.
    keys("Right", "Tab", "Tab", "Return")
    form3 = open_window("Form3")
    attempt(read_fields, form2, form3)
    attempt(read_rejected_field, form3)
    attempt(read_full_field, form3)
    attempt(read_plots, form3)
    attempt(read_every_text_at_its_end)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
