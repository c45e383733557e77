// SPDX-License-Identifier: GPL-3.0-or-later
// The site as a static web host serves it: the same page, the same plot.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { after, before, test } from "node:test";
import { launch } from "./browser.mjs";
import { siteDir } from "./paths.mjs";

let browser;
let server;
let port;

async function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port: free } = probe.address();
      probe.close(() => resolve(free));
    });
  });
}

before(async () => {
  port = await freePort();
  server = spawn("/usr/bin/python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1",
    "--directory", siteDir], { stdio: "ignore" });
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.kill();
});

test("from http://127.0.0.1: the lesson runs to its first plot", async () => {
  const page = await browser.newPage({ viewport: { width: 1000, height: 756 } });
  const url = `http://127.0.0.1:${port}/index.html`;
  for (let tries = 0; ; ++tries) {
    try {
      await page.goto(url);
      break;
    } catch (error) {
      if (tries > 50) throw error;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  await page.waitForSelector("html[data-ready=true]");
  await page.click("#Form1-Command1");
  await page.focus("#Form2-HScroll1");
  await page.keyboard.press("ArrowRight");
  await page.click("#Form2-Command1");
  await page.click("#Form3-Option1-label");
  await page.click("#Form3-Command2");
  assert.match(await page.textContent("#Form4-status"), /^Paraboloide ellittico.*1 grafico/);
});
