// SPDX-License-Identifier: GPL-3.0-or-later
// Files checked by real readers: PIL for PNG, xmllint and rsvg-convert for SVG.
import { execFileSync } from "node:child_process";

// The PNG's pixels as PIL reads them: { width, height, rgb }.
export function readPng(file) {
  const script = "import sys; from PIL import Image\n" +
    "im = Image.open(sys.argv[1]); im.load()\n" +
    "sys.stdout.write('%d %d %s\\n' % (im.size[0], im.size[1], im.mode))\n" +
    "sys.stdout.flush(); sys.stdout.buffer.write(im.convert('RGB').tobytes())";
  const out = execFileSync("/usr/bin/python3", ["-c", script, file], { maxBuffer: 1 << 28 });
  const newline = out.indexOf(10);
  const [width, height, mode] = out.subarray(0, newline).toString().split(" ");
  return { width: Number(width), height: Number(height), mode,
    rgb: out.subarray(newline + 1) };
}

// Device pixels of a canvas (RGBA) against a PNG's (RGB): the first
// difference, or null when they are the same.
export function firstDifference(canvas, png) {
  if (canvas.width !== png.width || canvas.height !== png.height) {
    return `size ${canvas.width}x${canvas.height} against ${png.width}x${png.height}`;
  }
  let count = 0;
  let first = null;
  for (let i = 0, j = 0; j < png.rgb.length; i += 4, j += 3) {
    if (canvas.data[i] !== png.rgb[j] || canvas.data[i + 1] !== png.rgb[j + 1] ||
        canvas.data[i + 2] !== png.rgb[j + 2]) {
      if (first === null) {
        const pixel = j / 3;
        first = `(${pixel % png.width}, ${Math.floor(pixel / png.width)}): ` +
          `${canvas.data.slice(i, i + 3).join(",")} against ${png.rgb.slice(j, j + 3).join(",")}`;
      }
      ++count;
    }
  }
  return first === null ? null : `${count} pixels differ, first ${first}`;
}

export function validSvg(file) {
  execFileSync("xmllint", ["--noout", file]);
  return execFileSync("rsvg-convert", ["--format=png", file], { maxBuffer: 1 << 28 });
}
