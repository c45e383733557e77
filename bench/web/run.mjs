// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition against the desktop, side by side on this machine:
// the first window readable after opening index.html, a plot (sampling and
// drawing 50,653 samples on a 1920 x 1080 client area, then the copy to the
// screen: the canvas's, or the desktop window's repaint), and the site's
// size. Medians.
//
// The plot is timed as a student makes it, in both editions alike: in the
// lesson's windows, from Form4's activation to its pixels and from the click
// on AVANTI, each click after the same pause (the page here, the real
// desktop windows in lesson_bench); and, for reference, in a tight loop of
// activations and copies (the page's core here, BM_ActivationThenRepaint).
// This machine runs the same work at speeds up to 1.8x apart from minute to
// minute, and slower after an idle moment than in a busy loop, so each round
// is a fresh page and then fresh desktop processes, and the ratios are
// taken round by round.
//   node --no-experimental-fetch bench/web/run.mjs   (after scripts/web build
//   and the desktop build in build/, which has bench/lesson_bench and
//   bench/plot_bench)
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

// A student's click comes after a pause; both editions' plots are timed
// after the same one (see bench/lesson_bench.cpp).
const pauseBeforeClick = 100;

async function plotActivation(browser) {
  const page = await openLesson(browser, { width: 1920, height: 1080 + 24 + 32 });
  await page.click("#Form1-Command1");
  await page.focus("#Form2-HScroll1");
  await page.keyboard.press("ArrowRight");
  await page.click("#Form2-Command1");
  await page.click("#Form3-Option1-label");
  for (let i = 0; i <= runs; ++i) {
    if (i > 0) await page.click("#Form4-Command1");
    await page.waitForTimeout(pauseBeforeClick);
    await page.click("#Form3-Command2");
  }
  const times = await page.evaluate(() => ({
    client: [document.querySelector("#Form4 .client").clientWidth,
      document.querySelector("#Form4 .client").clientHeight],
    whole: performance.getEntriesByName("plot-activation").map((e) => e.duration),
    fromClick: performance.getEntriesByName("plot-from-click").map((e) => e.duration),
    sampling: performance.getEntriesByName("plot-sampling").map((e) => e.duration),
  }));
  const loop = await tightLoop(page);
  await page.context().close();
  // The first plot pays for growing the buffer and the canvas.
  const later = (values) => median(values.slice(1));
  return { client: times.client, whole: later(times.whole), fromClick: later(times.fromClick),
    sampling: later(times.sampling), loop };
}

// The page's plot with nothing between two plots, as the desktop's
// BM_ActivationThenRepaint runs it: a second plot window of the core, its
// activation with the desktop benchmark's cells and then the copy of what
// changed into a canvas, again and again.
function tightLoop(page) {
  return page.evaluate(async (plots) => {
    const core = await createParaboloideCore();
    const drawing = new core.PlotWindow(255, 255, 255);
    drawing.setClientArea(1920, 1080, 1);
    const canvas = document.createElement("canvas");
    [canvas.width, canvas.height] = [1920, 1080];
    const context = canvas.getContext("2d");
    const durations = [];
    for (let i = 0; i < plots; ++i) {
      const start = performance.now();
      drawing.activate(20, 10, 30, 45, 45, 1, 0.7, i % 7);
      const [x, y, w, h] = drawing.takeChanged();
      const buffer = drawing.buffer();
      const pixels = new Uint8ClampedArray(buffer.buffer, buffer.byteOffset, buffer.length);
      context.putImageData(new ImageData(pixels, drawing.stride()), 0, 0, x, y, w, h);
      durations.push(performance.now() - start);
    }
    drawing.delete();
    // The first plots run before the core's optimized code is ready.
    durations.splice(0, plots / 4);
    return durations.sort((a, b) => a - b)[durations.length >> 1];
  }, 4 * runs);
}

function benchJson(name, args, env) {
  const out = execFileSync(path.join(root, "build/bench", name),
    [...args, "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
    { env: { ...process.env, ...env }, stdio: ["ignore", "pipe", "pipe"] });
  return JSON.parse(out.toString()).benchmarks;
}

function desktopPlot() {
  // The real windows and flow, plot by plot (offscreen, a 1920 x 1080 screen).
  const lesson = benchJson("lesson_bench", [`--benchmark_repetitions=${runs}`])
    .find((b) => b.aggregate_name === "median");
  // The activation and the repaint in a tight loop.
  const loop = benchJson("plot_bench", ["--benchmark_filter=BM_ActivationThenRepaint$",
    `--benchmark_repetitions=${runs}`, "--benchmark_min_time=0.05"], { QT_QPA_PLATFORM: "offscreen" })
    .find((b) => b.aggregate_name === "median");
  return { whole: lesson.real_time, fromClick: lesson.from_click_ms, client: lesson.label,
    loop: loop.real_time };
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
const size = siteBytes();

const of = (list, key) => median(list.map((item) => item[key]));
const ratios = (key) => plots.map((p, i) => p[key] / desktops[i][key]);
const row = (label, key, judged) => {
  const r = ratios(key);
  const verdict = judged ? (median(r) <= 2 ? "yes" : "no") : "(reference)";
  console.log(`| ${label} | ${ms(of(plots, key))} | ${ms(of(desktops, key))} | 2x | ${verdict}: median ratio ${median(r).toFixed(2)} (rounds ${r.map((x) => x.toFixed(2)).join(", ")}) |`);
};

console.log(`| measure (medians of ${runs}; the plot: of ${rounds} rounds of ${runs}) | browser (Chromium) | desktop | target | met |`);
console.log("|---|---|---|---|---|");
console.log(`| first window painted after opening index.html | ${ms(first.paint)} | | 500 ms | ${first.paint <= 500 ? "yes" : "no"} |`);
console.log(`| lesson ready (cores loaded, buttons live) | ${ms(first.ready)} | | 500 ms | ${first.ready <= 500 ? "yes" : "no"} |`);
row(`plot activation and repaint in the lesson, ${plots[0].client.join(" x ")} (desktop ${desktops[0].client}), each after a ${pauseBeforeClick} ms pause`, "whole", true);
row("from the click on AVANTI to the plot on the screen", "fromClick", true);
row("activation and repaint in a tight loop", "loop", false);
console.log(`| (browser: the core alone in the lesson) | ${ms(of(plots, "sampling"))} | | | |`);
// 1.5 MB read as 1,500,000 bytes, the stricter reading.
console.log(`| site size, uncompressed | ${size.toLocaleString("en")} bytes | | 1,500,000 bytes | ${size <= 1500000 ? "yes" : "no"} |`);
