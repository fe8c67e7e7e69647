// The game's keys in the page mean what they mean in the window: the same
// key sequences typed into the desktop game's window and into the page give
// the same frames; and the page keeps every one of them from the browser
// but F11 and F12.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { WAIT_MS, need, headless, canvas, expectScreen, press, openSite } = require('./page_driver.js');
const { GameWindow } = require('./window_driver.js');

const CALIBRATE_WITH_F_KEYS = ['1', 'Enter', 'F1', 'F2', 'F3', 'F4'];

// Each sequence starts at the World prompt with World 1 in the folder; the
// text, where given, is what the last screen shows at a row and column.
const SEQUENCES = [
  // F-keys as steering keys along World 1's way; F5 and the others that
  // steer nothing are ignored in play, and none reloads the page.
  { keys: [...CALIBRATE_WITH_F_KEYS, 'F1', 'F5', 'F1', 'F3', 'F6', 'F7', 'F3', 'F8', 'F9', 'F10', 'F3', 'F3', 'F3', 'F1', 'F3', 'F2'] },
  // Ctrl+C is an ordinary key at Calibration: it steers up.
  { keys: ['1', 'Enter', 'Ctrl+C', 'Down', 'Left', 'Right', 'Ctrl+C', 'Ctrl+C', 'Left'] },
  // While a line is typed it breaks off the game, after the typed text.
  { keys: ['1', 'a', 'b', 'Ctrl+C'], text: [3, 50, 'ab*Break*'] },
  // The line's editing keys, the Ctrl ones among them.
  { keys: ['0', 'a', 'b', 'c', 'd', 'Left', 'Left', 'Backspace', 'Home', 'x', 'End', 'y', 'Tab', 'Left', 'Ctrl+End',
           'PageUp', 'PageDown', 'Insert', 'z', 'Ctrl+Left', 'Delete'] },
];

module.exports = {
  async keys_mean_what_they_mean_in_the_window(browser, url) {
    const world = fs.readFileSync(path.join(need('WORLDS_DIR'), 'M1-Norm.dat'));
    const files = { 'M1-Norm.dat': world };
    for (const { keys, text } of SEQUENCES) {
      if (text) headless(keys, files, text);
      const page = await openSite(browser, url);
      await press(page, ...keys);
      await expectScreen(page, keys, files);
      const shown = await canvas(page);
      await page.close();
      const window = await GameWindow.open(files);
      try {
        await window.press(...keys);
        await window.expectPicture(shown, `the page's frame for keys [${keys.join(' ')}]`);
      } finally {
        window.close();
      }
    }
  },

  // Every key the game takes is kept from the browser, F5 among them (it
  // would reload the page); F11 and F12 are the browser's.
  async keys_kept_from_the_browser(browser, url) {
    const page = await openSite(browser, url);
    // Heard after the page's own handler, which is on the window too.
    await page.evaluate(`window.heard = [];
      window.addEventListener('keydown', (event) => heard.push([event.code, event.defaultPrevented]))`);
    const names = ['F1', 'F5', 'F10', 'F11', 'F12', 'Ctrl+R', 'Ctrl+C', 'Tab', 'Backspace', 'PageDown', 'Up', '1'];
    await press(page, ...names);
    // The Ctrl key's own presses come with the two Ctrl combinations.
    const heard = await page.waitFor(`heard.length >= ${names.length + 2} && heard`, WAIT_MS, 'the key events');
    const browsers = ['F11', 'F12'];
    for (const [code, prevented] of heard) {
      if (code === 'ControlLeft') continue;
      if (prevented === browsers.includes(code)) {
        throw new Error(`${code} is ${prevented ? 'kept from' : 'left to'} the browser: ${JSON.stringify(heard)}`);
      }
    }
    // The page was not reloaded, and the game took all but the browser's
    // keys: it shows World 1's file prompt after the answer 1.
    await expectScreen(page, names.filter((name) => !browsers.includes(name)));
  },
};
