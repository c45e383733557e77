// SPDX-License-Identifier: GPL-3.0-or-later
// What the lesson's tests ask of the page: which window is in front, the
// message box, a window's drawing as pixels.
import assert from "node:assert/strict";
import { openLesson } from "./browser.mjs";

export async function activeWindow(page) {
  return page.evaluate(() => document.querySelector(".window.active")?.id ?? null);
}

// Waits for the message box, checks its text and closes it with `close`
// ("click" or a key such as "Enter").
export async function expectMessage(page, text, close = "click") {
  const box = page.locator("dialog#messageBox[open]");
  await box.waitFor();
  assert.equal(await page.textContent("#messageBox-text"), text);
  assert.equal(await page.textContent("#messageBox-title"), "Paraboloide");
  if (close === "click") await page.click("#messageBox-ok");
  else await page.keyboard.press(close);
  await page.locator("dialog#messageBox[open]").waitFor({ state: "detached" });
  // The handler that showed the box goes on after it is closed.
  await page.locator("html:not([data-handling])").waitFor({ state: "attached" });
}

export async function noMessage(page) {
  assert.equal(await page.locator("dialog#messageBox[open]").count(), 0);
}

// The canvas's device pixels, red, green, blue, alpha (handed over as
// base64: an array of numbers would take seconds).
export async function canvasPixels(page, id) {
  const { width, height, base64 } = await page.evaluate((canvasId) => {
    const canvas = document.getElementById(canvasId);
    const { data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    let binary = "";
    for (let i = 0; i < data.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, base64: btoa(binary) };
  }, id);
  return { width, height, data: new Uint8Array(Buffer.from(base64, "base64")) };
}

export function countColour({ data }, [r, g, b]) {
  let n = 0;
  for (let i = 0; i < data.length; i += 4) {
    if (data[i] === r && data[i + 1] === g && data[i + 2] === b) ++n;
  }
  return n;
}

export async function fieldState(page, id) {
  return page.evaluate((fieldId) => {
    const field = document.getElementById(fieldId);
    return { value: field.value, background: getComputedStyle(field).backgroundColor,
      invalid: field.getAttribute("aria-invalid") };
  }, id);
}

export const RED = "rgb(255, 0, 0)";
export const WHITE = "rgb(255, 255, 255)";
export const palette = { 1: [0, 0, 128], 2: [0, 128, 0], 3: [0, 128, 128] };

// From the first plot to an empty plot window in front: "Cancella e
// riprendi", a rejected q (no plot), and the taskbar's Form4.
export async function toEmptyPlotWindow(page) {
  await page.click("#Form4-Command2");
  await page.fill("#Form3-Text1", "venti");
  await page.click("#Form3-Command2");
  await expectMessage(page, "Parametro q non è un numero");
  await page.getByRole("button", { name: "Finestra Form4" }).click();
  assert.equal(await activeWindow(page), "Form4");
  assert.equal(await page.textContent("#Form4-status"),
    "Finestra del grafico cancellata: nessun grafico.");
}

// `ask` answered with `message` alone: no download, nothing said in the
// live region, the focus back on `focus` once the message is closed.
export async function expectRefused(page, ask, message, focus) {
  const downloads = [];
  const onDownload = (download) => downloads.push(download.suggestedFilename());
  page.on("download", onDownload);
  const said = await page.textContent("#Form4-status");
  await ask(page);
  await expectMessage(page, message);
  assert.equal(await page.evaluate(() => document.activeElement?.id), focus);
  assert.equal(await page.textContent("#Form4-status"), said);
  page.off("download", onDownload);
  assert.deepEqual(downloads, []);
}

// The lesson up to its first plot: the bar moved `steps` to the right (9:
// 0,71), the figure chosen (1 the ellipse, 2 the hyperbola), AVANTI; on a
// 1000 x 756 page unless the other options say otherwise (see openLesson).
export async function firstPlot(browser, { steps = 9, figure = 1, ...options } = {}) {
  const page = await openLesson(browser, { width: 1000, height: 756, ...options });
  await page.click("#Form1-Command1");
  await page.focus("#Form2-HScroll1");
  for (let i = 0; i < steps; ++i) await page.keyboard.press("ArrowRight");
  await page.click("#Form2-Command1");
  await page.click(`#Form3-Option${figure}-label`);
  await page.click("#Form3-Command2");
  return page;
}
