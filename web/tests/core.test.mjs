// SPDX-License-Identifier: GPL-3.0-or-later
// The cores in WebAssembly: the reference plots dot for dot, the builds
// compared bit for bit with the desktop's, number reading, the calibration
// figure and the plot window's pixels.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { describe, test, before } from "node:test";
import { loadCore } from "./core.mjs";
import { buildDir, siteDir } from "./paths.mjs";

let core;
before(async () => {
  core = await loadCore();
});

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

// q, m, p, alfa, beta, Codip, Incr; SHA-256 over 9 bytes a dot, drawing order.
const referencePlots = [
  ["ellipse, alfa = beta = 45", [20, 10, 30, 45, 45, 1, 0.7], 50653,
    "5312f9b10df8e7c820ea514813630e42180138ac35fb69a3ca4dd506039648d7"],
  ["hyperbola, alfa = beta = 45", [20, 10, 30, 45, 45, 2, 0.7], 9756,
    "f65a91c01ff13d36993f6780315c1122960b0476f28084ba4d10299e70b5c4b1"],
  ["ellipse, alfa = 30, beta = 60", [20, 10, 30, 30, 60, 1, 0.7], 50653,
    "d1869d4773093b25376f2b9fdb4b8637081a74713e91857b3a2379d68db2c371"],
  ["hyperbola, q = 10, m = 20", [10, 20, 30, 45, 45, 2, 0.7], 39651,
    "659ca13961fc3e4156f67d1a7fa25cf7719b84f83879c33f6eec3d78465eb470"],
  ["hyperbola, q = m = 20", [20, 20, 30, 45, 45, 2, 0.7], 21920,
    "e5960db55475c6419ceed954deed3432e863d9cbb052ae352e112d47f711816e"],
  ["ellipse, q = m = 0", [0, 0, 30, 45, 45, 1, 0.7], 0,
    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"],
  ["ellipse, Incr 0.75", [20, 10, 30, 45, 45, 1, 0.75], 50653,
    "68824847559c5ab533a8c5cabef94e2ef736eca31c64fc86baa25f1450de8284"],
];

// The page loads one of two builds of the core: with WebAssembly's vector
// instructions, or without them for browsers that lack them.
const builds = [["with vector instructions", "wasm"], ["without them", "wasm-compat"]];

for (const [buildName, build] of builds) {
  describe(`reference plots in WebAssembly, ${buildName}`, () => {
    let buildCore;
    before(async () => {
      buildCore = await loadCore(build);
    });
    for (const [name, args, dots, digest] of referencePlots) {
      test(name, () => {
        const bytes = buildCore.plotDots(...args);
        assert.equal(bytes.length, dots * 9);
        assert.equal(sha256(bytes), digest);
      });
    }
  });
}

// What the browser compiles: the module inside each script, read back by
// binaryen's disassembler (emscripten's own tools).
describe("the site's two cores", () => {
  const cases = [["paraboloide_core.js", true], ["paraboloide_core_compat.js", false]];
  for (const [file, vectors] of cases) {
    test(`${file} ${vectors ? "uses" : "never uses"} vector instructions`, () => {
      const script = readFileSync(path.join(siteDir, file), "utf8");
      const [, base64] = script.match(/data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/);
      const folder = mkdtempSync(path.join(os.tmpdir(), "paraboloide-core-"));
      try {
        const module = path.join(folder, "core.wasm");
        writeFileSync(module, Buffer.from(base64, "base64"));
        const text = execFileSync("wasm-dis", [module], { maxBuffer: 1 << 28 }).toString();
        assert.ok(text.includes("(func "));
        assert.equal(/\bv128\b|\b[if](8x16|16x8|32x4|64x2)\./.test(text), vectors);
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    });
  }
});

// The numbers policy: the browser keeps emscripten's own cos and sin (musl),
// which differ from glibc's by one unit in the last place on some inputs.
// The difference is bounded here, against this machine's build of the same
// probe: never more than one unit per value, and no dot of the sweep moves.
describe("the browser's build against the desktop's", () => {
  const wasmProbe = (build) => path.join(buildDir, build, "src/web/core_probe.js");
  const nativeProbe = path.join(buildDir, "native/src/web/core_probe");
  const run = (args, build = "wasm") => ({
    wasm: execFileSync(process.execPath, ["--no-experimental-fetch", wasmProbe(build), ...args],
      { maxBuffer: 1 << 28 }).toString().trim().split("\n"),
    native: execFileSync(nativeProbe, args, { maxBuffer: 1 << 28 }).toString().trim().split("\n"),
  });

  test("every cosine and sine the windows take is within one unit in the last place", () => {
    const { wasm, native } = run(["cosines"]);
    assert.equal(wasm.length, native.length);
    const differing = {};
    for (let i = 0; i < native.length; ++i) {
      const [kind, index, nativeBits] = native[i].split(" ");
      const [, , wasmBits] = wasm[i].split(" ");
      const ulps = BigInt.asIntN(64, BigInt(`0x${wasmBits}`) - BigInt(`0x${nativeBits}`));
      assert.ok(ulps >= -1n && ulps <= 1n, `${kind} ${index}: ${nativeBits} / ${wasmBits}`);
      if (ulps !== 0n) differing[kind] = (differing[kind] || 0) + 1;
    }
    // Measured: the difference is real, so this comparison is not vacuous.
    assert.ok(Object.values(differing).reduce((a, b) => a + b, 0) > 0);
    console.log(`values one unit apart: ${JSON.stringify(differing)} of ${native.length}`);
  });

  for (const [buildName, build] of builds) {
    test(`the reference plots and a sweep of 7,442 plots draw the same dots, ${buildName}`,
      () => {
        for (const [name, args] of referencePlots) {
          const { wasm, native } = run(["plot", ...args.map(String)], build);
          assert.deepEqual(wasm, native, name);
        }
        const { wasm, native } = run(["sweep"], build);
        assert.equal(native.length, 7442);
        const moved = native.filter((line, i) => line !== wasm[i]);
        assert.deepEqual(moved, []);
      });
  }
});

describe("number reading", () => {
  const cases = [
    ["20", 20], ["2,5", 2.5], ["-45", -45], ["+30", 30], ["  0,51 ", 0.51], ["1e3", 1000],
    ["2,5E-2", 0.025], [",5", 0.5], ["5,", 5], ["\u221245", -45],
    // A full stop is the Italian group separator: never misread as 25 or 1500.
    ["2.5", null], ["1.500", null], ["", null], ["   ", null], ["abc", null], ["2,5,1", null],
    ["1e", null], ["e3", null], ["nan", null], ["inf", null], ["1e400", null], ["1 2", null],
    ["-", null], [",", null],
  ];
  for (const [text, value] of cases) {
    test(JSON.stringify(text), () => assert.equal(core.readNumber(text), value));
  }
  test("written with a decimal comma, up to 15 significant digits", () => {
    const written = [[0.51, "0,51"], [0.53, "0,53"], [1.11, "1,11"], [20, "20"], [-2.5, "-2,5"],
      [1 / 3, "0,333333333333333"], [1e20, "1E+20"]];
    for (const [value, text] of written) assert.equal(core.numberText(value), text);
  });
});

// Canvas bytes: red, green, blue, alpha.
function pixelAt(bytes, width, x, y) {
  const i = (y * width + x) * 4;
  return [bytes[i], bytes[i + 1], bytes[i + 2]];
}
function countColour(bytes, [r, g, b]) {
  let n = 0;
  for (let i = 0; i < bytes.length; i += 4) {
    if (bytes[i] === r && bytes[i + 1] === g && bytes[i + 2] === b) ++n;
  }
  return n;
}
const background = [239, 239, 239];
const darkRed = [128, 0, 0];

describe("calibration", () => {
  test("the bar's values, the ratio shown and what the bar says", () => {
    const window = new core.CalibrationWindow(...background);
    window.setClientArea(1000, 700, 1);
    window.activate();
    assert.equal(window.incrText(), "0,51");
    assert.equal(window.accepted(), false);
    const cases = [[1, "0,53", "più alta che larga"], [9, "0,69", "circonferenza"],
      [10, "0,71", "circonferenza"], [12, "0,75", "più larga che alta"],
      [30, "1,11", "più larga che alta"]];
    for (const [value, text, shape] of cases) {
      window.scrollChanged(value);
      assert.equal(window.incrText(), text);
      assert.equal(window.accepted(), true);
      const spoken = window.spokenValue();
      assert.ok(spoken.startsWith(`${text}: la figura è `) && spoken.endsWith(shape), spoken);
    }
    window.activate();
    assert.equal(window.incrText(), "0,51");
    assert.equal(window.accepted(), false, "an activation asks for the bar again");
  });

  test("a flatter figure draws over the last one, a taller one clears it first", () => {
    const window = new core.CalibrationWindow(...background);
    window.setClientArea(600, 400, 1);
    window.activate();
    window.scrollChanged(11);
    window.scrollChanged(10);
    const one = countColour(window.pixels(), darkRed);
    window.scrollChanged(11);
    const two = countColour(window.pixels(), darkRed);
    assert.ok(two - one > one / 4, `${one} then ${two}`);
    window.scrollChanged(10);
    assert.equal(countColour(window.pixels(), darkRed), one);
  });

  test("the circle passes through the axes' ends at its radius", () => {
    const window = new core.CalibrationWindow(...background);
    window.setClientArea(1000, 700, 1);
    window.activate();
    window.scrollChanged(10);  // 0.71 on 1000 x 700: round to a pixel
    const bytes = window.pixels();
    // 146367.36 units across, the centre 20000 right of the middle, the
    // first point at radius 36367.36 on the horizontal axis (row 350).
    const perUnit = 1000 / 146367.359375;
    const centre = 146367.359375 / 2 + 20000;
    assert.deepEqual(pixelAt(bytes, 1000, Math.floor((centre + 36367.36328125) * perUnit), 350),
      darkRed);
    assert.deepEqual(pixelAt(bytes, 1000, Math.floor((centre - 36367.36328125) * perUnit) - 1, 350),
      [0, 0, 0], "the horizontal axis left of the circle");
    assert.deepEqual(pixelAt(bytes, 1000, Math.floor(centre * perUnit), 5), [0, 0, 0],
      "the vertical axis");
  });
});

describe("plot window", () => {
  test("plots pile up in the colour cycle and a clear wipes them", () => {
    const window = new core.PlotWindow(...background);
    window.setClientArea(1000, 700, 1);
    let Miocolor = 0;
    const palette = [[0, 0, 128], [0, 128, 0], [0, 128, 128]];
    const seen = [];
    for (const colour of palette) {
      Miocolor = window.activate(20, 10, 30, 45, 45, 1, 0.7, Miocolor);
      seen.push(countColour(window.pixels(), colour));
    }
    assert.equal(Miocolor, 3);
    assert.equal(window.plots(), 3);
    // The last plot covers the earlier ones but for nothing: same dots.
    assert.equal(seen[0] > 1000 && seen[1] === seen[0] && seen[2] === seen[0], true);
    assert.equal(countColour(window.pixels(), [0, 0, 128]), 0);
    assert.match(window.description(), /^Paraboloide ellittico: q = 20; m = 10; p = 30; alfa = 45°; beta = 45°\. Punti verde acqua, sezioni principali in rosso\. 3 grafici nella finestra\.$/);
    window.clear();
    assert.equal(window.plots(), 0);
    assert.equal(countColour(window.pixels(), background), 1000 * 700);
  });

  test("the colour counter wraps as a 16-bit number", () => {
    const window = new core.PlotWindow(...background);
    window.setClientArea(200, 140, 1);
    assert.equal(window.activate(20, 10, 30, 45, 45, 1, 0.7, 32767), -32768);
  });

  // The braille the page hands to the module as core.braille, and the sheet
  // the last plot then gives.
  const sheets = [
    ["no braille loaded", undefined, { failure: "table" }],
    ["a label not written whole", { translate: () => null }, { failure: "long" }],
    ["more cells than a label may take",
      { translate: (text) => new Array(text.length * 256 + 16).fill(1) }, { failure: "long" }],
    ["one cell a character", { translate: (text) => [...text].map(() => 0o77) }, null],
  ];
  for (const [name, braille, failure] of sheets) {
    test(`the sheet in relief: ${name}`, () => {
      const window = new core.PlotWindow(...background);
      window.setClientArea(400, 280, 1);
      core.braille = braille;
      try {
        assert.equal(window.sheet(), null, "an empty window has no sheet");
        window.activate(20, 10, 30, 45, 45, 1, 0.7, 0);
        const sheet = window.sheet();
        if (failure) {
          assert.deepEqual({ ...sheet }, failure);
          return;
        }
        assert.equal(sheet.failure, undefined);
        assert.match(sheet.svg, /^<\?xml[^]*<circle /);
        assert.match(sheet.description, /ellittico/);
      } finally {
        delete core.braille;
      }
    });
  }

  test("the device pixels follow the pixel ratio", () => {
    const window = new core.PlotWindow(...background);
    window.setClientArea(501, 351, 1.5);
    assert.deepEqual([window.deviceWidth(), window.deviceHeight()], [752, 527]);
    window.activate(20, 10, 30, 45, 45, 2, 0.7, 0);
    assert.equal(window.pixels().length, 752 * 527 * 4);
  });
});
