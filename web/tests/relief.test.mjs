// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet in relief out of the page: an A4 SVG read back by xmllint and
// rsvg-convert, its raised dots, lines and ink where the desktop's sheet of
// the same plot has them (the native sheet_probe), and the live region's
// sentence.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, cpSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync }
  from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, describe, test } from "node:test";
import { launch } from "./browser.mjs";
import { readPng, validSvg } from "./files.mjs";
import { activeWindow, expectRefused, firstPlot, toEmptyPlotWindow } from "./lesson.mjs";
import { buildDir, siteDir } from "./paths.mjs";

let browser;
let scratch;
before(async () => {
  browser = await launch();
  scratch = mkdtempSync(path.join(os.tmpdir(), "paraboloide-relief-"));
});
after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

const desktopSheets = () => JSON.parse(execFileSync(
  path.join(buildDir, "native/src/web/sheet_probe"), { encoding: "utf8" }));

const numbers = (text) => text.trim().split(/[\s,]+/).map(Number);
function svgParts(svg) {
  const dots = [...svg.matchAll(/<circle cx="([^"]+)" cy="([^"]+)" r="([^"]+)"/g)]
    .map((m) => [Number(m[1]), Number(m[2]), Number(m[3])]);
  const lines = [...svg.matchAll(/<(polyline|polygon) points="([^"]+)" stroke-width="([^"]+)"([^>]*)/g)]
    .map((m) => ({ closed: m[1] === "polygon", width: Number(m[3]), points: numbers(m[2]),
      dashed: m[4].includes('stroke-dasharray="3 3"') }));
  const ink = [...svg.matchAll(/<text x="([^"]+)" y="([^"]+)">([^<]*)<\/text>/g)]
    .map((m) => ({ at: [Number(m[1]), Number(m[2])], text: m[3].replaceAll("&amp;", "&") }));
  return { dots, lines, ink };
}

// The largest distance between two lists of coordinates, or Infinity when
// their lengths differ.
function farthest(a, b) {
  if (a.length !== b.length) return Infinity;
  return a.reduce((most, value, i) => Math.max(most, Math.abs(value - b[i])), 0);
}

test("the menu's sheet in relief: the desktop's sheet of the plot, as an A4 SVG", async () => {
  const page = await firstPlot(browser, { figure: 2 });
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    (async () => {
      await page.click("#Form4-drawing", { button: "right", position: { x: 600, y: 400 } });
      await page.getByRole("menuitem", { name: "Stampa in rilievo…" }).click();
    })(),
  ]);
  const file = path.join(scratch, download.suggestedFilename());
  await download.saveAs(file);
  assert.equal(path.basename(file), "paraboloide-rilievo.svg");

  const said = "Foglio in rilievo salvato come paraboloide-rilievo.svg. ";
  await page.waitForFunction((text) =>
    document.getElementById("Form4-status").textContent.startsWith(text), said);
  const description = (await page.textContent("#Form4-status")).slice(said.length);
  const desktop = desktopSheets().find((sheet) => sheet.description === description);
  assert.ok(desktop, `no desktop sheet is described as «${description}»`);
  assert.match(description, /iperbolico/);

  // Read by rsvg-convert: an A4 page (210 x 297 mm at 96 dots an inch), inked.
  const rendered = path.join(scratch, "relief.png");
  writeFileSync(rendered, validSvg(file));
  const png = readPng(rendered);
  assert.deepEqual([png.width, png.height], [794, 1123]);
  let black = 0;
  for (let j = 0; j < png.rgb.length; j += 3) if (png.rgb[j] < 64) ++black;
  assert.ok(black > 10000, `${black} black pixels`);

  const svg = svgParts(readFileSync(file, "utf8"));
  const dots = desktop.braille.flatMap((line) => line.dots);
  assert.ok(dots.length > 100, `${dots.length} dots on the desktop's sheet`);
  assert.equal(svg.dots.length, dots.length, "raised dots");
  assert.ok(farthest(svg.dots.flatMap(([x, y]) => [x, y]), dots.flat()) <= 0.1, "dot centres");
  assert.ok(svg.dots.every(([, , r]) => r === 0.75), "dots 1,5 mm across");
  assert.equal(svg.lines.length, desktop.lines.filter((line) => line.points.length).length);
  desktop.lines.filter((line) => line.points.length).forEach((line, i) => {
    assert.equal(svg.lines[i].closed, line.closed, `line ${i}`);
    assert.equal(svg.lines[i].dashed, line.dashed, `line ${i}'s dashes`);
    assert.ok(Math.abs(svg.lines[i].width - line.width) <= 1e-4, `line ${i}'s width`);
    assert.ok(farthest(svg.lines[i].points, line.points.flat()) <= 0.1, `line ${i}'s points`);
  });
  assert.deepEqual(svg.ink.map((ink) => ink.text), desktop.braille.map((line) => line.text));
  assert.ok(farthest(svg.ink.flatMap((ink) => ink.at), desktop.braille.flatMap((l) => l.ink))
    <= 0.1, "ink baselines");
});

test("Ctrl+Shift+P saves the ellipse's sheet and says its sentence", async () => {
  const page = await firstPlot(browser);
  await page.focus("#Form4-Command3");
  const [download] = await Promise.all([page.waitForEvent("download"),
    page.keyboard.press("Control+Shift+P")]);
  assert.equal(download.suggestedFilename(), "paraboloide-rilievo.svg");
  const ellipse = desktopSheets().find((sheet) => sheet.name === "ellisse 20, 10, 30");
  await page.waitForFunction((text) =>
    document.getElementById("Form4-status").textContent === text,
  `Foglio in rilievo salvato come paraboloide-rilievo.svg. ${ellipse.description}`);
});

