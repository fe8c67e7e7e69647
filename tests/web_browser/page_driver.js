// What the browser tests share: the headless host's reference pictures for
// keys, the page's canvas read back and compared pixel for pixel, keys and
// clicks as a player gives them, and the page opened and waited for.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { domKey } = require('./keys.js');

const WIDTH = 640;
const TEXT_ROWS = 30;
// Bounds on waits for what the page must come to show or do; generous, as
// the machine may be busy: a page that works gets there long before.
const WAIT_MS = 60000;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'guyworld-browser-'));

function need(name) {
  const value = process.env[name];
  if (!value || !fs.existsSync(value)) throw new Error(`${name} (${value}) is missing: build it first`);
  return value;
}

function readPpm(file) {
  const data = fs.readFileSync(file);
  const header = data.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error(`${file} is not a PPM`);
  return { width: Number(header[1]), height: Number(header[2]), rgb: data.subarray(header[0].length) };
}

// The headless host's picture after the keys, played in a folder holding
// `files` (name to bytes); returns it and the files the run left there.
function headless(keys, files = {}, text = null, options = []) {
  const folder = fs.mkdtempSync(path.join(work, 'ref-'));
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
  const out = path.join(folder, 'frame.ppm');
  const args = text ? ['--text', ...text.slice(0, 2).map(String), String(text[2].length), ...options, out, ...keys]
                    : [...options, out, ...keys];
  const shown = execFileSync(need('HEADLESS_FRAME'), args, { cwd: folder }).toString().replace(/\n$/, '');
  if (text && shown !== text[2]) {
    throw new Error(`the headless run for [${keys}] shows [${shown}] at ${text[0]}, ${text[1]}, want [${text[2]}]`);
  }
  const image = readPpm(out);
  fs.rmSync(out);
  const left = {};
  for (const name of fs.readdirSync(folder)) left[name] = fs.readFileSync(path.join(folder, name));
  return { image, files: left };
}

async function canvas(page) {
  const { height, data } = await page.evaluate(`(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const rgb = new Uint8Array(c.width * c.height * 3);
    for (let i = 0, j = 0; i < d.length; i += 4) { rgb[j++] = d[i]; rgb[j++] = d[i + 1]; rgb[j++] = d[i + 2]; }
    let s = '';
    for (let i = 0; i < rgb.length; i += 0x8000) s += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
    return { height: c.height, data: btoa(s) };
  })()`);
  return { width: WIDTH, height, rgb: Buffer.from(data, 'base64') };
}

function difference(shown, wanted) {
  if (shown.height !== wanted.height) return { count: -1, why: `canvas height ${shown.height}, want ${wanted.height}` };
  let count = 0;
  let first = null;
  for (let i = 0; i < wanted.rgb.length; i += 3) {
    if (shown.rgb[i] !== wanted.rgb[i] || shown.rgb[i + 1] !== wanted.rgb[i + 1] || shown.rgb[i + 2] !== wanted.rgb[i + 2]) {
      if (!first) first = `(${(i / 3) % WIDTH}, ${Math.floor(i / 3 / WIDTH)})`;
      ++count;
    }
  }
  return { count, why: count ? `${count} pixels differ, the first at ${first}` : '' };
}

