// SPDX-License-Identifier: GPL-3.0-or-later
import path from "node:path";
import { pathToFileURL } from "node:url";

export const buildDir = process.env.PARABOLOIDE_WEB_BUILD ||
  path.resolve(import.meta.dirname, "../../build-web");
export const siteDir = path.join(buildDir, "site");
export const siteUrl = pathToFileURL(path.join(siteDir, "index.html")).href;
