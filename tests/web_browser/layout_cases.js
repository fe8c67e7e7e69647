// A page that stays put: the canvas's place is one size for the text
// screen and the graphics screen, no news moves a control, and the ending
// shows beside the game's last screen, never over it.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { WAIT_MS, need, headless, canvas, difference, expectScreen, press, openSite, upload, work } = require('./page_driver.js');

const CONTROLS = ['stage', 'world-list', 'worlds', 'download', 'upload', 'delete', 'status', 'again'];

// Where each control is, in page pixels.
function places(page) {
  return page.evaluate(`(() => {
    const places = {};
    for (const id of ${JSON.stringify(CONTROLS)}) {
      const box = document.getElementById(id).getBoundingClientRect();
      places[id] = [box.left, box.top, box.width, box.height].map(Math.round).join(' ');
    }
    return places;
  })()`);
}

function overlaps(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

module.exports = {
  // The page shows the game's start-up screen at once, before the game's
  // code has arrived: exactly the picture the game shows, at its place. A
  // key pressed meanwhile waits for the game, which then takes it.
  async start_up_screen_before_the_game_runs(browser, url) {
    const page = await browser.newPage();
    await page.send('Fetch.enable', { patterns: [{ urlPattern: '*guyworld.js' }] });
    const paused = page.waitForEvent('Fetch.requestPaused');
    await page.send('Page.navigate', { url });
    const request = await paused;
    await page.waitFor('window.guyworld && guyworld.firstFrameAt', WAIT_MS, "the page's first frame");
    const shown = difference(await canvas(page), headless([]).image);
    if (shown.count !== 0) throw new Error(`the page's first frame is not the game's start-up screen: ${shown.why}`);
    const before = await places(page);
    await press(page, '1');
    await page.send('Fetch.continueRequest', { requestId: request.requestId });
    await page.waitFor('window.guyworld && guyworld.ready', WAIT_MS, 'the game');
    await expectScreen(page, ['1']);
    const after = await places(page);
    for (const id of CONTROLS) {
      if (before[id] !== after[id]) throw new Error(`${id} moved when the game came: from ${before[id]} to ${after[id]}`);
    }
  },

  async the_page_stays_put(browser, url) {
    const world = fs.readFileSync(path.join(need('WORLDS_DIR'), 'M1-Norm.dat'));
    const files = { 'M1-Norm.dat': world };
    const page = await openSite(browser, url);
    const atStart = await places(page);
    const moved = async (when) => {
      const now = await places(page);
      for (const id of CONTROLS) {
        if (now[id] !== atStart[id]) throw new Error(`${id} moved ${when}: from ${atStart[id]} to ${now[id]}`);
      }
    };

    // The graphics screen, 480 lines against the text screen's 400.
    const keys = ['1', 'Enter', 'Up', 'Down', 'Left', 'Right', 'Right'];
    await press(page, ...keys);
    await expectScreen(page, keys, files);
    await moved('for the graphics screen');

    // The longest news the page gives: an upload refused.
    const file = path.join(work, 'A-LONGER-NAME-THAN-THE-GAME-TAKES-FOR-A-WORLD-FILE-OF-ITS-FOLDER.dat');
    fs.writeFileSync(file, world);
    await upload(page, file);
    await page.waitFor(`document.getElementById('note').textContent`, WAIT_MS, 'the refusal of the upload');
    await moved('for the news of an upload');

    // Escape in play ends the program: the ending shows, and the canvas
    // still shows the game's last screen whole.
    await page.evaluate(`document.getElementById('screen').focus()`);
    await press(page, 'Escape');
    await page.waitFor('guyworld.endings === 1', WAIT_MS, 'the ending');
    await moved('for the ending');
    await expectScreen(page, keys, files);
    const boxes = await page.evaluate(`['screen', 'ending'].map((id) => document.getElementById(id).getBoundingClientRect().toJSON())`);
    if (overlaps(boxes[0], boxes[1])) throw new Error(`the ending ${JSON.stringify(boxes[1])} covers the screen ${JSON.stringify(boxes[0])}`);
    const shown = await page.evaluate(`document.elementFromPoint(${boxes[0].left + 1}, ${boxes[0].top + 1}).id`);
    if (shown !== 'screen') throw new Error(`${shown} lies over the screen`);
  },
};