// The canvas must come to show exactly `wanted`.
async function expectImage(page, wanted, what) {
  const deadline = Date.now() + WAIT_MS;
  for (;;) {
    const result = difference(await canvas(page), wanted);
    if (result.count === 0) return;
    if (Date.now() > deadline) throw new Error(`the canvas does not show ${what}: ${result.why}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

// The canvas must come to show exactly the headless picture for the keys.
async function expectScreen(page, keys, files = {}) {
  await expectImage(page, headless(keys, files).image, `the screen for keys [${keys.join(' ')}]`);
}

async function press(page, ...names) {
  for (const name of names) await page.press(domKey(name));
}

// A mouse click at the middle of the element, as a player clicks it.
async function click(page, selector) {
  const { x, y } = await page.evaluate(`(() => {
    const box = document.querySelector('${selector}').getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  })()`);
  for (const type of ['mousePressed', 'mouseReleased']) {
    await page.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
  }
}

// A new tab at the site, once its first frame shows and the player's Worlds
// are read; `prepare` runs on the tab before it goes to the site.
async function openSite(browser, url, prepare = null) {
  const page = await browser.newPage();
  if (prepare) await prepare(page);
  await page.navigate(url);
  await page.waitFor('window.guyworld && guyworld.ready && guyworld.frames > 0', WAIT_MS, 'the first frame');
  return page;
}

function solution(world) {
  const out = execFileSync(need('GUYWORLD_SOLVE'), [world]).toString();
  const line = out.match(/^Solution: ([UDLR]+)$/m);
  if (!line) throw new Error(`guyworld-solve printed no solution for ${world}:\n${out}`);
  return [...line[1]].map((move) => ({ U: 'Up', D: 'Down', L: 'Left', R: 'Right' })[move]);
}

async function readKept(page, name) {
  const bytes = await page.evaluate(`Array.from(FS.readFile('/worlds/${name}'))`);
  return Buffer.from(bytes);
}

// The pixels of `text` at a row and column of the headless run for `keys`
// (checked there by the tool's own text reading), cell by cell of 8 x 16.
function textCells(keys, files, row, column, text) {
  const { image } = headless(keys, files, [row, column, text]);
  return textBlock(image, row, column, text.length);
}

function textBlock(image, row, column, length) {
  return cut(image, (column - 1) * 8, (row - 1) * 16, length * 8, 16);
}

// The pixels of a fatal error's message as the game's report shows it, on
// whichever row of the text grid the report puts it.
function reportCells(message) {
  for (let row = 1; row <= TEXT_ROWS; ++row) {
    let image;
    try {
      image = headless([], {}, [row, 1, message], ['--report', message]).image;
    } catch (_) {
      continue;  // not on this row
    }
    return textBlock(image, row, 1, message.length);
  }
  throw new Error(`the report of "${message}" shows it on no row`);
}

function cut(image, x0, y0, w, h) {
  const rgb = Buffer.alloc(w * h * 3);
  for (let y = 0; y < h; ++y) image.rgb.copy(rgb, y * w * 3, ((y0 + y) * image.width + x0) * 3, ((y0 + y) * image.width + x0 + w) * 3);
  return { width: w, height: h, rgb };
}

// Puts a block of text cells into the image at a row and column.
function paste(image, block, row, column) {
  const x0 = (column - 1) * 8;
  const y0 = (row - 1) * 16;
  for (let y = 0; y < block.height; ++y) {
    block.rgb.copy(image.rgb, ((y0 + y) * image.width + x0) * 3, y * block.width * 3, (y + 1) * block.width * 3);
  }
}

function copyImage(image) {
  return { width: image.width, height: image.height, rgb: Buffer.from(image.rgb) };
}

// The pixels of an image that are not black, as 1s and 0s.
function inked(image) {
  const marks = Buffer.alloc(image.rgb.length / 3);
  for (let i = 0; i < marks.length; ++i) marks[i] = image.rgb[3 * i] | image.rgb[3 * i + 1] | image.rgb[3 * i + 2] ? 1 : 0;
  return marks;
}

// Where a block of text cells shows in the picture, at a cell's place, in
// whatever colour the text is drawn.
function findText(shown, block) {
  const wanted = inked(block);
  for (let y = 0; y + block.height <= shown.height; y += 16) {
    for (let x = 0; x + block.width <= WIDTH; x += 8) {
      if (inked(cut(shown, x, y, block.width, block.height)).equals(wanted)) return { x, y };
    }
  }
  return null;
}

// The labels of the World list, as the player reads them.
function listed(page) {
  return page.evaluate(`Array.from(document.getElementById('worlds').options, (option) => option.textContent)`);
}

// A file chosen in the upload button's file dialog.
async function upload(page, file) {
  const { root } = await page.send('DOM.getDocument');
  const { nodeId } = await page.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#upload-file' });
  await page.send('DOM.setFileInputFiles', { nodeId, files: [file] });
}

module.exports = {
  WIDTH, WAIT_MS, work, need, headless, canvas, difference, expectImage, expectScreen, press, click, openSite,
  solution, readKept, textCells, textBlock, reportCells, cut, paste, copyImage, findText, listed, upload,
};