// The two ways to ask for the sheet: the picture's menu, which gives the
// focus back to its button, and Ctrl+Shift+P from the ESCI button, which
// keeps it there.
const askers = {
  menu: {
    focus: "Form4-menuButton",
    ask: async (page) => {
      await page.click("#Form4-drawing", { button: "right", position: { x: 600, y: 400 } });
      await page.getByRole("menuitem", { name: "Stampa in rilievo…" }).click();
    },
  },
  keys: {
    focus: "Form4-Command3",
    ask: async (page) => {
      await page.focus("#Form4-Command3");
      await page.keyboard.press("Control+Shift+P");
    },
  },
};
const expectRefusal = (page, asker, message) =>
  expectRefused(page, askers[asker].ask, message, askers[asker].focus);

const notPrinted = "Il foglio in rilievo non è stato stampato: ";
const tableMissing = `${notPrinted}non è stato possibile caricare la tavola braille ` +
  "«it-it-comp6.utb» (i file liblouis.js e braille-tables.js accanto alla pagina).";
const labelTooLong = `${notPrinted}una scritta è troppo lunga per essere scritta in braille.`;

test("pressed twice while the braille loads, one sheet", async () => {
  const page = await firstPlot(browser);
  const downloads = [];
  page.on("download", (download) => downloads.push(download.suggestedFilename()));
  await page.focus("#Form4-Command3");
  await page.keyboard.press("Control+Shift+P");
  await page.keyboard.press("Control+Shift+P");
  await page.waitForFunction(() =>
    document.getElementById("Form4-status").textContent.startsWith("Foglio in rilievo salvato"));
  // A second request would have written its file in the same turn.
  await page.waitForTimeout(500);
  assert.deepEqual(downloads, ["paraboloide-rilievo.svg"]);
  // Once written, the next request writes again.
  await Promise.all([page.waitForEvent("download"), page.keyboard.press("Control+Shift+P")]);
  assert.equal(downloads.length, 2);
});

describe("the sheet in relief refused", () => {
  // What goes wrong with the braille beside the page, how it is put right
  // without reloading the page, and the message in between.
  const site = (folder, name) => path.join(folder, name);
  const restore = (folder, name) => copyFileSync(site(siteDir, name), site(folder, name));
  const failures = [
    { name: "liblouis.js missing", asker: "menu", message: tableMissing,
      spoil: (folder) => rmSync(site(folder, "liblouis.js")),
      mend: (folder) => restore(folder, "liblouis.js") },
    { name: "braille-tables.js missing", asker: "keys", message: tableMissing,
      spoil: (folder) => rmSync(site(folder, "braille-tables.js")),
      mend: (folder) => restore(folder, "braille-tables.js") },
    { name: "both missing", asker: "menu", message: tableMissing,
      spoil: (folder) => {
        rmSync(site(folder, "liblouis.js"));
        rmSync(site(folder, "braille-tables.js"));
      },
      mend: (folder) => {
        restore(folder, "liblouis.js");
        restore(folder, "braille-tables.js");
      } },
    { name: "braille-tables.js cut short", asker: "keys", message: tableMissing,
      spoil: (folder) => truncateSync(site(folder, "braille-tables.js"), 4096),
      mend: (folder) => restore(folder, "braille-tables.js") },
    // No number the parameter window takes makes a label liblouis cannot
    // write whole: a translator that fails stands in for the real one.
    { name: "a label liblouis cannot write whole", asker: "menu", message: labelTooLong,
      onPage: (page) => page.evaluate(() => {
        window.realBraille = paraboloideBraille.load;
        paraboloideBraille.load = async () => ({ translate: () => null });
      }),
      mend: (folder, page) => page.evaluate(() => {
        paraboloideBraille.load = window.realBraille;
      }) },
  ];
  for (const failure of failures) {
    test(failure.name, async () => {
      const folder = mkdtempSync(path.join(scratch, "site-"));
      cpSync(siteDir, folder, { recursive: true });
      failure.spoil?.(folder);
      const url = pathToFileURL(site(folder, "index.html")).href;
      const page = await firstPlot(browser, { url });
      await failure.onPage?.(page);
      await expectRefusal(page, failure.asker, failure.message);
      assert.equal(await activeWindow(page), "Form4");

      // Put right, the next request writes the sheet.
      await failure.mend(folder, page);
      const [download] = await Promise.all([page.waitForEvent("download"),
        askers[failure.asker].ask(page)]);
      assert.equal(download.suggestedFilename(), "paraboloide-rilievo.svg");
      await page.waitForFunction(() => document.getElementById("Form4-status").textContent
        .startsWith("Foglio in rilievo salvato come paraboloide-rilievo.svg. " +
          "Foglio in rilievo del paraboloide ellittico, "));
    });
  }

  for (const asker of Object.keys(askers)) {
    test(`an empty plot window, asked by ${asker}`, async () => {
      const page = await firstPlot(browser);
      await toEmptyPlotWindow(page);
      await expectRefusal(page, asker,
        "Non c'è nessun grafico da stampare in rilievo: la finestra del grafico è vuota.");
      assert.deepEqual(page.errors, []);
    });
  }
});
