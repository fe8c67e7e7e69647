// The player's Worlds in the browser, with several tabs of one browser
// sharing its storage: each tab keeps only what it wrote, a World has one
// writer, a tab that dies keeps every cell it finished, an upload is what the
// game can load, and a World can be deleted.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {
  WAIT_MS, work, need, headless, expectScreen, press, click, openSite, readKept, reportCells, canvas, findText, listed, upload,
} = require('./page_driver.js');

const CELLS = 2320;
const line = (digit) => ` ${digit} \r\n`;

const settled = (page) => page.waitFor('guyworld.settled()', WAIT_MS, 'the Worlds stored');

async function waitForListed(page, label, present = true) {
  await page.waitFor(`Array.from(document.getElementById('worlds').options).some((o) => o.textContent === ${JSON.stringify(label)}) === ${present}`,
                     WAIT_MS, `${label} ${present ? 'in' : 'gone from'} the list`);
}

// The bytes a file of the folder comes to hold.
async function waitForBytes(page, name, bytes) {
  await page.waitFor(`FS.analyzePath('/worlds/${name}').exists &&
    String.fromCharCode(...FS.readFile('/worlds/${name}')) === ${JSON.stringify(bytes.toString('latin1'))}`,
  WAIT_MS, `${name} holding its ${bytes.length} bytes`);
}

// Every entry of the tab's journal as it is written, through a binding: the
// test hears of a finished line as soon as the page has kept it.
async function hearJournal(page) {
  page.journaled = [];
  page.journalWaiters = [];
  page.browser.listeners.push((message) => {
    if (message.sessionId !== page.sessionId || message.method !== 'Runtime.bindingCalled') return;
    page.journaled.push(JSON.parse(message.params.payload));
    for (const waiter of page.journalWaiters.splice(0)) waiter();
  });
  await page.send('Runtime.addBinding', { name: 'journaled' });
  await page.send('Page.addScriptToEvaluateOnNewDocument', {
    source: `const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        setItem.call(this, key, value);
        if (key.startsWith('guyworld.journal.')) window.journaled(value);
      };`,
  });
}

function nextWrite(page) {
  const before = page.journaled.filter((entry) => entry.op === 'write').length;
  return new Promise((resolve) => {
    const check = () => {
      if (page.journaled.filter((entry) => entry.op === 'write').length > before) resolve();
      else page.journalWaiters.push(check);
    };
    check();
  });
}

