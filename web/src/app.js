// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
// The lesson's four windows in one page: the window flow, each window's
// handlers, and the drawings filled from the cores' pixel buffers.
(function () {
  const $ = (id) => document.getElementById(id);
  const TWIPS_PER_PIXEL = 15;
  const twipsToPixels = (twips) => Math.round(twips / TWIPS_PER_PIXEL);

  // ---- Layout: every control where its twips put it -------------------
  for (const control of document.querySelectorAll("[data-twips]")) {
    const [left, top, width, height] = control.dataset.twips.split(" ").map(Number);
    Object.assign(control.style, {
      left: `${twipsToPixels(left)}px`,
      top: `${twipsToPixels(top)}px`,
      width: `${twipsToPixels(width)}px`,
      height: `${twipsToPixels(height)}px`,
    });
  }
  for (const window_ of document.querySelectorAll(".window.normal")) {
    const client = window_.querySelector(".client");
    client.style.width = `${twipsToPixels(Number(window_.dataset.width))}px`;
    client.style.height = `${twipsToPixels(Number(window_.dataset.height))}px`;
  }

  // "Ellisse o Circonferenza" needs a little more than its design width with
  // the browser's faces: both options grow to the right, within their frame,
  // to one width, so that their circles stay in one column.
  function fitOptions() {
    const options = [...document.querySelectorAll("#Form3-Frame2 .option")];
    const frame = document.getElementById("Form3-Frame2");
    const room = frame.clientWidth - options[0].offsetLeft - 4;
    const widest = Math.max(...options.map((o) => o.scrollWidth), options[0].offsetWidth);
    for (const option of options) option.style.width = `${Math.min(widest, room)}px`;
  }

  function backgroundRgb() {
    const probe = document.createElement("div");
    probe.style.color = getComputedStyle(document.documentElement)
      .getPropertyValue("--window-background");
    document.body.append(probe);
    const rgb = getComputedStyle(probe).color.match(/\d+/g).map(Number);
    probe.remove();
    return rgb.slice(0, 3);
  }

  // ---- Message box: text, one OK button, modal ------------------------
  const messageBox = $("messageBox");
  function showMessage(text) {
    $("messageBox-text").textContent = text;
    return new Promise((resolve) => {
      messageBox.addEventListener("close", () => resolve(), { once: true });
      messageBox.showModal();
      $("messageBox-ok").focus();
    });
  }

  // ---- Window flow ------------------------------------------------------
  const order = ["Form1", "Form2", "Form3", "Form4"];
  const windows = {};
  let topZ = 0;
  let activeId = null;
  let ended = false;

  function register(id, activate) {
    windows[id] = { id, el: $(id), activate, created: false, lastFocus: null };
    windows[id].el.addEventListener("focusin", (event) => {
      windows[id].lastFocus = event.target;
    });
  }

  function firstTabbable(el) {
    return el.querySelector(
      "input:not([type=radio]), input[type=radio]:checked, button, [tabindex='0']");
  }

  function updateTaskbar() {
    const list = $("taskbar-list");
    list.replaceChildren();
    for (const id of order) {
      const w = windows[id];
      if (!w || !w.created) continue;
      const item = document.createElement("li");
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = id;
      button.setAttribute("aria-label", `Finestra ${id}`);
      if (id === activeId) button.setAttribute("aria-current", "true");
      button.addEventListener("click", () => bringToFront(id));
      item.append(button);
      list.append(item);
    }
  }

  // The window comes in front, takes the keyboard and does its activation
  // work; the others stay open beneath it and out of the keyboard's way.
  function bringToFront(id) {
    if (ended) return;
    const w = windows[id];
    if (activeId === id) return;
    for (const other of Object.values(windows)) {
      other.el.inert = other !== w;
      other.el.classList.toggle("active", other === w);
    }
    w.el.style.zIndex = String(++topZ);
    activeId = id;
    updateTaskbar();
    const focus = w.lastFocus && w.el.contains(w.lastFocus) ? w.lastFocus : firstTabbable(w.el);
    if (focus) focus.focus({ preventScroll: true });
    w.activate();
  }

  function showForm(id) {
    const w = windows[id];
    if (!w.created) {
      w.created = true;
      w.el.hidden = false;
      if (id === "Form3") fitOptions();
    }
    bringToFront(id);
  }

  function endProgram() {
    ended = true;
    for (const w of Object.values(windows)) w.el.hidden = true;
    $("taskbar").hidden = true;
    $("ended").hidden = false;
    $("ended").focus();
    window.close();
  }

  // ---- Drawings ---------------------------------------------------------
  function clientSize(canvas) {
    const client = canvas.parentElement;
    return [client.clientWidth, client.clientHeight];
  }
  function sizeDrawing(canvas, drawing) {
    const [width, height] = clientSize(canvas);
    drawing.setClientArea(width, height, window.devicePixelRatio || 1);
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
  }
  // Copies what changed since the last paint from the core's buffer, which
  // the canvas sees in place (no copy of the whole picture).
  function paint(canvas, drawing) {
    const width = drawing.deviceWidth();
    const height = drawing.deviceHeight();
    let [x, y, w, h] = drawing.takeChanged();
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      [x, y, w, h] = [0, 0, width, height];
    }
    if (w === 0 || h === 0) return;
    const buffer = drawing.buffer();
    const stride = drawing.stride();
    const pixels = new Uint8ClampedArray(buffer.buffer, buffer.byteOffset, buffer.length);
    const image = new ImageData(pixels, stride, buffer.length / 4 / stride);
    canvas.getContext("2d").putImageData(image, 0, 0, x, y, w, h);
  }

  function start(core) {
    const background = backgroundRgb();

    // ---- Form1 ----------------------------------------------------------
    register("Form1", () => {});
    $("Form1-Command1").addEventListener("click", () => showForm("Form2"));

    // ---- Form2 ----------------------------------------------------------
    const form2 = new core.CalibrationWindow(...background);
    const form2Canvas = $("Form2-drawing");
    const HScroll1 = $("Form2-HScroll1");
    function showIncr() {
      $("Form2-Text1").value = form2.incrText();
      HScroll1.setAttribute("aria-valuetext", form2.spokenValue());
      paint(form2Canvas, form2);
    }
    register("Form2", () => {
      sizeDrawing(form2Canvas, form2);
      form2.activate();
      showIncr();
    });
    // A click in the trough moves the bar by one step towards it, as a
    // scroll bar's trough does; the thumb itself is dragged as usual.
    HScroll1.addEventListener("pointerdown", (event) => {
      const box = HScroll1.getBoundingClientRect();
      const thumb = 16;
      const min = Number(HScroll1.min);
      const max = Number(HScroll1.max);
      const value = Number(HScroll1.value);
      const centre = box.left + thumb / 2 + ((value - min) / (max - min)) * (box.width - thumb);
      if (Math.abs(event.clientX - centre) <= thumb / 2) return;
      event.preventDefault();
      HScroll1.focus();
      const next = Math.min(max, Math.max(min, value + (event.clientX > centre ? 1 : -1)));
      if (next !== value) {
        HScroll1.value = String(next);
        HScroll1.dispatchEvent(new Event("change"));
      }
    });
    // "change": once per step of the keys, once when a dragged thumb is let go.
    HScroll1.addEventListener("change", () => {
      form2.scrollChanged(Number(HScroll1.value));
      showIncr();
    });
    $("Form2-Command1").addEventListener("click", () => {
      if (form2.accepted()) {
        showForm("Form3");
      } else {
        showMessage("Impostare la risoluzione SCHERMO");
      }
    });
    $("Form2-Command3").addEventListener("click", endProgram);

    // ---- Form3 ----------------------------------------------------------
    const empty = { kind: "empty" };
    const form3 = {
      PQ: { kind: "nothing" }, PM: { kind: "nothing" }, PP: { kind: "nothing" },
      AA: { kind: "nothing" }, AB: { kind: "nothing" },
      Codip: { kind: "nothing" }, Contr: { kind: "nothing" },
      Miocolor: 0,
    };
    const fields = [
      { box: "Form3-Text1", cell: "PQ", message: "Parametro q non è un numero" },
      { box: "Form3-Text2", cell: "PM", message: "Parametro m non è un numero" },
      { box: "Form3-Text3", cell: "PP", message: "Parametro p non è un numero" },
      { box: "Form3-Text6", cell: "AA", message: "Angolo alfa non è un numero" },
      { box: "Form3-Text7", cell: "AB", message: "Angolo beta non è un numero" },
    ];
    const spokenNames = {
      "Form3-Text1": "Parametro q", "Form3-Text2": "Parametro m",
      "Form3-Text3": "Parametro p, asse z", "Form3-Text6": "Angolo alfa in gradi",
      "Form3-Text7": "Angolo beta in gradi",
    };
    for (const [id, name] of Object.entries(spokenNames)) $(id).setAttribute("aria-label", name);
    const paint3 = (box, rejected, message) => {
      box.classList.toggle("rejected", rejected);
      box.setAttribute("aria-invalid", String(rejected));
      if (message) box.setAttribute("aria-description", message);
      else box.removeAttribute("aria-description");
    };
    register("Form3", () => {
      for (const field of fields) paint3($(field.box), false);
      if (!(form3.Contr.kind === "value" && form3.Contr.value === 1)) {
        form3.Contr = { kind: "value", value: 1 };
        form3.Codip = empty;
      }
    });
    $("Form3-Option1").addEventListener("change", () => {
      form3.Codip = { kind: "value", value: 1 };
    });
    $("Form3-Option2").addEventListener("change", () => {
      form3.Codip = { kind: "value", value: 2 };
    });
    async function readField(field) {
      const box = $(field.box);
      const number = core.readNumber(box.value);
      if (number !== null) {
        form3[field.cell] = { kind: "value", value: number };
        return;
      }
      await showMessage(field.message);
      box.value = "";
      paint3(box, true, field.message);
      form3[field.cell] = empty;
    }
    let checking = false;
    $("Form3-Command2").addEventListener("click", async () => {
      if (checking) return;
      checking = true;
      performance.mark("plot-click");
      // Tests wait for the end of the whole check, message boxes included.
      document.documentElement.dataset.handling = "true";
      try {
        if (!$("Form3-Option1").checked && !$("Form3-Option2").checked) {
          await showMessage(" Manca la Scelta della Figura");
          return;
        }
        // q, m, p, alfa, beta in turn; the first rejected one stops the rest.
        for (const field of fields) {
          await readField(field);
          if (form3[field.cell].kind === "empty") return;
        }
        if (form3.Miocolor < 0) form3.Miocolor = 0;
        if (form3.Miocolor > 6) form3.Miocolor = 0;
        showForm("Form4");
        // The benchmark reads the way from the click to the plot.
        performance.measure("plot-from-click", "plot-click");
      } finally {
        checking = false;
        delete document.documentElement.dataset.handling;
      }
    });
    $("Form3-Command1").addEventListener("click", endProgram);

    // ---- Form4 ----------------------------------------------------------
    const form4 = new core.PlotWindow(...background);
    const form4Canvas = $("Form4-drawing");
    const status = $("Form4-status");
    const say = (text) => {
      // A new node, so that the same sentence twice is said twice.
      status.replaceChildren(document.createTextNode(text));
    };
    register("Form4", () => {
      const cells = ["PQ", "PM", "PP", "AA", "AB"].map((name) => form3[name]);
      if (cells.some((cell) => cell.kind !== "value")) return;
      performance.mark("plot-start");
      sizeDrawing(form4Canvas, form4);
      // No figure chosen draws as the hyperbola, like any value but 1.
      const Codip = form3.Codip.kind === "value" ? form3.Codip.value : 0;
      form3.Miocolor = form4.activate(...cells.map((cell) => cell.value), Codip,
                                      form2.incr(), form3.Miocolor);
      performance.measure("plot-sampling", "plot-start");
      paint(form4Canvas, form4);
      // The benchmark reads the activation's time, sampling and canvas.
      performance.measure("plot-activation", "plot-start");
      say(form4.description());
    });
    $("Form4-Command1").addEventListener("click", () => showForm("Form3"));
    $("Form4-Command2").addEventListener("click", () => {
      form4.clear();
      paint(form4Canvas, form4);
      say(core.clearedDescription());
      showForm("Form3");
    });
    $("Form4-Command3").addEventListener("click", endProgram);
    setUpPictureMenu(core, form4, form4Canvas, say);

    window.addEventListener("resize", () => {
      for (const [id, canvas, drawing] of [["Form2", form2Canvas, form2],
                                            ["Form4", form4Canvas, form4]]) {
        if (!windows[id].created) continue;
        sizeDrawing(canvas, drawing);
        paint(canvas, drawing);
      }
    });

    showForm("Form1");
    document.documentElement.dataset.ready = "true";
    performance.mark("lesson-ready");
  }

  // ---- The plot's picture: copy, save, print --------------------------
  function setUpPictureMenu(core, form4, canvas, say) {
    const menu = $("Form4-menu");
    const menuButton = $("Form4-menuButton");
    const items = [...menu.querySelectorAll("[role=menuitem]")];
    const download = (blob, name) => {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(blob);
      link.download = name;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    };
    const pngBlob = () => new Promise((resolve) => canvas.toBlob(resolve, "image/png"));

    function openMenu(x, y) {
      menu.hidden = false;
      const client = canvas.parentElement.getBoundingClientRect();
      menu.style.left = `${Math.min(x - client.left, client.width - menu.offsetWidth)}px`;
      menu.style.top = `${Math.min(y - client.top, client.height - menu.offsetHeight)}px`;
      menuButton.setAttribute("aria-expanded", "true");
      items[0].focus();
    }
    function closeMenu(returnFocus) {
      if (menu.hidden) return;
      menu.hidden = true;
      menuButton.setAttribute("aria-expanded", "false");
      if (returnFocus) menuButton.focus();
    }

    async function copy() {
      try {
        await navigator.clipboard.write([new ClipboardItem({ "image/png": pngBlob() })]);
        say("Immagine del grafico copiata negli appunti.");
      } catch (error) {
        say("Il browser non permette di copiare l’immagine: salvarla come PNG.");
      }
    }
    // As on the desktop, an empty window is not saved or printed (a copy of
    // it is allowed: the clipboard's image is the window's).
    const nothingTo = (verb) =>
      `Non c'è nessun grafico da ${verb}: la finestra del grafico è vuota.`;
    const refusedOnEmpty = async (verb) => {
      if (form4.plots() > 0) return false;
      await showMessage(nothingTo(verb));
      return true;
    };
    async function savePng() {
      if (await refusedOnEmpty("salvare")) return;
      download(await pngBlob(), "paraboloide.png");
      say("Immagine del grafico salvata come paraboloide.png.");
    }
    async function saveSvg() {
      if (await refusedOnEmpty("salvare")) return;
      download(new Blob([form4.svg()], { type: "image/svg+xml" }), "paraboloide.svg");
      say("Immagine del grafico salvata come paraboloide.svg.");
    }
    // The last plot's sections on an A4 page to read by touch, as an SVG
    // download for swell paper or an embosser. The braille (liblouis and
    // its Italian table) is loaded the first time only.
    const notPrinted = "Il foglio in rilievo non è stato stampato: ";
    // The first load takes a moment: a request pressed again meanwhile
    // gives no second file.
    let tactileBusy = false;
    async function printTactile() {
      if (tactileBusy) return;
      tactileBusy = true;
      try {
        await writeTactile();
      } finally {
        tactileBusy = false;
      }
    }
    async function writeTactile() {
      if (await refusedOnEmpty("stampare in rilievo")) return;
      try {
        core.braille = await paraboloideBraille.load();
      } catch (error) {
        core.braille = null;
      }
      const sheet = form4.sheet();
      if (sheet.failure) {
        await showMessage(notPrinted + (sheet.failure === "table"
          ? "non è stato possibile caricare la tavola braille «it-it-comp6.utb» " +
            "(i file liblouis.js e braille-tables.js accanto alla pagina)."
          : "una scritta è troppo lunga per essere scritta in braille."));
        return;
      }
      download(new Blob([sheet.svg], { type: "image/svg+xml" }), "paraboloide-rilievo.svg");
      say(`Foglio in rilievo salvato come paraboloide-rilievo.svg. ${sheet.description}`);
    }
    async function print() {
      if (await refusedOnEmpty("stampare")) return;
      window.print();
    }
    const actions = {
      "Form4-copy": copy, "Form4-savePng": savePng, "Form4-saveSvg": saveSvg,
      "Form4-print": print, "Form4-tactile": printTactile,
    };
    for (const item of items) {
      item.addEventListener("click", () => {
        closeMenu(true);
        actions[item.id]();
      });
    }
    menu.addEventListener("keydown", (event) => {
      const at = items.indexOf(document.activeElement);
      if (event.key === "ArrowDown") items[(at + 1) % items.length].focus();
      else if (event.key === "ArrowUp") items[(at - 1 + items.length) % items.length].focus();
      else if (event.key === "Escape" || event.key === "Tab") closeMenu(true);
      else return;
      event.preventDefault();
    });
    menuButton.addEventListener("click", () => {
      const box = menuButton.getBoundingClientRect();
      openMenu(box.left, box.top);
    });
    const client = canvas.parentElement;
    client.addEventListener("contextmenu", (event) => {
      event.preventDefault();
      openMenu(event.clientX, event.clientY);
    });
    document.addEventListener("pointerdown", (event) => {
      if (!menu.contains(event.target)) closeMenu(false);
    });
    $("Form4").addEventListener("keydown", (event) => {
      const key = event.key.toLowerCase();
      if (event.key === "ContextMenu" || (event.shiftKey && event.key === "F10")) {
        const box = menuButton.getBoundingClientRect();
        openMenu(box.left, box.top);
      } else if ((event.ctrlKey || event.metaKey) && key === "c" && !event.shiftKey) {
        copy();
      } else if ((event.ctrlKey || event.metaKey) && key === "s") {
        savePng();
      } else if ((event.ctrlKey || event.metaKey) && !event.shiftKey && key === "p") {
        print();
      } else if ((event.ctrlKey || event.metaKey) && event.shiftKey && key === "p") {
        printTactile();
      } else {
        return;
      }
      event.preventDefault();
    });
    // Whatever starts the print (the menu, Ctrl+P, the browser's own), the
    // page prints the picture.
    window.addEventListener("beforeprint", () => {
      $("print-picture").src = canvas.toDataURL("image/png");
    });
  }

  // The core, with WebAssembly's vector instructions where the browser has
  // them: a plot then takes less. The probe is a function that makes one
  // vector (i32.const 0, i32x4.splat).
  const vectorProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123,
    3, 2, 1, 0, 10, 8, 1, 6, 0, 65, 0, 253, 17, 11]);
  function loadCore() {
    const vectors = WebAssembly.validate(vectorProbe);
    document.documentElement.dataset.core = vectors ? "vectors" : "compat";
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = vectors ? "paraboloide_core.js" : "paraboloide_core_compat.js";
      script.onload = resolve;
      script.onerror = reject;
      document.body.append(script);
    });
  }
  loadCore().then(() => createParaboloideCore()).then(start);
})();
