// The desktop game in a window on an X server of its own, for the browser
// tests that hold the page to the window: keys typed by xdotool (XTEST), as
// the window tests type them, and the window's picture checked by xwin_tool.
// Paths come from CTest: GUYWORLD_BIN, XWIN_TOOL, XVFB, XDOTOOL.
'use strict';
const { execFile, spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { xdoKey } = require('./keys.js');
const { WAIT_MS, need, work } = require('./page_driver.js');


function run(program, args, env) {
  return new Promise((resolve, reject) => {
    execFile(program, args, { env }, (error, stdout, stderr) => {
      if (error) reject(new Error(`${path.basename(program)} ${args.join(' ')}: ${stdout}${stderr}`.trim()));
      else resolve(stdout.trim());
    });
  });
}

// An X server on a free display: the display number comes back on a pipe.
function startServer() {
  const server = spawn(process.env.XVFB || 'Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset'],
                       { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let log = '';
  server.stderr.on('data', (data) => (log += data));
  return new Promise((resolve, reject) => {
    let number = '';
    server.stdio[3].on('data', (data) => {
      number += data;
      if (number.includes('\n')) resolve({ server, display: `:${number.trim()}` });
    });
    server.on('exit', () => reject(new Error(`Xvfb did not start: ${log}`)));
    server.on('error', (error) => reject(new Error(`Xvfb did not start: ${error.message}`)));
  });
}

class GameWindow {
  // The game started in a folder of its own holding `files` (name to bytes).
  static async open(files = {}) {
    const folder = fs.mkdtempSync(path.join(work, 'window-'));
    for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
    const { server, display } = await startServer();
    const env = { ...process.env, DISPLAY: display };
    delete env.WAYLAND_DISPLAY;
    const game = spawn(need('GUYWORLD_BIN'), [], { cwd: folder, env, stdio: 'ignore' });
    const window = new GameWindow(server, game, env, folder);
    window.id = await run(need('XWIN_TOOL'), ['find', 'guyworld', String(WAIT_MS)], env);
    return window;
  }

  constructor(server, game, env, folder) {
    Object.assign(this, { server, game, env, folder });
  }

  async press(...names) {
    const xdotool = process.env.XDOTOOL || 'xdotool';
    await run(xdotool, ['windowfocus', '--sync', this.id], this.env);
    await run(xdotool, ['key', '--delay', '40', ...names.map(xdoKey)], this.env);
  }

  // The window must come to show `image` (an RGB picture of 640 columns).
  async expectPicture(image, what) {
    const reference = path.join(this.folder, 'reference.ppm');
    fs.writeFileSync(reference, Buffer.concat([Buffer.from(`P6\n${image.width} ${image.height}\n255\n`), image.rgb]));
    try {
      await run(need('XWIN_TOOL'), ['wait-match', this.id, reference, String(WAIT_MS)], this.env);
    } catch (error) {
      throw new Error(`the window does not show ${what}: ${error.message}`);
    }
  }

  close() {
    this.game.kill('SIGKILL');
    this.server.kill();
  }
}

module.exports = { GameWindow };
