// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet's braille in the browser: liblouis (compiled for JavaScript,
// liblouis.js) with the desktop's Italian table (braille-tables.js), both
// loaded only when a sheet in relief is asked for. Cells as on the desktop:
// bit 0 is dot 1, ... bit 5 is dot 6.
'use strict';

var paraboloideBraille = (function () {
    var DOTS_IO = 4; // liblouis's mode: the output as dot patterns
    var TABLE_DIR = '/tables/';
    // The table writes its minus and hyphen for U+00AD, not for the ASCII
    // hyphen-minus the numbers are written with.
    var TABLE_MINUS = '\u00ad';

    // A translator over a liblouis engine and the tables it reads.
    function start(engine, bundle) {
        engine.FS.mkdir(TABLE_DIR.slice(0, -1));
        Object.keys(bundle.tables).forEach(function (name) {
            engine.FS.writeFile(TABLE_DIR + name, new TextEncoder().encode(bundle.tables[name]),
                { encoding: 'binary' });
        });
        var table = TABLE_DIR + bundle.root;
        engine.ccall('lou_setLogLevel', null, ['number'], [40000]); // errors only
        if (!engine.ccall('lou_checkTable', 'number', ['string'], [table])) {
            throw new Error('tavola braille ' + bundle.root + ' non caricata');
        }
        return {
            // The cells of `text`, or null when liblouis cannot write it whole.
            translate: function (text) {
                var units = text.replace(/-/g, TABLE_MINUS);
                var length = units.length;
                // As on the desktop: room for the text's cells and one more
                // character written as its code, grown until it is left.
                for (var room = length * 4 + 16; room <= length * 64 + 16; room *= 2) {
                    var input = engine._malloc(2 * length + 2);
                    var output = engine._malloc(2 * room);
                    var lengths = engine._malloc(8);
                    for (var i = 0; i < length; ++i) {
                        engine.setValue(input + 2 * i, units.charCodeAt(i), 'i16');
                    }
                    engine.setValue(lengths, length, 'i32');
                    engine.setValue(lengths + 4, room, 'i32');
                    var done = engine.ccall('lou_translateString', 'number',
                        ['string', 'number', 'number', 'number', 'number', 'number', 'number',
                            'number'],
                        [table, input, lengths, output, lengths + 4, 0, 0, DOTS_IO]);
                    var taken = engine.getValue(lengths, 'i32');
                    var written = engine.getValue(lengths + 4, 'i32');
                    var cells = [];
                    for (var k = 0; k < written; ++k) {
                        cells.push(engine.getValue(output + 2 * k, 'i16') & 0x3f);
                    }
                    engine._free(input);
                    engine._free(output);
                    engine._free(lengths);
                    if (!done) return null;
                    if (taken === length && written + 16 <= room) return cells;
                }
                return null;
            },
        };
    }

    // In the page: the two scripts beside index.html, once.
    var loading = null;
    function load() {
        if (!loading) {
            loading = Promise.all(['liblouis.js', 'braille-tables.js'].map(function (src) {
                return new Promise(function (resolve, reject) {
                    var script = document.createElement('script');
                    script.src = src;
                    script.onload = resolve;
                    script.onerror = function () {
                        reject(new Error('file ' + src + ' non trovato'));
                    };
                    document.head.appendChild(script);
                });
            })).then(function () {
                return start(window.liblouisBuild, window.paraboloideBrailleTables);
            });
            loading.catch(function () { loading = null; });
        }
        return loading;
    }

    return { start: start, load: load };
})();

if (typeof module !== 'undefined') module.exports = paraboloideBraille;
