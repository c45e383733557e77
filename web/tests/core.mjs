// The cores compiled to WebAssembly, loaded as the page loads them.
import { createRequire } from "node:module";
import path from "node:path";
import { buildDir } from "./paths.mjs";

const require = createRequire(import.meta.url);

export async function loadCore() {
  const create = require(path.join(buildDir, "wasm/src/web/paraboloide_core.js"));
  return create();
}
