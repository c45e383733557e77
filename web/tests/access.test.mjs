// SPDX-License-Identifier: GPL-3.0-or-later
// axe-core on each of the four windows, and the names and values a screen
// reader is given.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { after, before, describe, test } from "node:test";
import { launch, openLesson } from "./browser.mjs";
import { activeWindow } from "./lesson.mjs";

const require = createRequire(import.meta.url);
const axePath = require.resolve("axe-core/axe.min.js");

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function axeViolations(page) {
  await page.addScriptTag({ path: axePath });
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ["violations"] });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`);
  });
}

describe("axe-core finds nothing", () => {
  test("on each window, on the message box and on the picture menu", async () => {
    const page = await openLesson(browser);
    const steps = [
      ["Form1", async () => {}],
      ["Form2", async () => page.click("#Form1-Command1")],
      ["message box", async () => page.click("#Form2-Command1")],
      ["Form3", async () => {
        await page.click("#messageBox-ok");
        await page.focus("#Form2-HScroll1");
        await page.keyboard.press("ArrowRight");
        await page.click("#Form2-Command1");
      }],
      ["red field", async () => {
        await page.click("#Form3-Option1-label");
        await page.fill("#Form3-Text1", "x");
        await page.click("#Form3-Command2");
        await page.click("#messageBox-ok");
      }],
      ["Form4", async () => {
        await page.fill("#Form3-Text1", "20");
        await page.click("#Form3-Command2");
      }],
      ["picture menu", async () => page.click("#Form4-drawing", { button: "right" })],
    ];
    for (const [name, step] of steps) {
      await step();
      assert.deepEqual(await axeViolations(page), [], name);
    }
    assert.equal(await activeWindow(page), "Form4");
  });
});

describe("what a screen reader is told", () => {
  test("names, the bar's spoken value and the plot in a live region", async () => {
    const page = await openLesson(browser, { width: 1000, height: 756 });
    const name = (selector) => page.locator(selector).evaluate((el) =>
      el.getAttribute("aria-label") ?? el.textContent);
    assert.equal(await name("#Form1-Command1"), "AVANTI");
    await page.click("#Form1-Command1");
    const bar = page.getByRole("slider", { name: "Barra di calibrazione" });
    assert.equal(await bar.getAttribute("aria-valuetext"), "0,51: la figura è più alta che larga");
    await bar.focus();
    // The drawing is 1000 x 700 here: 0,69 and 0,71 are circles, 0,73 not.
    const spoken = [];
    for (let i = 0; i < 11; ++i) {
      await page.keyboard.press("ArrowRight");
      spoken.push(await bar.getAttribute("aria-valuetext"));
    }
    assert.deepEqual(spoken.slice(7), ["0,69: la figura è una circonferenza",
      "0,71: la figura è una circonferenza", "0,73: la figura è più larga che alta",
      "0,75: la figura è più larga che alta"]);
    assert.equal(spoken[0], "0,55: la figura è più alta che larga");
    await page.getByRole("button", { name: "OK - continua" }).click();
    for (const field of ["Parametro q", "Parametro m", "Parametro p, asse z",
      "Angolo alfa in gradi", "Angolo beta in gradi"]) {
      assert.equal(await page.getByRole("textbox", { name: field, exact: true }).count(), 1, field);
    }
    await page.getByRole("radio", { name: "Iperbole" }).check();
    await page.getByRole("button", { name: "AVANTI (attendere)" }).click();
    const live = page.getByRole("status");
    assert.equal(await live.getAttribute("aria-live"), "polite");
    assert.match(await live.textContent(), /^Paraboloide iperbolico: q = 20; m = 10; p = 30/);
    await page.getByRole("button", { name: "Cancella e riprendi" }).click();
    assert.equal(await live.textContent(), "Finestra del grafico cancellata: nessun grafico.");
  });
});
