// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's braille against the desktop's: every label of the sheets in
// relief, cell for cell, as the page's liblouis writes it and as the
// desktop's liblouis wrote it (the native sheet_probe).
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import vm from "node:vm";
import { buildDir, siteDir } from "./paths.mjs";

const require = createRequire(import.meta.url);

function desktopSheets() {
  const probe = path.join(buildDir, "native/src/web/sheet_probe");
  return JSON.parse(execFileSync(probe, { encoding: "utf8" }));
}

// One engine for the whole file, as one page loads it once.
let translator = null;
function siteBraille() {
  if (translator) return translator;
  const braille = require(path.resolve(siteDir, "braille.js"));
  const engine = require(path.resolve(siteDir, "liblouis.js"));
  const scope = {};
  vm.runInNewContext(readFileSync(path.join(siteDir, "braille-tables.js"), "utf8"), scope);
  translator = braille.start(engine, scope.paraboloideBrailleTables);
  return translator;
}

const cellText = (cells) => cells.map((c) => c.toString(8).padStart(2, "0")).join(" ");

test("every label of the sheets has the desktop's cells", () => {
  const braille = siteBraille();
  const differences = [];
  let labels = 0;
  for (const sheet of desktopSheets()) {
    assert.ok(sheet.braille.length > 0, `${sheet.name}: a sheet without braille`);
    for (const label of sheet.braille) {
      ++labels;
      const cells = braille.translate(label.text);
      if (cells === null || cellText(cells) !== cellText(label.cells)) {
        differences.push(`${sheet.name}, «${label.text}»: ${cells && cellText(cells)} ` +
          `invece di ${cellText(label.cells)}`);
      }
    }
  }
  console.log(`${labels} scritte confrontate`);
  assert.deepEqual(differences, []);
});

// Texts other plots' labels may hold, where the desktop's table and the
// older engine's own tables part (accented letters and capitals), and the
// table's contexts: the number sign, the minus, digits after letters. Then
// every printable ASCII character and the Italian letters and signs, each
// after a letter, before a digit and alone. (Characters the Italian table
// does not define, such as "á", are written by either liblouis as their
// code, in cells that differ between 3.2 and 3.24; the labels are Italian
// words, signs and numbers and hold none.)
test("accents, capitals, signs and numbers in context come out as on the desktop", () => {
  const braille = siteBraille();
  const texts = [
    "È già più così, perché là",
    "Àè ìò ù É",
    "q = -1,5; m = 0,25; p = 1.000",
    "z2 = x3 + 12a - b4c",
    "ASSE x, Asse Y",
    "(x/q)² + (y/m)² = 2z",
    "l'asse: 1:12; 3/4",
  ];
  const signs = [];
  for (let code = 0x21; code < 0x7f; ++code) signs.push(String.fromCharCode(code));
  signs.push(..."àèéìòùÀÈÉÌÒÙ²³°«»");
  for (const sign of signs) texts.push(`x${sign}3 ${sign}`);
  const probe = path.join(buildDir, "native/src/web/sheet_probe");
  const desktop = JSON.parse(execFileSync(probe, texts, { encoding: "utf8" }));
  const differences = texts.filter((text, i) => desktop[i] === null ||
    cellText(braille.translate(text) ?? []) !== cellText(desktop[i]));
  assert.deepEqual(differences, []);
});
