// SPDX-License-Identifier: GPL-3.0-or-later
// The whole lesson in Debian's Chromium, opened from its folder: walked with
// the mouse and with the keyboard, with the desktop's messages, red fields,
// plots in the colour cycle and the end of the program.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { launch, openLesson } from "./browser.mjs";
import { RED, WHITE, activeWindow, canvasPixels, countColour, expectMessage, fieldState,
  firstPlot, noMessage, palette } from "./lesson.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

describe("the lesson with the mouse", () => {
  test("from the introduction to three plots and ESCI", async () => {
    const page = await openLesson(browser);
    assert.equal(await activeWindow(page), "Form1");
    assert.equal(await page.textContent("#Form1-Command1"), "AVANTI");
    await page.click("#Form1-Command1");
    assert.equal(await activeWindow(page), "Form2");
    assert.equal(await page.inputValue("#Form2-Text1"), "0,51");

    // Not until the bar has moved.
    await page.click("#Form2-Command1");
    await expectMessage(page, "Impostare la risoluzione SCHERMO");
    assert.equal(await activeWindow(page), "Form2");
    // Each click in the trough moves the bar one step towards it.
    const bar = await page.locator("#Form2-HScroll1").boundingBox();
    const trough = async (fraction) =>
      page.mouse.click(bar.x + bar.width * fraction, bar.y + bar.height / 2);
    for (let i = 0; i < 9; ++i) await trough(0.9);
    assert.equal(await page.inputValue("#Form2-HScroll1"), "10");
    assert.equal(await page.inputValue("#Form2-Text1"), "0,71");
    await trough(0.05);
    assert.equal(await page.inputValue("#Form2-Text1"), "0,69");
    // The thumb dragged: one change when it is let go.
    const thumbX = bar.x + 8 + (8 / 29) * (bar.width - 16);
    await page.mouse.move(thumbX, bar.y + bar.height / 2);
    await page.mouse.down();
    await page.mouse.move(bar.x + bar.width * 0.6, bar.y + bar.height / 2, { steps: 5 });
    await page.mouse.up();
    const value = Number(await page.inputValue("#Form2-HScroll1"));
    assert.ok(value > 12 && value < 22, String(value));
    assert.equal(await page.inputValue("#Form2-Text1"),
      (value * 0.02 + 0.51).toFixed(2).replace(".", ","));
    await page.click("#Form2-Command1");
    await noMessage(page);
    assert.equal(await activeWindow(page), "Form3");

    // No figure chosen: its message comes before any field is read.
    await page.fill("#Form3-Text1", "abc");
    await page.click("#Form3-Command2");
    await expectMessage(page, " Manca la Scelta della Figura");
    assert.equal((await fieldState(page, "Form3-Text1")).background, WHITE);

    await page.click("#Form3-Option1-label");
    await page.fill("#Form3-Text2", "xyz");
    await page.click("#Form3-Command2");
    await expectMessage(page, "Parametro q non è un numero");
    assert.deepEqual(await fieldState(page, "Form3-Text1"),
      { value: "", background: RED, invalid: "true" });
    // Later fields unread: m keeps its letters and stays white.
    assert.equal((await fieldState(page, "Form3-Text2")).value, "xyz");
    assert.equal((await fieldState(page, "Form3-Text2")).background, WHITE);

    await page.fill("#Form3-Text1", "20");
    await page.click("#Form3-Command2");
    await expectMessage(page, "Parametro m non è un numero");
    await page.fill("#Form3-Text2", "10");
    await page.click("#Form3-Command2");
    await noMessage(page);
    assert.equal(await activeWindow(page), "Form4");
    assert.match(await page.textContent("#Form4-status"),
      /^Paraboloide ellittico: q = 20; m = 10; p = 30; alfa = 45°; beta = 45°\. Punti blu scuro, sezioni principali in rosso\. 1 grafico nella finestra\.$/);
    const first = await canvasPixels(page, "Form4-drawing");
    assert.ok(countColour(first, palette[1]) > 1000);
    assert.ok(countColour(first, [255, 0, 0]) > 100);

    // RIPRENDI keeps the plot; the fields are white again on activation.
    await page.click("#Form4-Command1");
    assert.equal(await activeWindow(page), "Form3");
    assert.equal((await fieldState(page, "Form3-Text1")).background, WHITE);
    await page.fill("#Form3-Text6", "30");
    await page.fill("#Form3-Text7", "60");
    await page.click("#Form3-Command2");
    const second = await canvasPixels(page, "Form4-drawing");
    assert.ok(countColour(second, palette[2]) > 1000);
    assert.ok(countColour(second, palette[1]) > 0, "the first plot is still there");
    assert.match(await page.textContent("#Form4-status"), /Punti verde scuro.*2 grafici/);

    // "Cancella e riprendi": the next plot starts from a clean window.
    await page.click("#Form4-Command2");
    assert.equal(await activeWindow(page), "Form3");
    await page.click("#Form3-Option2-label");
    await page.click("#Form3-Command2");
    const third = await canvasPixels(page, "Form4-drawing");
    assert.equal(countColour(third, palette[1]) + countColour(third, palette[2]), 0);
    assert.ok(countColour(third, palette[3]) > 100);
    assert.match(await page.textContent("#Form4-status"), /^Paraboloide iperbolico.*1 grafico/);

    await page.click("#Form4-Command3");
    assert.equal(await page.isVisible("#ended"), true);
    assert.equal(await page.locator(".window:visible").count(), 0);
    assert.deepEqual(page.errors, []);
  });

  test("a window brought back does its activation work again", async () => {
    const page = await firstPlot(browser, { width: 1024, height: 768, steps: 1 });
    // Back to the calibration through the bar of open windows: 0,51 again,
    // the bar where it was, and "OK - continua" refuses.
    await page.click("#taskbar button:text('Form2')");
    assert.equal(await activeWindow(page), "Form2");
    assert.equal(await page.inputValue("#Form2-Text1"), "0,51");
    assert.equal(await page.inputValue("#Form2-HScroll1"), "2");
    await page.click("#Form2-Command1");
    await expectMessage(page, "Impostare la risoluzione SCHERMO");
    // The plot window again: one more plot, in the next colour.
    await page.click("#taskbar button:text('Form4')");
    assert.match(await page.textContent("#Form4-status"), /Punti verde scuro.*2 grafici/);
    // Form1's AVANTI again shows the one calibration window.
    await page.click("#taskbar button:text('Form1')");
    await page.click("#Form1-Command1");
    assert.equal(await activeWindow(page), "Form2");
    assert.equal(await page.locator("#taskbar button").count(), 4);
  });
});