module.exports = {
  // Tab A is open first; tab B builds a whole World; then A writes one cell
  // of another. Both are kept, and each tab's list shows the other's World
  // without a reload.
  async two_tabs_keep_each_others_worlds(browser, url) {
    const first = await openSite(browser, url);
    const second = await openSite(browser, url);
    const build = ['0', 'B', 'B', 'Enter', '4', '5', '8', '1'];
    await press(second, ...build);
    headless(build, {}, [12, 20, 'What World do you want to play (0-2)?']);
    await expectScreen(second, build);
    await settled(second);
    const whole = headless(build).files['BB.dat'];
    await waitForListed(first, 'BB.dat');
    await waitForBytes(first, 'BB.dat', whole);

    await press(first, '0', 'A', 'A', 'Enter', '4');
    await expectScreen(first, ['0', 'A', 'A', 'Enter', '4']);
    await settled(first);
    await waitForListed(second, `AA.dat (unfinished: 1 of ${CELLS} cells)`);

    const fresh = await openSite(browser, url);
    if (!(await readKept(fresh, 'BB.dat')).equals(whole)) throw new Error('BB.dat is not the World tab B built');
    if ((await readKept(fresh, 'AA.dat')).toString('latin1') !== line(4)) throw new Error('AA.dat lost its cell');
    await waitForListed(fresh, `AA.dat (unfinished: 1 of ${CELLS} cells)`);
  },

  // A World that one tab writes is "File already open" in another, as for a
  // second game on the desktop; once the writer's tab is closed, the World
  // is free.
  async one_writer_per_world(browser, url) {
    const writer = await openSite(browser, url);
    await press(writer, '0', 'L', 'O', 'C', 'K', 'Enter', '4');
    await expectScreen(writer, ['0', 'L', 'O', 'C', 'K', 'Enter', '4']);
    await settled(writer);

    const other = await openSite(browser, url);
    const again = ['0', 'L', 'O', 'C', 'K', 'Enter'];
    await press(other, ...again);
    // The report as the game shows it, found in the other tab's canvas.
    const report = reportCells('File already open');
    let spot = null;
    for (const deadline = Date.now() + WAIT_MS; !spot && Date.now() < deadline;) spot = findText(await canvas(other), report);
    if (!spot) throw new Error('the second writer is not told "File already open"');
    if ((await readKept(other, 'LOCK.dat')).toString('latin1') !== line(4)) throw new Error('the second writer emptied LOCK.dat');
    await press(other, ' ');
    await expectScreen(other, []);

    // The browser lets the writer's lock go once its tab is gone.
    await writer.close();
    await other.waitFor(`navigator.locks.query().then((locks) => !locks.held.some((lock) => lock.name.endsWith('LOCK.dat')))`,
                        WAIT_MS, "the closed tab's lock let go");
    await press(other, ...again, '5');
    await expectScreen(other, [...again, '5']);
    await settled(other);
    const fresh = await openSite(browser, url);
    if ((await readKept(fresh, 'LOCK.dat')).toString('latin1') !== line(5)) throw new Error('LOCK.dat was not written once its writer had gone');
  },

  // The tab dies right after a key: closed, or its renderer crashed. Every
  // cell it finished before is there on the next load.
  async finished_cells_kept_when_a_tab_dies(browser, url) {
    for (const [name, end] of [['CLOSED', (page) => page.close()], ['CRASHED', (page) => page.crash()]]) {
      const page = await openSite(browser, url, hearJournal);
      await press(page, '0', ...name.slice(0, 8), 'Enter');
      const cells = ['4', '0', '1', '5'];
      // Each cell but the last once the page has kept it; the tab dies
      // right after the last key, whether that cell is finished or not.
      for (const cell of cells.slice(0, -1)) {
        const kept = nextWrite(page);
        await press(page, cell);
        await kept;
      }
      await press(page, cells[cells.length - 1]);
      await end(page);
      const finished = page.journaled.filter((entry) => entry.op === 'write').length;

      const next = await openSite(browser, url);
      const file = `${name}.dat`;
      const want = cells.slice(0, finished).map(line).join('');
      const kept = (await readKept(next, file)).toString('latin1');
      if (!kept.startsWith(want) || !cells.slice(0, finished + 1).map(line).join('').startsWith(kept)) {
        throw new Error(`${file} holds ${JSON.stringify(kept)} after ${finished} finished cells`);
      }
      await waitForListed(next, `${file} (unfinished: ${kept.length / 5} of ${CELLS} cells)`);
      await next.close();
    }
  },

  // Each file the game cannot load is refused with the game's words and
  // the line where its reading stops, and is not kept; a World is kept, and
  // loads.
  async uploads_checked_by_the_game(browser, url) {
    const world = fs.readFileSync(path.join(need('WORLDS_DIR'), 'M1-Norm.dat'));
    let seed = 7;
    const garbage = Buffer.alloc(4096, 0).map(() => ((seed = (seed * 1103515245 + 12345) % 2147483648) >> 16) & 255);
    const overflow = Buffer.concat([world.subarray(0, 10), Buffer.from(' 99999 \r\n'), world.subarray(15)]);
    const cases = [
      { file: 'JUNK.dat', bytes: garbage, game: true },
      { file: 'EMPTY.dat', bytes: Buffer.alloc(0), game: true, says: '"Input past end of file" at line 1' },
      { file: 'HALF.dat', bytes: world.subarray(0, 50 * 5), game: true, says: '"Input past end of file" at line 51' },
      { file: 'OVER.dat', bytes: overflow, game: true, says: '"Overflow" at line 3' },
      { file: 'BIG.dat', bytes: Buffer.alloc(5 * 1024 * 1024, 0x20), says: 'at most 64 KB' },
      { file: 'TOOLONGNM.dat', bytes: world, says: '1 to 8 characters before .dat' },
      { file: 'WORLD.txt', bytes: world, says: 'ends in .dat' },
      { file: 'Good.DAT', bytes: world, keptAs: 'Good.dat' },
    ];
    const page = await openSite(browser, url);
    for (const item of cases) {
      const file = path.join(work, item.file);
      fs.writeFileSync(file, item.bytes);
      await page.evaluate(`document.getElementById('note').textContent = ''`);
      await upload(page, file);
      const note = await page.waitFor(`document.getElementById('note').textContent`, WAIT_MS, `the note on ${item.file}`);
      const refused = await page.evaluate(`document.getElementById('note').classList.contains('refused')`);
      if (item.keptAs) {
        if (refused || !note.includes(item.keptAs)) throw new Error(`${item.file} is not kept: ${note}`);
        continue;
      }
      if (!refused || !note.startsWith(`${item.file} is not kept`) || (item.says && !note.includes(item.says))) {
        throw new Error(`the upload of ${item.file} says: ${note}`);
      }
      if (item.game) {
        // The words are the game's own for this file.
        const words = note.match(/"([^"]+)" at line (\d+)/);
        if (!words) throw new Error(`no words of the game's for ${item.file}: ${note}`);
        const base = item.file.replace(/\.dat$/, '');
        headless(['1', ...base, 'Enter'], { [item.file]: item.bytes }, [3, 1, words[1]]);
      }
    }
    await settled(page);
    const fresh = await openSite(browser, url);
    const names = await listed(fresh);
    for (const item of cases) {
      const name = item.keptAs || item.file;
      if (names.includes(name) !== Boolean(item.keptAs)) throw new Error(`${name} is ${item.keptAs ? 'not ' : ''}kept: ${names}`);
    }
    const play = ['1', 'G', 'o', 'o', 'd', 'Enter'];
    await press(fresh, ...play);
    await expectScreen(fresh, play, { 'Good.dat': world });
  },

  // The page's first version kept its whole folder in one database of its
  // own; the Worlds a player made there come over at the next load, once.
  async worlds_of_the_first_page_come_over(browser, url) {
    const page = await browser.newPage();
    // The site's address without its game, to leave the old store there.
    await page.send('Fetch.enable', { patterns: [{ urlPattern: '*guyworld.js' }] });
    const paused = page.waitForEvent('Fetch.requestPaused');
    await page.send('Page.navigate', { url });
    const request = await paused;
    const old = line(4) + line(5);
    await page.evaluate(`new Promise((resolve, reject) => {
      const opening = indexedDB.open('/worlds', 21);
      opening.onupgradeneeded = () => opening.result.createObjectStore('FILE_DATA');
      opening.onsuccess = () => {
        const tx = opening.result.transaction('FILE_DATA', 'readwrite');
        const bytes = Uint8Array.from(${JSON.stringify(old)}, (c) => c.charCodeAt(0));
        tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33206, contents: bytes }, '/worlds/OLD.dat');
        tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 16895 }, '/worlds');
        tx.oncomplete = () => { opening.result.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
      opening.onerror = () => reject(opening.error);
    })`);
    await page.send('Fetch.continueRequest', { requestId: request.requestId });
    await page.send('Fetch.disable');
    await page.waitFor('window.guyworld && guyworld.ready', WAIT_MS, 'the page');
    if ((await readKept(page, 'OLD.dat')).toString('latin1') !== old) throw new Error('OLD.dat did not come over');
    await settled(page);
    const fresh = await openSite(browser, url);
    if ((await readKept(fresh, 'OLD.dat')).toString('latin1') !== old) throw new Error('OLD.dat is not kept');
    const left = await fresh.evaluate(`indexedDB.databases().then((all) => all.map((known) => known.name))`);
    if (left.includes('/worlds')) throw new Error('the first page\'s database is left');
  },

  // A World deleted after the question is gone, and stays gone after a
  // reload; not deleted when the question is answered no. A World left
  // half-built by a reload in the editor is marked as unfinished. A default
  // World deleted is back at the next start, as on the desktop.
  async worlds_deleted_and_unfinished(browser, url) {
    const page = await openSite(browser, url);
    await press(page, '0', 'H', 'A', 'L', 'F', 'Enter', '4', '0', '5');
    await expectScreen(page, ['0', 'H', 'A', 'L', 'F', 'Enter', '4', '0', '5']);
    await settled(page);
    await page.reload();
    await page.waitFor('window.guyworld && guyworld.ready && guyworld.frames > 0', WAIT_MS, 'the page after a reload');
    const half = `HALF.dat (unfinished: 3 of ${CELLS} cells)`;
    await waitForListed(page, half);
    // No for HALF.dat; yes for Doorstep.dat, whose going shows that the
    // page has done what it does after an answer; then yes for HALF.dat.
    const cases = [['HALF.dat', half, false], ['Doorstep.dat', 'Doorstep.dat', true], ['HALF.dat', half, true]];
    const answers = cases.map(([, , deleted]) => deleted);
    page.answerDialogs(() => answers.shift());
    for (const [name, label, deleted] of cases) {
      const asked = page.dialogs.length;
      await page.evaluate(`document.getElementById('worlds').value = '${name}'`);
      await click(page, '#delete');
      for (const deadline = Date.now() + WAIT_MS; page.dialogs.length === asked && Date.now() < deadline;) {
        await new Promise((r) => setTimeout(r, 10));
      }
      if (page.dialogs.length === asked) throw new Error(`no question before deleting ${name}`);
      if (deleted) await waitForListed(page, label, false);
      if (name === 'Doorstep.dat' && !(await listed(page)).includes(half)) {
        throw new Error('HALF.dat is gone though the question was answered no');
      }
    }
    if ((await listed(page)).includes(half)) throw new Error('HALF.dat is listed after its deletion');
    if (!page.dialogs.every((text) => text.startsWith('Delete '))) throw new Error(`the questions: ${page.dialogs}`);
    await settled(page);
    await page.reload();
    await page.waitFor('window.guyworld && guyworld.ready && guyworld.frames > 0', WAIT_MS, 'the page after a reload');
    const names = await listed(page);
    if (names.some((name) => name.startsWith('HALF.dat')) || !names.includes('Doorstep.dat')) {
      throw new Error(`after the reload the list holds ${names}`);
    }
  },
};
