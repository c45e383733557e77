// SPDX-License-Identifier: GPL-3.0-or-later
// The plot's picture out of the page: PNG and SVG downloads read back by
// PIL, xmllint and rsvg-convert, the print through the print style sheet,
// the copy to the clipboard.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { launch } from "./browser.mjs";
import { firstDifference, readPng, validSvg } from "./files.mjs";
import { canvasPixels, expectRefused, firstPlot, noMessage, toEmptyPlotWindow } from "./lesson.mjs";

let browser;
let scratch;
before(async () => {
  browser = await launch();
  scratch = mkdtempSync(path.join(os.tmpdir(), "paraboloide-picture-"));
});
after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

async function menuDownload(page, item) {
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    (async () => {
      await page.click("#Form4-drawing", { button: "right", position: { x: 600, y: 400 } });
      await page.getByRole("menuitem", { name: item }).click();
    })(),
  ]);
  const file = path.join(scratch, download.suggestedFilename());
  await download.saveAs(file);
  return file;
}

describe("the plot's picture", () => {
  test("PNG: the canvas's exact pixels, named paraboloide.png", async () => {
    const page = await firstPlot(browser, { ratio: 2 });
    const file = await menuDownload(page, "Salva immagine PNG");
    assert.equal(path.basename(file), "paraboloide.png");
    const png = readPng(file);
    assert.deepEqual([png.width, png.height], [2000, 1400]);
    assert.equal(firstDifference(await canvasPixels(page, "Form4-drawing"), png), null);
    assert.equal(await page.textContent("#Form4-status"),
      "Immagine del grafico salvata come paraboloide.png.");
  });

  test("SVG: valid, the client area's size, the plot drawn again", async () => {
    const page = await firstPlot(browser);
    // Ctrl+S saves the PNG; the SVG comes from the menu, here by keyboard.
    await page.focus("#Form4-Command3");
    await page.keyboard.press("Shift+F10");
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "Copia immagine");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    const [download] = await Promise.all([page.waitForEvent("download"),
      page.keyboard.press("Enter")]);
    const file = path.join(scratch, download.suggestedFilename());
    await download.saveAs(file);
    assert.equal(path.basename(file), "paraboloide.svg");
    const rendered = path.join(scratch, "svg.png");
    writeFileSync(rendered, validSvg(file));
    const png = readPng(rendered);
    assert.deepEqual([png.width, png.height], [1000, 700]);
    // Discs smoothed at their edges: count the pixels of each hue.
    let blue = 0;
    let red = 0;
    for (let j = 0; j < png.rgb.length; j += 3) {
      const [r, g, b] = png.rgb.subarray(j, j + 3);
      if (b > r + 60 && b > g + 60) ++blue;
      if (r > g + 100 && r > b + 100) ++red;
    }
    assert.ok(blue > 1000, `${blue} pixels of the dark blue dots`);
    assert.ok(red > 100, `${red} pixels of the red sections`);
    // The discs as large as the window's: about as many pixels inked.
    const canvas = await canvasPixels(page, "Form4-drawing");
    const inked = (at, step) => {
      let n = 0;
      for (let i = 0; i < at.length; i += step) {
        if (Math.max(Math.abs(at[i] - 239), Math.abs(at[i + 1] - 239),
          Math.abs(at[i + 2] - 239)) > 96) ++n;
      }
      return n;
    };
    const ratio = inked(png.rgb, 3) / inked(canvas.data, 4);
    assert.ok(ratio > 0.7 && ratio < 1.4, `SVG inks ${ratio.toFixed(2)} times the window's pixels`);
  });

  test("print: the picture alone on the page", async () => {
    const page = await firstPlot(browser);
    await page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
    const pdf = path.join(scratch, "print.pdf");
    await page.pdf({ path: pdf, format: "A4" });
    const pages = execFileSync("pdfinfo", [pdf]).toString().match(/^Pages:\s+(\d+)/m)[1];
    assert.equal(pages, "1");
    execFileSync("pdftoppm", ["-png", "-r", "50", "-singlefile", pdf, path.join(scratch, "print")]);
    const printed = readPng(path.join(scratch, "print.png"));
    let blue = 0;
    let text = 0;
    for (let j = 0; j < printed.rgb.length; j += 3) {
      const [r, g, b] = printed.rgb.subarray(j, j + 3);
      if (b > 90 && r < 60 && g < 60) ++blue;
      if (r < 40 && g < 40 && b < 40) ++text;
    }
    assert.ok(blue > 200, `${blue} dark blue pixels`);
    // No buttons, captions or page text: the only black is the plot's axis.
    assert.ok(text < blue, `${text} black pixels`);
  });

  test("copy: the clipboard holds the PNG and the live region says so", async () => {
    const page = await firstPlot(browser);
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
    await page.focus("#Form4-Command3");
    await page.keyboard.press("Control+c");
    await page.waitForFunction(() =>
      document.getElementById("Form4-status").textContent.includes("appunti") ||
      document.getElementById("Form4-status").textContent.includes("non permette"));
    const status = await page.textContent("#Form4-status");
    assert.equal(status, "Immagine del grafico copiata negli appunti.");
    const size = await page.evaluate(async () => {
      const [item] = await navigator.clipboard.read();
      const bitmap = await createImageBitmap(await item.getType("image/png"));
      return [bitmap.width, bitmap.height];
    });
    assert.deepEqual(size, [1000, 700]);
  });

  // The browser's print dialog stands in for a count of its openings.
  const countPrints = (page) => page.evaluate(() => {
    window.prints = 0;
    window.print = () => ++window.prints;
  });
  const menuItem = (name) => async (page) => {
    await page.click("#Form4-drawing", { button: "right", position: { x: 600, y: 400 } });
    await page.getByRole("menuitem", { name, exact: true }).click();
  };
  const keys = (combination) => async (page) => {
    await page.focus("#Form4-Command3");
    await page.keyboard.press(combination);
  };

  test("Stampa… and Ctrl+P open the print dialog for a plot", async () => {
    const page = await firstPlot(browser);
    await countPrints(page);
    await menuItem("Stampa…")(page);
    await keys("Control+p")(page);
    await noMessage(page);
    assert.equal(await page.evaluate(() => window.prints), 2);
  });

  // Each shortcut the menu announces, pressed away from the menu, and what
  // shows that it did its item's work.
  const shortcuts = {
    "Form4-copy": (page) => page.waitForFunction(() =>
      document.getElementById("Form4-status").textContent ===
        "Immagine del grafico copiata negli appunti."),
    "Form4-savePng": (page) => page.waitForEvent("download")
      .then((download) => assert.equal(download.suggestedFilename(), "paraboloide.png")),
    "Form4-print": (page) => page.waitForFunction(() => window.prints === 1),
    "Form4-tactile": (page) => page.waitForEvent("download")
      .then((download) => assert.equal(download.suggestedFilename(), "paraboloide-rilievo.svg")),
  };
  test("the menu's shortcuts: announced, named apart from the words, each doing its work",
    async () => {
      const page = await firstPlot(browser);
      await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
      await countPrints(page);
      await page.click("#Form4-drawing", { button: "right", position: { x: 600, y: 400 } });
      const items = await page.$$eval("#Form4-menu [role=menuitem]", (all) => all.map((item) =>
        ({ id: item.id, words: item.textContent, keys: item.getAttribute("aria-keyshortcuts") })));
      for (const { words } of items) {
        assert.equal(await page.getByRole("menuitem", { name: words, exact: true }).count(), 1,
          words);
      }
      await page.keyboard.press("Escape");
      const announced = items.filter((item) => item.keys);
      assert.deepEqual(announced.map((item) => item.id), Object.keys(shortcuts));
      for (const { id, keys } of announced) {
        await page.focus("#Form4-Command3");
        await Promise.all([shortcuts[id](page), page.keyboard.press(keys)]);
      }
    });

  // As on the desktop, an empty window is neither saved nor printed.
  const refusals = [
    ["Salva immagine PNG", menuItem("Salva immagine PNG"), "salvare", "Form4-menuButton"],
    ["Salva immagine SVG", menuItem("Salva immagine SVG"), "salvare", "Form4-menuButton"],
    ["Stampa…", menuItem("Stampa…"), "stampare", "Form4-menuButton"],
    ["Ctrl+S", keys("Control+s"), "salvare", "Form4-Command3"],
    ["Ctrl+P", keys("Control+p"), "stampare", "Form4-Command3"],
  ];
  for (const [name, ask, verb, focus] of refusals) {
    test(`${name} on an empty plot window`, async () => {
      const page = await firstPlot(browser);
      await toEmptyPlotWindow(page);
      await countPrints(page);
      await expectRefused(page, ask,
        `Non c'è nessun grafico da ${verb}: la finestra del grafico è vuota.`, focus);
      assert.equal(await page.evaluate(() => window.prints), 0);
    });
  }
});