describe("a rejected entry", () => {
  test("the plot window brought back draws nothing while a cell holds it", async () => {
    const page = await firstPlot(browser, { width: 1024, height: 768, steps: 1 });
    const before = await canvasPixels(page, "Form4-drawing");
    await page.click("#Form4-Command1");
    await page.fill("#Form3-Text7", "beta");
    await page.click("#Form3-Command2");
    await expectMessage(page, "Angolo beta non è un numero");
    await page.click("#taskbar button:text('Form4')");
    assert.equal(await activeWindow(page), "Form4");
    assert.match(await page.textContent("#Form4-status"), /1 grafico nella finestra/);
    const after = await canvasPixels(page, "Form4-drawing");
    assert.equal(countColour(after, palette[2]), 0);
    assert.deepEqual(after.data, before.data);
    assert.deepEqual(page.errors, []);
  });
});

describe("the colour cycle", () => {
  test("seven colours, then the parameter window's clamp starts again at 1", async () => {
    const page = await openLesson(browser, { width: 640, height: 480 });
    await page.click("#Form1-Command1");
    await page.focus("#Form2-HScroll1");
    await page.keyboard.press("ArrowRight");
    await page.click("#Form2-Command1");
    await page.click("#Form3-Option1-label");
    const colours = [];
    for (let plot = 0; plot < 9; ++plot) {
      if (plot > 0) await page.click("#Form4-Command2");
      await page.click("#Form3-Command2");
      colours.push((await page.textContent("#Form4-status")).match(/Punti ([a-z ]+),/)[1]);
    }
    assert.deepEqual(colours, ["blu scuro", "verde scuro", "verde acqua", "rosso scuro", "viola",
      "verde oliva", "grigio chiaro", "blu scuro", "verde scuro"]);
  });
});

