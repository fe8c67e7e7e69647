// The page a newcomer meets: the game's name, How to play folded away, the
// World list and its controls under the canvas, at a desktop's 1280 x 720
// and at a phone's 390 x 844, where it says that the game needs a
// keyboard. Screenshots of both sizes are kept in the test's folder.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { WAIT_MS, work } = require('./page_driver.js');

const SIZES = [
  { name: 'desktop', width: 1280, height: 720, mobile: false },
  { name: 'phone', width: 390, height: 844, mobile: true },
];
const CONTROLS = ['worlds', 'download', 'upload', 'delete', 'share', 'winnable', 'show-me', 'grade', 'new-world'];
const HOW_TO_PLAY = ['World prompt', 'file prompt', 'Calibration', '0', '8', 'Escape', 'Ctrl+Break', 'Pause'];

// The boxes of the canvas and of every control, in page pixels.
function boxes(page) {
  return page.evaluate(`(() => {
    const box = (element) => element.getBoundingClientRect().toJSON();
    const controls = {};
    for (const id of ${JSON.stringify(CONTROLS)}) controls[id] = box(document.getElementById(id));
    return { canvas: box(document.getElementById('screen')), controls, page: document.documentElement.clientWidth };
  })()`);
}

function overlaps(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

function expectLaidOut(size, laid, when) {
  const { canvas, controls } = laid;
  if (canvas.width <= 0 || canvas.right > laid.page + 0.5 || canvas.left < -0.5) {
    throw new Error(`${size.name} ${when}: the canvas at ${JSON.stringify(canvas)} is not within the page's ${laid.page} pixels`);
  }
  for (const [id, box] of Object.entries(controls)) {
    if (box.width <= 0 || box.height <= 0) throw new Error(`${size.name} ${when}: ${id} is not shown`);
    if (box.left < -0.5 || box.right > laid.page + 0.5) throw new Error(`${size.name} ${when}: ${id} lies beyond the page`);
    if (overlaps(box, canvas)) throw new Error(`${size.name} ${when}: ${id} overlaps the canvas`);
    if (box.top < canvas.bottom) throw new Error(`${size.name} ${when}: ${id} is not under the canvas`);
  }
}

async function screenshot(page, file) {
  const shot = await page.send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
  return file;
}

module.exports = {
  async newcomer_page_at_desktop_and_phone_sizes(browser, url) {
    for (const size of SIZES) {
      const page = await browser.newPage();
      await page.send('Emulation.setDeviceMetricsOverride', {
        width: size.width, height: size.height, deviceScaleFactor: 1, mobile: size.mobile,
      });
      await page.navigate(url);
      await page.waitFor('window.guyworld && guyworld.ready && guyworld.frames > 0', WAIT_MS, `the page at ${size.name} size`);
      const seen = await page.evaluate(`({
        title: document.querySelector('h1').textContent,
        folded: !document.getElementById('how-to-play').open,
        howTo: document.getElementById('how-to-play').textContent,
        keyboard: getComputedStyle(document.getElementById('keyboard-note')).display !== 'none',
        note: document.getElementById('keyboard-note').textContent,
      })`);
      if (seen.title !== 'guyworld') throw new Error(`the page's title is ${seen.title}`);
      if (!seen.folded) throw new Error('How to play is not folded at first');
      for (const words of HOW_TO_PLAY) {
        if (!seen.howTo.includes(words)) throw new Error(`How to play says nothing of ${words}`);
      }
      if (seen.keyboard !== size.mobile || !/keyboard/.test(seen.note)) {
        throw new Error(`${size.name}: the keyboard note is ${seen.keyboard ? 'shown' : 'hidden'}`);
      }
      const folded = await boxes(page);
      expectLaidOut(size, folded, 'with How to play folded');
      await screenshot(page, path.join(work, `${size.name}.png`));
      // Opened, How to play moves neither the canvas nor a control.
      await page.evaluate(`document.getElementById('how-to-play').open = true`);
      const opened = await boxes(page);
      expectLaidOut(size, opened, 'with How to play open');
      const moved = ['canvas', ...CONTROLS].filter((id) => {
        const [a, b] = id === 'canvas' ? [folded.canvas, opened.canvas] : [folded.controls[id], opened.controls[id]];
        return JSON.stringify(a) !== JSON.stringify(b);
      });
      if (moved.length) throw new Error(`${size.name}: opening How to play moved ${moved.join(', ')}`);
      const kept = path.join(process.env.SCREENSHOT_DIR || work, `page-${size.name}.png`);
      await screenshot(page, kept);
      if (fs.statSync(kept).size === 0) throw new Error(`no screenshot at ${kept}`);
    }
  },
};
