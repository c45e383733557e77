// SPDX-License-Identifier: GPL-3.0-or-later
// The cores compiled to WebAssembly, loaded as the page loads them.
import { createRequire } from "node:module";
import path from "node:path";
import { buildDir } from "./paths.mjs";

const require = createRequire(import.meta.url);

// build: "wasm", with WebAssembly's vector instructions, or "wasm-compat",
// without them.
export async function loadCore(build = "wasm") {
  const create = require(path.join(buildDir, build, "src/web/paraboloide_core.js"));
  return create();
}
