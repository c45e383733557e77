// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition against the desktop, side by side on this machine:
// the first window readable after opening index.html, a plot's activation
// (sampling and drawing 50,653 samples on a 1920 x 1080 client area, then
// the copy to the screen: the canvas's, or the desktop window's repaint) in
// Chromium and in the desktop's benchmark, and the site's size. Medians.
//
// This machine's processors do not run at one speed (the same plot takes
// 0.9 ms on some and 1.5 ms on others, in both builds), and a process mostly
// stays on the one it started on. So the plot is timed in rounds, each in a
// fresh page and then a fresh desktop process, and each round's ratio and
// the medians of the rounds are reported.
//   node --no-experimental-fetch bench/web/run.mjs   (after scripts/web build
//   and the desktop build in build/, which has bench/plot_bench)
import { execFileSync } from "node:child_process";
import { readdirSync, statSync } from "node:fs";
import path from "node:path";
import { launch, openLesson } from "../../web/tests/browser.mjs";
import { siteDir } from "../../web/tests/paths.mjs";

const root = path.resolve(import.meta.dirname, "../..");
const runs = Number(process.env.PARABOLOIDE_BENCH_RUNS || 15);
const rounds = Number(process.env.PARABOLOIDE_BENCH_ROUNDS || 9);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const ms = (value) => `${value.toFixed(1)} ms`;

function siteBytes() {
  return readdirSync(siteDir).reduce((sum, name) => sum + statSync(path.join(siteDir, name)).size, 0);
}

async function firstWindow(browser) {
  const paints = [];
  const ready = [];
  for (let i = 0; i < runs; ++i) {
    const page = await openLesson(browser, { width: 1280, height: 800 });
    const times = await page.evaluate(() => ({
      paint: performance.getEntriesByName("first-contentful-paint")[0]?.startTime,
      ready: performance.getEntriesByName("lesson-ready")[0]?.startTime,
    }));
    paints.push(times.paint);
    ready.push(times.ready);
    await page.context().close();
  }
  return { paint: median(paints), ready: median(ready) };
}

async function plotActivation(browser) {
  const page = await openLesson(browser, { width: 1920, height: 1080 + 24 + 32 });
  await page.click("#Form1-Command1");
  await page.focus("#Form2-HScroll1");
  await page.keyboard.press("ArrowRight");
  await page.click("#Form2-Command1");
  await page.click("#Form3-Option1-label");
  for (let i = 0; i <= runs; ++i) {
    if (i > 0) await page.click("#Form4-Command1");
    await page.click("#Form3-Command2");
  }
  const times = await page.evaluate(() => ({
    client: [document.querySelector("#Form4 .client").clientWidth,
      document.querySelector("#Form4 .client").clientHeight],
    whole: performance.getEntriesByName("plot-activation").map((e) => e.duration),
    sampling: performance.getEntriesByName("plot-sampling").map((e) => e.duration),
  }));
  await page.context().close();
  // The first plot pays for growing the buffer and the canvas.
  return { client: times.client, whole: median(times.whole.slice(1)),
    sampling: median(times.sampling.slice(1)) };
}

function desktopPlot() {
  const bench = path.join(root, "build/bench/plot_bench");
  const out = execFileSync(bench, [
    "--benchmark_filter=BM_ActivationNotingShownDots|BM_Blit|BM_ActivationThenRepaint",
    `--benchmark_repetitions=${runs}`, "--benchmark_min_time=0.1",
    "--benchmark_report_aggregates_only=true",
    "--benchmark_format=json"], { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" } });
  const result = JSON.parse(out.toString());
  const at = (name) => result.benchmarks.find((b) => b.name === `${name}_median`).real_time;
  // The plot as a click runs it: the activation, then the repaint.
  return { activation: at("BM_ActivationNotingShownDots"), blit: at("BM_Blit"),
    whole: at("BM_ActivationThenRepaint") };
}

const browser = await launch();
const first = await firstWindow(browser);
const plots = [];
const desktops = [];
for (let round = 0; round < rounds; ++round) {
  plots.push(await plotActivation(browser));
  desktops.push(desktopPlot());
}
await browser.close();
const plot = { client: plots[0].client, whole: median(plots.map((p) => p.whole)),
  sampling: median(plots.map((p) => p.sampling)) };
const desktop = { activation: median(desktops.map((d) => d.activation)),
  blit: median(desktops.map((d) => d.blit)) };
const desktopWhole = median(desktops.map((d) => d.whole));
const ratios = plots.map((p, i) => p.whole / desktops[i].whole);
const size = siteBytes();

console.log(`| measure (medians of ${runs}; the plot: of ${rounds} rounds of ${runs}) | browser (Chromium) | desktop | target | met |`);
console.log("|---|---|---|---|---|");
console.log(`| first window painted after opening index.html | ${ms(first.paint)} | | 500 ms | ${first.paint <= 500 ? "yes" : "no"} |`);
console.log(`| lesson ready (cores loaded, buttons live) | ${ms(first.ready)} | | 500 ms | ${first.ready <= 500 ? "yes" : "no"} |`);
console.log(`| plot activation, ${plot.client.join(" x ")} | ${ms(plot.whole)} (sampling ${ms(plot.sampling)}) | ${ms(desktopWhole)} (alone: activation ${ms(desktop.activation)}, repaint ${ms(desktop.blit)}) | 2x desktop = ${ms(2 * desktopWhole)} | (by round, below) |`);
console.log(`| plot by round, ms | ${plots.map((p) => p.whole.toFixed(1)).join(", ")} | ${desktops.map((d) => d.whole.toFixed(2)).join(", ")} | | |`);
console.log(`| browser / desktop, round by round | ${ratios.map((r) => r.toFixed(2)).join(", ")} | | 2 | ${median(ratios) <= 2 ? "yes" : "no"} (median ${median(ratios).toFixed(2)}) |`);
// 1.5 MB read as 1,500,000 bytes, the stricter reading.
console.log(`| site size, uncompressed | ${size.toLocaleString("en")} bytes | | 1,500,000 bytes | ${size <= 1500000 ? "yes" : "no"} |`);
