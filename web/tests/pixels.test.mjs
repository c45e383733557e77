// SPDX-License-Identifier: GPL-3.0-or-later
// The plot window's canvas against the desktop program's PNG export of the
// same plots, drawn at the same client size and calibration: pixel for pixel.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { launch, openLesson } from "./browser.mjs";
import { firstDifference, readPng } from "./files.mjs";
import { canvasPixels } from "./lesson.mjs";

const desktop = process.env.PARABOLOIDE_DESKTOP_PNG ||
  path.resolve(import.meta.dirname, "../../build/tests/web/desktop_plot_png");

let browser;
let scratch;
before(async () => {
  browser = await launch();
  scratch = mkdtempSync(path.join(os.tmpdir(), "paraboloide-pixels-"));
});
after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

// Through the page as a user goes: the bar moved `scroll` - 1 steps, then
// each plot's fields, figure and AVANTI, RIPRENDI between plots.
async function plotInPage(page, scroll, plots) {
  await page.click("#Form1-Command1");
  await page.focus("#Form2-HScroll1");
  for (let i = 1; i < scroll; ++i) await page.keyboard.press("ArrowRight");
  await page.click("#Form2-Command1");
  const ids = ["Form3-Text1", "Form3-Text2", "Form3-Text3", "Form3-Text6", "Form3-Text7"];
  for (const [index, plot] of plots.entries()) {
    if (index > 0) await page.click("#Form4-Command1");
    const values = plot.split(",");
    for (let i = 0; i < 5; ++i) await page.fill(`#${ids[i]}`, values[i]);
    await page.click(values[5] === "1" ? "#Form3-Option1-label" : "#Form3-Option2-label");
    await page.click("#Form3-Command2");
  }
  return page.evaluate(() => {
    const client = document.querySelector("#Form4 .client");
    return [client.clientWidth, client.clientHeight];
  });
}

const cases = [
  // name, viewport, ratio, scroll, plots (q,m,p,alfa,beta,figure), core
  // (the one with WebAssembly's vector instructions unless "compat")
  ["ellipse 45/45 at 0,71", [1000, 756], 1, 10, ["20,10,30,45,45,1"]],
  ["hyperbola 45/45 at 0,71", [1000, 756], 1, 10, ["20,10,30,45,45,2"]],
  ["ellipse 30/60 at 0,75", [1000, 806], 1, 12, ["20,10,30,30,60,1"]],
  ["hyperbola q 10, m 20, odd size", [1023, 777], 1, 9, ["10,20,30,45,45,2"]],
  ["three plots piled up", [900, 700], 1, 10,
    ["20,10,30,45,45,1", "20,10,30,30,60,2", "10,20,-30,60,30,1"]],
  // The desktop at the same device pixel ratio through Qt's scale factor.
  ["ellipse 45/45, pixel ratio 2", [800, 600], 2, 10, ["20,10,30,45,45,1"]],
  ["hyperbola 45/45, pixel ratio 1.5", [801, 601], 1.5, 10, ["20,10,30,45,45,2"]],
  // A browser without vector instructions gets the core built without them.
  ["three plots piled up, core without vectors", [900, 700], 1, 10,
    ["20,10,30,45,45,1", "20,10,30,30,60,2", "10,20,-30,60,30,1"], "compat"],
  ["hyperbola 45/45, pixel ratio 1.5, core without vectors", [801, 601], 1.5, 10,
    ["20,10,30,45,45,2"], "compat"],
];

describe("the plot window's canvas is the desktop's PNG export", () => {
  for (const [name, [width, height], ratio, scroll, plots, core = "vectors"] of cases) {
    test(name, async () => {
      const page = await openLesson(browser,
        { width, height, ratio, withoutVectors: core === "compat" });
      assert.equal(await page.evaluate(() => document.documentElement.dataset.core), core);
      const [clientWidth, clientHeight] = await plotInPage(page, scroll, plots);
      const canvas = await canvasPixels(page, "Form4-drawing");
      const file = path.join(scratch, `${name.replace(/\W+/g, "-")}.png`);
      execFileSync(desktop, [file, String(clientWidth), String(clientHeight), String(scroll),
        ...plots], {
        env: { ...process.env, QT_QPA_PLATFORM: "offscreen", QT_SCALE_FACTOR: String(ratio) },
        stdio: "ignore",
      });
      const png = readPng(file);
      assert.equal(firstDifference(canvas, png), null);
      await page.context().close();
    });
  }
});
