// SPDX-License-Identifier: GPL-3.0-or-later
// A script written smaller for the site, by Debian's terser: local names
// shortened and blanks and comments dropped, its statements left as they
// are. The result is plain JavaScript, read as is.
//   node minify.mjs INPUT.js OUTPUT.js [FIRST LINE]
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { minify } = require("terser");
const [input, output, preamble] = process.argv.slice(2);
const result = await minify(readFileSync(input, "utf8"), {
  compress: false,
  mangle: true,
  format: { comments: false, preamble: preamble ? `// ${preamble}` : undefined },
});
writeFileSync(output, result.code);
