// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's Chromium, headless, driven through playwright-core: no browser
// download. The page is opened from its folder, as a teacher's double-click
// opens it.
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";
import { siteUrl } from "./paths.mjs";

export function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {
      // not this name
    }
  }
  throw new Error("Chromium not found on PATH");
}

export async function launch() {
  const args = ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--no-first-run", "--font-render-hinting=none"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

// A page of the given viewport and device pixel ratio, the lesson loaded
// (from `url`, a copy of the site, when given). withoutVectors: the browser
// answers as one without WebAssembly's vector instructions does.
export async function openLesson(browser,
  { width = 1024, height = 768, ratio = 1, url = siteUrl, withoutVectors = false } = {}) {
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: ratio, locale: "it-IT",
  });
  if (withoutVectors) {
    await context.addInitScript(() => {
      const validate = WebAssembly.validate;
      WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(0x7b) && validate(bytes);
    });
  }
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error));
  await page.goto(url);
  await page.waitForSelector("html[data-ready=true]");
  page.errors = errors;
  return page;
}
