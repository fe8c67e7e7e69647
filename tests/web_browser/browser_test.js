#!/usr/bin/env node
// One real-browser test case, named by the first argument: the site served
// on 127.0.0.1, opened in headless Chromium, keys sent as a keyboard sends
// them, and the canvas checked against the headless host's framebuffer for
// the same keys. Paths come from CTest: SITE_DIR, HEADLESS_FRAME,
// GUYWORLD_SOLVE, WORLDS_DIR, and for the cases that hold the page to the
// desktop game's window GUYWORLD_BIN, XWIN_TOOL, XVFB, XDOTOOL. The cases of
// the game are here; those of the player's Worlds, the keys and the page's
// layout in the files beside it.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { Browser } = require('./cdp.js');
const { serve } = require('../../scripts/serve-site.js');
const {
  WAIT_MS, work, need, headless, canvas, difference, expectImage, expectScreen, press, click, openSite, solution,
  readKept, textCells, textBlock, paste, copyImage,
} = require('./page_driver.js');

const REPORT_END = 'Hit any key to return to system';
const PAST_END = 'Input past end of file';
// A World file line: a blank, the digit, a blank, CR LF.
const LINE_BYTES = 5;
const ENDLESS_NAME = 'ENDLESS';
const ENDLESS_HEAD_CELLS = 30 * 40;
const caseName = process.argv[2];

