// The solver in the page: it is fetched only when asked for, answers as the
// desktop solver does, shows a solution on the canvas, makes the desktop
// generator's Worlds, and shares Worlds by links that never write over
// another World.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { WAIT_MS, work, need, expectScreen, press, click, openSite, solution, readKept } = require('./page_driver.js');

const ARROWS = ['Up', 'Down', 'Left', 'Right'];

function desktop(tool, args) {
  return execFileSync(need(tool), args).toString();
}

// Chooses a World in the list as the player does.
async function choose(page, name) {
  await page.evaluate(`(() => {
    const list = document.getElementById('worlds');
    list.value = ${JSON.stringify(name)};
    list.dispatchEvent(new Event('change'));
  })()`);
}

async function noteAfter(page, action, what) {
  const before = await page.evaluate('guyworld.noteCount');
  await action();
  await page.waitFor(`guyworld.noteCount > ${before} && !/\\.\\.\\.$/.test(document.getElementById('note').textContent)`, WAIT_MS, what);
  return page.evaluate(`document.getElementById('note').textContent`);
}

function solverFetched(page) {
  return page.evaluate(`performance.getEntriesByType('resource').some((entry) => /guyworld-solver/.test(entry.name))`);
}

module.exports = {
  // Is it winnable? on a shipped World: the worker comes at the first ask,
  // and its moves and pushes are the desktop solver's.
  async winnable_as_the_desktop_solver_says(browser, url) {
    const page = await openSite(browser, url);
    if (await solverFetched(page)) throw new Error('the solver was fetched before it was asked for');
    await choose(page, 'InOrder.dat');
    const note = await noteAfter(page, () => click(page, '#winnable'), 'the verdict on InOrder.dat');
    const out = desktop('GUYWORLD_SOLVE', [path.join(need('WORLDS_DIR'), 'InOrder.dat')]);
    const [, moves, pushes] = out.match(/^Moves: (\d+), pushes: (\d+)/m);
    const answer = await page.evaluate('guyworld.lastAnswer');
    if (answer.verdict !== 'winnable' || answer.moves !== Number(moves) || answer.pushes !== Number(pushes)) {
      throw new Error(`the page says ${JSON.stringify(answer)}, the desktop solver ${moves} moves, ${pushes} pushes`);
    }
    if (!note.includes(`${moves} moves, ${pushes} pushes`)) throw new Error(`the page's note: ${note}`);
    if (!(await solverFetched(page))) throw new Error('no solver was fetched');

    // A World built in the editor: the Guy over the Ending, Wall for the rest.
    await press(page, '0', 'E', 'D', 'Enter', '4', '5', '8', '1');
    await page.waitFor(`Array.from(document.getElementById('worlds').options, (o) => o.value).includes('ED.dat') && guyworld.settled()`, WAIT_MS, 'the editor\'s World in the list');
    await choose(page, 'ED.dat');
    const built = await noteAfter(page, () => click(page, '#winnable'), 'the verdict on the editor\'s World');
    if (!built.includes('ED.dat is winnable: 1 move, 0 pushes')) throw new Error(`the page's note: ${built}`);
  },

  // Show me plays the shortest solution from the World prompt to the
  // winning message, as the desktop game plays the solver's recording.
  async show_me_plays_to_the_win(browser, url) {
    const worlds = need('WORLDS_DIR');
    const files = { 'Doorstep.dat': fs.readFileSync(path.join(worlds, 'Doorstep.dat')) };
    const page = await openSite(browser, url);
    await choose(page, 'Doorstep.dat');
    await click(page, '#show-me');
    const keys = ['1', ...'Doorstep', 'Enter', ...ARROWS, ...solution(path.join(worlds, 'Doorstep.dat'))];
    await expectScreen(page, keys, files);
  },

  // New World: a World of the chosen grade under a free name, the very
  // World the desktop tool makes of the same seed and grade.
  async new_world_is_the_desktop_generators(browser, url) {
    const page = await openSite(browser, url);
    await page.evaluate(`document.getElementById('grade').value = '4'`);
    const note = await noteAfter(page, () => click(page, '#new-world'), 'the new World');
    const found = note.match(/New World (\S+)\.dat, grade 4 \(seed (\d+)\)/);
    if (!found) throw new Error(`the page's note: ${note}`);
    const [, name, seed] = found;
    if (name.length > 8) throw new Error(`${name} is longer than a name the game takes`);
    const file = path.join(work, 'desktop.dat');
    desktop('GUYWORLD_WORLDGEN', ['--random', '--seed', seed, '--grade', '4', file]);
    if (!(await readKept(page, `${name}.dat`)).equals(fs.readFileSync(file))) {
      throw new Error(`${name}.dat is not the desktop tool's World of seed ${seed}, grade 4`);
    }
  },

  // A link opens its World into the folder: beside a different World of
  // its name, never over it; the same World again adds nothing; a cut
  // code stores nothing. Share makes the link of a World of the folder.
  async share_links_open_their_world(browser, url) {
    const worlds = need('WORLDS_DIR');
    const vault = fs.readFileSync(path.join(worlds, 'Vault.dat'));
    const code = desktop('GUYWORLD_WORLDGEN', ['--code', path.join(worlds, 'Vault.dat')]).trim();
    const names = (page) => page.evaluate(`Array.from(document.getElementById('worlds').options, (o) => o.value)`);

    const page = await openSite(browser, `${url}index.html#world=M1-Norm:${code}`);
    await page.waitFor(`guyworld.lastShared === 'M1-Norm2.dat'`, WAIT_MS, 'the shared World beside M1-Norm');
    if (!(await readKept(page, 'M1-Norm2.dat')).equals(vault)) throw new Error('M1-Norm2.dat is not the shared World');
    if (!(await readKept(page, 'M1-Norm.dat')).equals(fs.readFileSync(path.join(worlds, 'M1-Norm.dat')))) {
      throw new Error('the link wrote over M1-Norm.dat');
    }
    const told = await page.evaluate(`document.getElementById('note').textContent`);
    if (!told.includes('type M1-Norm2')) throw new Error(`the page's note: ${told}`);

    // The same link again, then a cut one, followed in the open page.
    const before = await names(page);
    const again = await noteAfter(page, () => page.evaluate(`location.hash = 'world=Vault:${code}'`), 'the same World again');
    if (!again.includes('in your folder already: Vault.dat')) throw new Error(`the page's note: ${again}`);
    const cut = `world=Cut:${code.slice(0, Math.floor(code.length / 2))}`;
    const refused = await noteAfter(page, () => page.evaluate(`location.hash = '${cut}'`), 'the refusal of a cut code');
    if (!refused.includes('cut short') || !(await page.evaluate(`document.getElementById('note').classList.contains('refused')`))) {
      throw new Error(`the page's note: ${refused}`);
    }
    if (JSON.stringify(await names(page)) !== JSON.stringify(before)) throw new Error('a link stored a World it should not');

    await choose(page, 'Vault.dat');
    await noteAfter(page, () => click(page, '#share'), 'the link to Vault.dat');
    const link = await page.evaluate('guyworld.lastShareLink');
    if (!link.endsWith(`index.html#world=Vault:${code}`) && !link.endsWith(`/#world=Vault:${code}`)) {
      throw new Error(`Share made ${link}`);
    }
  },
};
