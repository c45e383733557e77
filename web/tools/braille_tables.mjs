// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the braille tables of this machine's liblouis (Debian's, the
// desktop's) as one script for the page: the Italian table and every file it
// includes, as texts by name. The browser's liblouis engine is older than the
// tables; the one newer statement they use, "base uppercase A a" (a capital
// written as its small letter, marked by the capital sign), is written in
// the older form "uppercase A <the small letter's dots>", which means the
// same thing to the older engine.
//   node braille_tables.mjs TABLE_DIR OUTPUT.js
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [dir, output] = process.argv.slice(2);
const root = 'it-it-comp6.utb';

function withIncludes(name, texts) {
    if (texts.has(name)) return;
    const text = readFileSync(join(dir, name), 'utf8');
    texts.set(name, text);
    for (const match of text.matchAll(/^\s*include\s+(\S+)/gm)) withIncludes(match[1], texts);
}

const texts = new Map();
withIncludes(root, texts);
const letterDots = new Map();
for (const text of texts.values()) {
    for (const match of text.matchAll(/^\s*(?:lowercase|letter)\s+(\S+)\s+(\S+)/gm)) {
        letterDots.set(match[1], match[2]);
    }
}
const tables = {};
for (const [name, text] of texts) {
    tables[name] = text.replace(/^(\s*)base\s+uppercase\s+(\S+)\s+(\S+)/gm, (line, indent, capital, small) => {
        const dots = letterDots.get(small);
        if (!dots) throw new Error(`${name}: no dots for the small letter ${small}`);
        return `${indent}uppercase ${capital} ${dots}`;
    });
    if (/^\s*base\s/m.test(tables[name])) throw new Error(`${name}: a "base" statement left`);
}
writeFileSync(output, `// The braille tables of liblouis (LGPL-2.1-or-later), from ${dir}.\n` +
    `var paraboloideBrailleTables = ${JSON.stringify({ root, tables })};\n`);