const GAME_CASES = {
  // World 1 from the solver's moves to the winning message, every 30 moves
  // checked; the key after it brings back the World prompt, as the desktop
  // game started with --again does. Escape there ends the program: the
  // page says so and offers a fresh start.
  async world1_played_to_the_win(browser, url) {
    const worlds = need('WORLDS_DIR');
    const files = { 'M1-Norm.dat': fs.readFileSync(path.join(worlds, 'M1-Norm.dat')) };
    const moves = solution(path.join(worlds, 'M1-Norm.dat'));
    const page = await openSite(browser, url);
    await expectScreen(page, [], files);
    await press(page, '1', 'Enter');
    headless(['1', 'Enter'], files, [12, 20, 'Calibration: Press up, down, left, right !']);
    await expectScreen(page, ['1', 'Enter'], files);
    const played = ['1', 'Enter', 'Up', 'Down', 'Left', 'Right'];
    await press(page, 'Up', 'Down', 'Left', 'Right');
    await expectScreen(page, played, files);
    for (let i = 0; i < moves.length; i += 30) {
      const batch = moves.slice(i, i + 30);
      await press(page, ...batch);
      played.push(...batch);
      await expectScreen(page, played, files);
    }
    headless(played, files, [12, 20, 'You made it! Gongratulations!!!']);
    if (await page.evaluate('guyworld.endings') !== 0) throw new Error('the game ended before the key after the win');
    await press(page, ' ');
    await expectScreen(page, [], files);
    if (await page.evaluate('guyworld.endings') !== 0) throw new Error('the program ended after the win');
    await press(page, 'Escape');
    await page.waitFor('guyworld.endings === 1 && !document.getElementById("ending").hidden', WAIT_MS, 'the ending in the page');
    const ending = await page.evaluate('guyworld.lastEnding');
    if (ending.kind !== 'EndProgram') throw new Error(`Escape ended as ${JSON.stringify(ending)}`);
    await page.evaluate('document.getElementById("again").click()');
    await page.waitFor('guyworld.running', WAIT_MS, 'a fresh run');
    await expectScreen(page, [], files);
    await press(page, 'Escape');
    await page.waitFor('guyworld.endings === 2', WAIT_MS, 'Escape at the World prompt to end the run');
  },

  // A World built in the editor is kept across reloads: a half-built one
  // keeps exactly its finished cells, a whole one loads and is played.
  async editor_world_kept_across_reloads(browser, url) {
    const page = await openSite(browser, url);
    const half = ['0', 'H', 'A', 'L', 'F', 'Enter', '4', '0', '5'];
    await press(page, ...half);
    await expectScreen(page, half);
    await page.waitFor('guyworld.settled()', WAIT_MS, 'the folder written back');
    await page.reload();
    await page.waitFor('window.guyworld && guyworld.ready && guyworld.frames > 0', WAIT_MS, 'the page after a reload');
    const kept = (await readKept(page, 'HALF.dat')).toString('latin1');
    if (kept !== ' 4 \r\n 0 \r\n 5 \r\n') throw new Error(`HALF.dat after the reload holds ${JSON.stringify(kept)}`);

    // The Guy at the top of column 3, Floor, an Ending, and Wall for the rest.
    const build = ['0', 'M', 'I', 'N', 'E', 'Enter', '4', '0', '5', '8', '1'];
    await press(page, ...build);
    headless(build, {}, [12, 20, 'What World do you want to play (0-2)?']);
    await expectScreen(page, build);
    const reference = headless(build).files['MINE.dat'];
    await page.waitFor('guyworld.settled()', WAIT_MS, 'the folder written back');
    await page.reload();
    await page.waitFor('window.guyworld && guyworld.ready && guyworld.frames > 0', WAIT_MS, 'the page after a reload');
    const built = await readKept(page, 'MINE.dat');
    if (!reference || !built.equals(reference)) throw new Error('MINE.dat differs from the file the headless editor writes for the same keys');
    const files = { 'MINE.dat': built };
    const play = ['2', 'M', 'I', 'N', 'E', 'Enter', 'Up', 'Down', 'Left', 'Right'];
    await press(page, ...play);
    await expectScreen(page, play, files);
    await press(page, 'Down', 'Down');
    headless([...play, 'Down', 'Down'], files, [12, 20, 'You made it! Gongratulations!!!']);
    await expectScreen(page, [...play, 'Down', 'Down'], files);
  },

  // Ctrl+Break while a World loads: the break stops the load part-way with
  // the report, and the page then ends as a break. The World never ends:
  // after its first 30 columns come blanks without end, which the reader
  // skips buffer after buffer, so the load lasts until the break whatever
  // the machine's speed. The canvas must first show exactly those columns
  // drawn, then exactly the report over them.
  async break_during_world_load(browser, url) {
    const world = fs.readFileSync(path.join(need('WORLDS_DIR'), 'M1-Norm.dat'));
    const head = world.subarray(0, LINE_BYTES * ENDLESS_HEAD_CELLS);
    const keys = ['1', ...ENDLESS_NAME, 'Enter'];
    const short = headless(keys, { [`${ENDLESS_NAME}.dat`]: head }, [3, 1, PAST_END]).image;
    const whole = headless(keys, { [`${ENDLESS_NAME}.dat`]: world }).image;
    // The part-way load: what the World cut short shows, less its report's
    // two lines, which lie over the first columns only.
    const held = copyImage(short);
    paste(held, textBlock(whole, 3, 1, PAST_END.length), 3, 1);
    paste(held, textBlock(whole, 5, 1, REPORT_END.length), 5, 1);
    if (difference(held, whole).count < 10000) throw new Error('the first columns hold too little of the World to test');
    const broken = copyImage(held);
    paste(broken, textCells(['1', 'Enter', 'Break'], {}, 4, 1, '*Break*'), 2, 1);
    paste(broken, textBlock(short, 5, 1, REPORT_END.length), 3, 1);

    const page = await openSite(browser, url);
    await page.waitFor('guyworld.settled()', WAIT_MS, 'the folder written back');
    await page.evaluate(`(() => {
      const head = Uint8Array.from(atob('${head.toString('base64')}'), (c) => c.charCodeAt(0));
      let at = 0;
      FS.createDevice('/worlds', '${ENDLESS_NAME}.dat', () => (at < head.length ? head[at++] : 32), null);
    })()`);
    await press(page, ...keys);
    await expectImage(page, held, 'the first columns drawn, the load still going');
    await press(page, 'Break');
    await expectImage(page, broken, 'the break report over the part-way load');
    await press(page, ' ');
    await page.waitFor('guyworld.endings === 1', WAIT_MS, 'the ending after the report');
    const ending = await page.evaluate('guyworld.lastEnding');
    if (ending.kind !== 'Break') throw new Error(`the break ended as ${JSON.stringify(ending)}`);
  },

  // The beep: nothing before the player's first gesture, then an 800 Hz
  // square wave of 0.25 s for a key the file-name prompt has no use for.
  async beep_after_the_first_gesture(browser, url) {
    const page = await browser.newPage();
    await page.send('Page.addScriptToEvaluateOnNewDocument', {
      source: `window.tones = [];
        const create = AudioContext.prototype.createOscillator;
        AudioContext.prototype.createOscillator = function () {
          const tone = create.call(this);
          const record = { type: null, frequency: 0, start: null, stop: null, stopCalledAt: null };
          window.tones.push(record);
          const start = tone.start.bind(tone), stop = tone.stop.bind(tone);
          tone.start = (when) => { record.type = tone.type; record.frequency = tone.frequency.value;
                                   record.start = when || this.currentTime; start(when); };
          tone.stop = (when) => { record.stop = when; record.stopCalledAt = this.currentTime; stop(when); };
          return tone;
        };`,
    });
    await page.navigate(url);
    await page.waitFor('window.guyworld && guyworld.ready && guyworld.frames > 0', WAIT_MS, 'the first frame');
    if (await page.evaluate('window.tones.length') !== 0) throw new Error('a tone before any gesture');
    await press(page, '1', 'F1');
    await page.waitFor('guyworld.beeps === 1', WAIT_MS, 'the beep of F1 at the file-name prompt');
    await page.waitFor('window.tones.length === 1 && window.tones[0].stop !== null', WAIT_MS, 'the tone');
    const tone = await page.evaluate('window.tones[0]');
    // A quarter second from the page's reading of the audio clock, which
    // lies between the start and the call to stop, however far apart a busy
    // machine puts them.
    const slack = 1e-6;
    const timed = tone.stop >= tone.start + 0.25 - slack && tone.stop <= tone.stopCalledAt + 0.25 + slack;
    if (tone.type !== 'square' || tone.frequency !== 800 || !timed) {
      throw new Error(`the beep is ${JSON.stringify(tone)}`);
    }
  },

  // A fatal error's report, then the World prompt again after its key, as
  // in the desktop game started with --again; the page shows no exit
  // status. After Escape, Enter starts a fresh run.
  async fatal_error_shown_in_the_page(browser, url) {
    const page = await openSite(browser, url);
    const keys = ['1', 'N', 'O', 'N', 'E', 'Enter'];
    await press(page, ...keys);
    headless(keys, {}, [3, 1, 'File not found']);
    await expectScreen(page, keys);
    await press(page, ' ');
    await expectScreen(page, []);
    const shown = await page.evaluate('[guyworld.endings, document.body.innerText]');
    if (shown[0] !== 0 || /status/i.test(shown[1])) throw new Error(`after the report the page shows ${JSON.stringify(shown)}`);
    await press(page, 'Escape');
    await page.waitFor('guyworld.endings === 1', WAIT_MS, 'the ending after Escape');
    await press(page, 'Enter');
    await page.waitFor('guyworld.running', WAIT_MS, 'a fresh run after Enter');
    await expectScreen(page, []);
  },

  // The download button gives back the bytes of a World in the folder; a
  // World file brought in with the upload button is played, by keys typed
  // right after the buttons were clicked.
  async upload_and_download(browser, url) {
    const page = await openSite(browser, url);
    const downloads = fs.mkdtempSync(path.join(work, 'downloads-'));
    await browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.evaluate(`document.getElementById('worlds').value = 'M1-Hard.dat'`);
    await click(page, '#download');
    const saved = path.join(downloads, 'M1-Hard.dat');
    for (const deadline = Date.now() + WAIT_MS; !fs.existsSync(saved) && Date.now() < deadline;) {
      await new Promise((r) => setTimeout(r, 50));
    }
    const shipped = fs.readFileSync(path.join(need('WORLDS_DIR'), 'M1-Hard.dat'));
    if (!fs.existsSync(saved) || !fs.readFileSync(saved).equals(shipped)) {
      throw new Error('the download of M1-Hard.dat is not the shipped World');
    }

    const build = ['0', 'S', 'H', 'A', 'R', 'E', 'Enter', '4', '5', '8', '1'];
    const shared = headless(build).files['SHARE.dat'];
    const file = path.join(work, 'SHARE.dat');
    fs.writeFileSync(file, shared);
    const { root } = await page.send('DOM.getDocument');
    const { nodeId } = await page.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#upload-file' });
    await page.send('DOM.setFileInputFiles', { nodeId, files: [file] });
    await page.waitFor(`FS.analyzePath('/worlds/SHARE.dat').exists && guyworld.settled()`, WAIT_MS, 'the uploaded World');
    const files = { 'SHARE.dat': shared };
    const play = ['1', 'S', 'H', 'A', 'R', 'E', 'Enter', 'Up', 'Down', 'Left', 'Right', 'Down'];
    headless(play, files, [12, 20, 'You made it! Gongratulations!!!']);
    await press(page, ...play);
    await expectScreen(page, play, files);
  },
};

const CASES = {
  ...GAME_CASES, ...require('./worlds_cases.js'), ...require('./keys_cases.js'), ...require('./layout_cases.js'),
  ...require('./solver_cases.js'), ...require('./newcomer_cases.js'),
};

(async () => {
  if (!CASES[caseName]) throw new Error(`no case ${caseName}; cases: ${Object.keys(CASES).join(', ')}`);
  const server = await serve(need('SITE_DIR'));
  const browser = await Browser.launch();
  try {
    await CASES[caseName](browser, `http://127.0.0.1:${server.address().port}/`);
    console.log(`PASS ${caseName}`);
  } finally {
    server.close();
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
})().catch((error) => {
  console.error(`FAIL (${caseName}): ${error.message}`);
  process.exitCode = 1;
});