describe("the lesson with the keyboard", () => {
  test("Tab, Enter, space and the arrow keys alone", async () => {
    const page = await openLesson(browser);
    const focused = () => page.evaluate(() => document.activeElement.id);
    assert.equal(await focused(), "Form1-OLE1");
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "Form1-Command1");
    await page.keyboard.press("Enter");
    assert.equal(await activeWindow(page), "Form2");
    assert.equal(await focused(), "Form2-HScroll1");
    for (let i = 0; i < 9; ++i) await page.keyboard.press("ArrowRight");
    assert.equal(await page.inputValue("#Form2-Text1"), "0,71");
    assert.match(await page.getAttribute("#Form2-HScroll1", "aria-valuetext"),
      /^0,71: la figura è (una circonferenza|più alta che larga|più larga che alta)$/);
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "Form2-Text1");
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "Form2-Command1");
    await page.keyboard.press("Enter");
    assert.equal(await activeWindow(page), "Form3");
    assert.equal(await focused(), "Form3-Text1");

    const order = ["Form3-Text2", "Form3-Text3", "Form3-Command2", "Form3-Command1",
      "Form3-Text6", "Form3-Text7", "Form3-OLE1", "Form3-Option1"];
    for (const id of order) {
      await page.keyboard.press("Tab");
      assert.equal(await focused(), id);
    }
    // Enter with no figure: the message box, closed by Enter.
    for (let i = 0; i < 5; ++i) await page.keyboard.press("Shift+Tab");
    assert.equal(await focused(), "Form3-Command2");
    await page.keyboard.press("Enter");
    await expectMessage(page, " Manca la Scelta della Figura", "Enter");
    assert.equal(await focused(), "Form3-Command2");
    for (let i = 0; i < 5; ++i) await page.keyboard.press("Tab");
    await page.keyboard.press("Space");
    assert.equal(await page.isChecked("#Form3-Option1"), true);
    await page.keyboard.press("ArrowDown");
    assert.equal(await page.isChecked("#Form3-Option2"), true);
    for (let i = 0; i < 5; ++i) await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Space");
    assert.equal(await activeWindow(page), "Form4");
    assert.match(await page.textContent("#Form4-status"), /^Paraboloide iperbolico/);
    assert.equal(await focused(), "Form4-Command3");
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "Form4-Command2");
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "Form4-Command1");
    await page.keyboard.press("Enter");
    assert.equal(await activeWindow(page), "Form3");
    // The focus is visible wherever it goes.
    const outline = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    assert.equal(outline, "solid");
    assert.deepEqual(page.errors, []);
  });
});

describe("parameter checks", () => {
  // Texts typed into q, m, p, alfa, beta and the one message each gives.
  const cases = [
    ["empty p", ["20", "10", "", "45", "45"], "Parametro p non è un numero", "Form3-Text3"],
    ["point in q", ["2.5", "10", "30", "45", "45"], "Parametro q non è un numero", "Form3-Text1"],
    ["grouped alfa", ["20", "10", "30", "1.500", "45"], "Angolo alfa non è un numero",
      "Form3-Text6"],
    ["letters in beta", ["20", "10", "30", "45", "ok"], "Angolo beta non è un numero",
      "Form3-Text7"],
    ["decimal comma and negatives", ["2,5", "-1,5", "-30", "30,5", "60"], null, null],
  ];
  for (const [name, texts, message, redField] of cases) {
    test(name, async () => {
      const page = await openLesson(browser);
      await page.click("#Form1-Command1");
      await page.focus("#Form2-HScroll1");
      await page.keyboard.press("ArrowRight");
      await page.click("#Form2-Command1");
      await page.click("#Form3-Option1-label");
      const ids = ["Form3-Text1", "Form3-Text2", "Form3-Text3", "Form3-Text6", "Form3-Text7"];
      for (let i = 0; i < ids.length; ++i) await page.fill(`#${ids[i]}`, texts[i]);
      await page.click("#Form3-Command2");
      if (message === null) {
        await noMessage(page);
        assert.equal(await activeWindow(page), "Form4");
        assert.match(await page.textContent("#Form4-status"),
          /q = 2,5; m = -1,5; p = -30; alfa = 30,5°; beta = 60°/);
        return;
      }
      await expectMessage(page, message);
      for (const id of ids) {
        const state = await fieldState(page, id);
        assert.equal(state.background, id === redField ? RED : WHITE, id);
      }
      assert.equal((await fieldState(page, redField)).value, "");
      assert.equal(await activeWindow(page), "Form3");
      // Corrected, the plot goes ahead and the field stays red until the
      // window is activated again.
      await page.fill(`#${redField}`, "40");
      await page.click("#Form3-Command2");
      assert.equal(await activeWindow(page), "Form4");
      assert.equal((await fieldState(page, redField)).background, RED);
    });
  }
});
