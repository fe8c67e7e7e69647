#!/usr/bin/env node
// The browser benchmark (a measurement, not a test): the site's size
// gzipped, page load to the World prompt on a warm browser beside a static
// page's load, the browser's idle CPU while the game waits for a key against
// the static page, and a key press to the frame it changes. Prints
// KEY=VALUE lines.
//   bench_web.js   (SITE_DIR, HEADLESS_FRAME, GUYWORLD_SOLVE, WORLDS_DIR; RUNS)
'use strict';
const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { Browser } = require('../../tests/web_browser/cdp.js');
const { domKey } = require('../../tests/web_browser/keys.js');

const site = process.env.SITE_DIR;
const runs = Number(process.env.RUNS || 15);
const IDLE_SECONDS = 10;
const CLOCK_TICKS = Number(execFileSync('getconf', ['CLK_TCK']).toString()) || 100;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const fixed = (value, digits = 2) => value.toFixed(digits);

function gzippedSize() {
  let total = 0;
  // What a page load fetches; the upload check's program only at an upload.
  for (const [key, name] of [['wasm', 'guyworld.wasm'], ['js', 'guyworld.js'], ['pack', 'guyworld-worlds.pack']]) {
    const size = zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
    console.log(`gzip_${key}_bytes=${size}`);
    total += size;
  }
  console.log(`gzip_total_kb=${fixed(total / 1024, 1)}`);
  // Fetched only when asked for: the upload check, and the solver's worker.
  for (const [key, program] of [['check', 'guyworld-check'], ['solver', 'guyworld-solver']]) {
    let bytes = 0;
    for (const name of [`${program}.wasm`, `${program}.js`]) {
      bytes += zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length;
    }
    console.log(`gzip_${key}_kb=${fixed(bytes / 1024, 1)}`);
  }
}

// The CPU time (user and system) of a process and all its descendants, in s.
function treeCpuSeconds(root) {
  const parents = new Map();
  const times = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch (_) {
      continue;
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(entry), Number(fields[1]));
    times.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  let ticks = 0;
  for (const [pid, time] of times) {
    for (let p = pid; p; p = parents.get(p)) {
      if (p === root) {
        ticks += time;
        break;
      }
    }
  }
  return ticks / CLOCK_TICKS;
}

async function idlePercent(browser, page) {
  await new Promise((r) => setTimeout(r, 1000));
  const before = treeCpuSeconds(browser.pid());
  const started = Date.now();
  await new Promise((r) => setTimeout(r, IDLE_SECONDS * 1000));
  const used = treeCpuSeconds(browser.pid()) - before;
  void page;
  return (100 * used) / ((Date.now() - started) / 1000);
}

// The World prompt as the headless host shows it, as RGB.
function promptReference() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'guyworld-bench-web-'));
  execFileSync(process.env.HEADLESS_FRAME, [path.join(folder, 'prompt.ppm')], { cwd: folder });
  const data = fs.readFileSync(path.join(folder, 'prompt.ppm'));
  fs.rmSync(folder, { recursive: true, force: true });
  const header = data.toString('latin1', 0, 32).match(/^P6\s+\d+\s+\d+\s+255\s/)[0];
  return data.subarray(header.length).toString('base64');
}

// The canvas shows the reference picture, in the page.
function showsPicture(reference) {
  return `(() => {
    const wanted = Uint8Array.from(atob('${reference}'), (c) => c.charCodeAt(0));
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    if (d.length / 4 * 3 !== wanted.length) return false;
    for (let i = 0, j = 0; j < wanted.length; i += 4, j += 3) {
      if (d[i] !== wanted[j] || d[i + 1] !== wanted[j + 1] || d[i + 2] !== wanted[j + 2]) return false;
    }
    return true;
  })()`;
}

// A folder served as ./play web serves it, by a process of its own, so that
// this one's work never holds up an answer; resolves its address.
function serveApart(folder) {
  const server = spawn(process.execPath, [path.join(__dirname, '../../scripts/serve-site.js'), folder, '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (data) => {
      said += data;
      const address = said.match(/Serving (http:\S+)/);
      if (address) resolve({ url: address[1], close: () => server.kill() });
    });
    server.on('exit', () => reject(new Error(`the server for ${folder} ended: ${said}`)));
  });
}

// The floor: the site's own page and style, served the same way, with all
// its scripts gone and one canvas that an inline script draws at once.
function staticPage() {
  const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const draw = `<script>
    const canvas = document.getElementById('screen');
    canvas.getContext('2d', { alpha: false }).fillRect(0, 0, canvas.width, canvas.height);
    window.guyworld = { shownAt: performance.now() };
  </script>`;
  return page.replace(/<script[^>]*>[\s\S]*?<\/script>\n?/g, '').replace('</body>', `${draw}\n</body>`);
}

