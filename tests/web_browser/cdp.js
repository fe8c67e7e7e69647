// A small DevTools-protocol client: headless Chromium started with its
// protocol on a pipe (no port to find or to share), one page, and the few
// commands the browser tests and the benchmark use.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

class Browser {
  static async launch(extraArgs = []) {
    if (!fs.existsSync(CHROMIUM)) throw new Error(`${CHROMIUM} is missing (apt-get install chromium)`);
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'guyworld-chromium-'));
    const args = [
      '--headless=new', '--remote-debugging-pipe', '--no-first-run', '--no-default-browser-check',
      '--disable-gpu', '--disable-extensions', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--mute-audio', '--no-sandbox',
      '--disable-breakpad', '--disable-crash-reporter', '--no-zygote', '--window-size=1280,1024',
      '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`,
      ...extraArgs, 'about:blank',
    ];
    const child = spawn(CHROMIUM, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile);
    await browser.send('Target.setDiscoverTargets', { discover: true });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = '';
    this.exited = false;
    child.stderr.on('data', (data) => {
      this.stderr = (this.stderr + data).slice(-8000);
    });
    child.on('exit', () => {
      this.exited = true;
      for (const { reject } of this.pending.values()) reject(new Error(`chromium exited\n${this.stderr}`));
      this.pending.clear();
    });
    this.writer = child.stdio[3];
    let buffered = Buffer.alloc(0);
    child.stdio[4].on('data', (data) => {
      buffered = Buffer.concat([buffered, data]);
      let end;
      while ((end = buffered.indexOf(0)) >= 0) {
        const message = JSON.parse(buffered.subarray(0, end).toString('utf8'));
        buffered = buffered.subarray(end + 1);
        this.dispatch(message);
      }
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiter = this.pending.get(message.id);
      if (!waiter) return;
      this.pending.delete(message.id);
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      if (this.exited) return reject(new Error('chromium has exited'));
      this.pending.set(id, { resolve, reject, method });
      this.writer.write(JSON.stringify(message) + '\0');
    });
  }

  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    return page;
  }

  pid() {
    return this.child.pid;
  }

  // The browser's next event of `method` whose parameters pass `test`.
  waitForBrowserEvent(method, test = () => true) {
    return new Promise((resolve) => {
      const listener = (message) => {
        if (message.method !== method || !test(message.params)) return;
        this.listeners.splice(this.listeners.indexOf(listener), 1);
        resolve(message.params);
      };
      this.listeners.push(listener);
    });
  }

  // The browser's helper processes (renderer, GPU, network), by /proc.
  helpers() {
    const parents = new Map();
    for (const entry of fs.readdirSync('/proc')) {
      if (!/^\d+$/.test(entry)) continue;
      try {
        const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
        parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
      } catch (_) {
        // Gone meanwhile.
      }
    }
    const found = [];
    for (const pid of parents.keys()) {
      for (let p = parents.get(pid); p; p = parents.get(p)) {
        if (p === this.child.pid) {
          found.push(pid);
          break;
        }
      }
    }
    return found;
  }

  async close() {
    const helpers = this.exited ? [] : this.helpers();
    if (!this.exited) {
      try {
        await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 3000))]);
      } catch (_) {
        // Already on its way out.
      }
    }
    if (!this.exited) this.child.kill('SIGKILL');
    await new Promise((resolve) => (this.exited ? resolve() : this.child.on('exit', resolve)));
    // The profile is removed once no helper can still write to it.
    for (const deadline = Date.now() + 3000; Date.now() < deadline;) {
      const alive = helpers.filter((pid) => {
        try {
          return !fs.readFileSync(`/proc/${pid}/stat`, 'utf8').includes(') Z ');
        } catch (_) {
          return false;
        }
      });
      if (!alive.length) break;
      await new Promise((r) => setTimeout(r, 20));
    }
    try {
      fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 50 });
    } catch (error) {
      console.error(`note: the browser profile ${this.profile} is left: ${error.message}`);
    }
  }
}

class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.consoleLines = [];
    this.errors = [];
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        this.consoleLines.push(message.params.args.map((a) => a.value ?? a.description).join(' '));
      } else if (message.method === 'Runtime.exceptionThrown') {
        this.errors.push(message.params.exceptionDetails.exception?.description ??
                         message.params.exceptionDetails.text);
      }
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async navigate(url) {
    const loaded = this.waitForEvent('Page.loadEventFired');
    await this.send('Page.navigate', { url });
    await loaded;
  }

  async reload() {
    const loaded = this.waitForEvent('Page.loadEventFired');
    await this.send('Page.reload', { ignoreCache: false });
    await loaded;
  }

  // Closes the tab as a player does; resolves once it is gone.
  async close() {
    const gone = this.browser.waitForBrowserEvent('Target.targetDestroyed', (params) => params.targetId === this.targetId);
    await this.browser.send('Target.closeTarget', { targetId: this.targetId });
    await gone;
  }

  // The tab's renderer dies at once, as in a crash; resolves once it has.
  async crash() {
    const crashed = this.browser.waitForBrowserEvent('Target.targetCrashed', (params) => params.targetId === this.targetId);
    this.send('Page.crash').catch(() => {});
    await crashed;
  }

  // Answers every dialog (confirm, alert) of the page: accepted or not, by
  // the function of its message; the messages are kept in `dialogs`.
  answerDialogs(accept) {
    this.dialogs = [];
    this.browser.listeners.push((message) => {
      if (message.sessionId !== this.sessionId || message.method !== 'Page.javascriptDialogOpening') return;
      this.dialogs.push(message.params.message);
      this.send('Page.handleJavaScriptDialog', { accept: accept(message.params.message) }).catch(() => {});
    });
  }

  waitForEvent(method) {
    return new Promise((resolve) => {
      const listener = (message) => {
        if (message.sessionId !== this.sessionId || message.method !== method) return;
        this.browser.listeners.splice(this.browser.listeners.indexOf(listener), 1);
        resolve(message.params);
      };
      this.browser.listeners.push(listener);
    });
  }

  // Evaluates an expression (awaiting a promise) and returns its value.
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, awaitPromise: true, returnByValue: true,
    });
    if (exceptionDetails) {
      throw new Error(`page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    }
    return result.value;
  }

  async waitFor(expression, timeoutMs = 10000, what = expression) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value) return value;
      if (Date.now() > deadline) {
        throw new Error(`timed out waiting for ${what}${this.errors.length ? '\npage errors: ' + this.errors.join('\n') : ''}`);
      }
      await new Promise((r) => setTimeout(r, 10));
    }
  }

  // A key press as a keyboard makes it: key-down (with its text) and key-up,
  // inside a press of the Ctrl key itself where the key says so.
  async press(key) {
    const modifiers = (key.shift ? 8 : 0) | (key.ctrl ? 2 : 0) | (key.alt ? 1 : 0);
    const control = { code: 'ControlLeft', key: 'Control', windowsVirtualKeyCode: 17, location: 1 };
    if (key.holdCtrl) await this.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', modifiers: 2, ...control });
    const base = { code: key.code, key: key.key, modifiers, windowsVirtualKeyCode: key.keyCode || 0 };
    await this.send('Input.dispatchKeyEvent', {
      type: key.text ? 'keyDown' : 'rawKeyDown', text: key.text, unmodifiedText: key.text, ...base,
    });
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...base });
    if (key.holdCtrl) await this.send('Input.dispatchKeyEvent', { type: 'keyUp', modifiers: 0, ...control });
  }
}

module.exports = { Browser };