// Loads the game's page and the static one by turns in one tab: each time
// from the start of the navigation to the World prompt on the canvas (the
// page draws it at once, from the picture the game made of it), to the
// game's own first frame (the game running), and to the static page's drawn
// canvas.
async function loadTimes(browser, url, staticUrl, reference) {
  const page = await browser.newPage();
  const game = [];
  const running = [];
  const floor = [];
  // The first loads fill the browser's caches; the others are warm.
  for (let i = 0; i <= runs; ++i) {
    await page.navigate(url);
    const shownAt = await page.waitFor('window.guyworld && guyworld.firstFrameAt', 10000, 'the first frame');
    // The first frame is the World prompt; then the game runs and shows it.
    if (!(await page.evaluate(showsPicture(reference)))) throw new Error('the first frame is not the World prompt');
    const runningAt = await page.waitFor('window.guyworld && guyworld.gameFirstFrameAt', 10000, "the game's frame");
    if (!(await page.evaluate(showsPicture(reference)))) throw new Error("the game's first frame is not the World prompt");
    await page.navigate(staticUrl);
    const drawnAt = await page.waitFor('window.guyworld && guyworld.shownAt', 10000, 'the static canvas');
    if (i > 0) {
      game.push(shownAt);
      running.push(runningAt);
      floor.push(drawnAt);
    }
  }
  return { game, running, floor };
}

async function keyLatencies(page) {
  const moves = execFileSync(process.env.GUYWORLD_SOLVE, [path.join(process.env.WORLDS_DIR, 'M1-Norm.dat')])
    .toString().match(/^Solution: ([UDLR]+)$/m)[1];
  for (const name of ['1', 'Enter', 'Up', 'Down', 'Left', 'Right']) await page.press(domKey(name));
  await page.waitFor('guyworld.running', 5000);
  await new Promise((r) => setTimeout(r, 500));
  const latencies = [];
  for (const move of moves.slice(0, 60)) {
    const frames = await page.evaluate('guyworld.frames');
    await page.press(domKey({ U: 'Up', D: 'Down', L: 'Left', R: 'Right' }[move]));
    await page.waitFor(`guyworld.frames > ${frames}`, 5000, 'the changed frame');
    latencies.push(await page.evaluate('guyworld.lastFrameAt - guyworld.lastKeyAt'));
    await new Promise((r) => setTimeout(r, 30));
  }
  return latencies;
}

(async () => {
  gzippedSize();
  const server = await serveApart(site);
  const url = server.url;
  const staticFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'guyworld-static-'));
  fs.writeFileSync(path.join(staticFolder, 'index.html'), staticPage());
  const staticServer = await serveApart(staticFolder);
  const staticUrl = staticServer.url;

  const browser = await Browser.launch();
  // The idle pages, each in a browser of its own that has loaded nothing
  // else, so that neither carries what the loads left behind.
  const gameBrowser = await Browser.launch();
  const floorBrowser = await Browser.launch();
  try {
    const { game, running, floor } = await loadTimes(browser, url, staticUrl, promptReference());
    console.log(`load_to_prompt_ms=${fixed(median(game), 1)}`);
    console.log(`load_to_prompt_min_ms=${fixed(Math.min(...game), 1)}`);
    console.log(`load_to_prompt_max_ms=${fixed(Math.max(...game), 1)}`);
    console.log(`load_static_ms=${fixed(median(floor), 1)}`);
    console.log(`load_ratio=${fixed(median(game) / median(floor))}`);
    console.log(`load_to_game_ms=${fixed(median(running), 1)}`);
    console.log(`load_game_ratio=${fixed(median(running) / median(floor))}`);

    const page = await gameBrowser.newPage();
    await page.navigate(url);
    await page.waitFor('window.guyworld && guyworld.ready', 10000, 'the page');
    const floorPage = await floorBrowser.newPage();
    await floorPage.navigate(staticUrl);
    // Side by side: both browsers are measured over the same seconds.
    const idle = await Promise.all([idlePercent(gameBrowser, page), idlePercent(floorBrowser, floorPage)]);
    console.log(`idle_cpu_game_percent=${fixed(idle[0])}`);
    console.log(`idle_cpu_static_percent=${fixed(idle[1])}`);
    console.log(`idle_cpu_over_static_percent=${fixed(idle[0] - idle[1])}`);

    const latencies = await keyLatencies(page);
    console.log(`key_to_frame_ms=${fixed(median(latencies))}`);
    console.log(`key_to_frame_max_ms=${fixed(Math.max(...latencies))}`);
    console.log(`runs=${runs}`);
  } finally {
    await browser.close();
    await gameBrowser.close();
    await floorBrowser.close();
    server.close();
    staticServer.close();
    fs.rmSync(staticFolder, { recursive: true, force: true });
  }
})().catch((error) => {
  console.error(`bench_web.js: ${error.message}`);
  process.exitCode = 1;
});
