// The page's side of the browser host (appended to the compiled game): key
// events for the game's key reads, the waits that sleep on them, the canvas
// the frames go to, and the beep.
Module.gwHost = (() => {
  const WIDTH = 640;
  const KEY_QUEUE_LIMIT = 256;
  const STOP_REQUEST = -2;  // as web_host.cpp reads it
  const BEEP_HZ = 800;
  const BEEP_SECONDS = 0.25;
  const DOM_SHIFT = 1, DOM_CTRL = 2, DOM_LEFT_ALT = 4, DOM_ALT = 8, DOM_REPEAT = 16;

  // The page (index.html) has set up the canvas's scale and drawn the
  // start-up screen; the game's frames follow.
  const stats = window.guyworld;
  Object.assign(stats, { frames: 0, lastFrameAt: 0, lastKeyAt: 0, beeps: 0, running: false });

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const keys = [];
  let wake = null;
  let wakeTimer = 0;
  let leftAlt = false;
  let audio = null;
  // Keys wait in the queue while the page holds them (until the player's
  // Worlds are read), so the game opens no file before they are there.
  let held = false;
  let stopRequested = false;

  function wakeGame() {
    if (!wake) return;
    const settle = wake;
    wake = null;
    clearTimeout(wakeTimer);
    settle();
  }

  // Browsers start sound only after a gesture of the player's.
  function startAudio() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === 'suspended') audio.resume();
  }
  window.addEventListener('pointerdown', startAudio);

  // Keys for the game, unless the player is using the page's own controls.
  function forGame(event) {
    const target = event.target;
    return !(target && target.closest && target.closest('#panel'));
  }

  function keyDown(event) {
    if (event.code === 'AltLeft') leftAlt = true;
    startAudio();
    if (!forGame(event) || event.isComposing) return;
    // Every other key is the game's, with the meaning it has in the window:
    // the browser does not also act on it (F5 does not reload, Ctrl+C does
    // not copy). The system key's combinations stay the system's.
    if (event.metaKey || stats.browserKeys.includes(event.code)) return;
    event.preventDefault();
    // Between runs a key is the page's; before the first, the game's.
    if (!stats.running && stats.started) {
      if (stats.onIdleKey) stats.onIdleKey(event);
      return;
    }
    if (keys.length >= KEY_QUEUE_LIMIT) return;
    let flags = 0;
    if (event.shiftKey) flags |= DOM_SHIFT;
    if (event.ctrlKey) flags |= DOM_CTRL;
    if (leftAlt && event.altKey) flags |= DOM_LEFT_ALT;
    if (event.altKey) flags |= DOM_ALT;
    if (event.repeat) flags |= DOM_REPEAT;
    keys.push({ code: event.code, key: event.key, flags });
    stats.lastKeyAt = performance.now();
    if (!held) wakeGame();
  }
  // The keys pressed while the page loaded come first.
  for (const event of stats.takeEarlyKeys()) keyDown(event);
  window.addEventListener('keydown', keyDown);
  window.addEventListener('keyup', (event) => {
    if (event.code === 'AltLeft') leftAlt = false;
  });
  window.addEventListener('blur', () => {
    leftAlt = false;
  });

  // Runs a turn of the page's event loop: frames presented meanwhile show,
  // keys arrive, and the folder's writes go on.
  const channel = new MessageChannel();
  const yielded = [];
  channel.port1.onmessage = () => {
    const resume = yielded.shift();
    if (resume) resume();
  };

  return {
    takeKeyEvent(codeOut, codeSize, textOut, textSize) {
      if (stopRequested) {
        stopRequested = false;
        return STOP_REQUEST;
      }
      if (held) return -1;
      const event = keys.shift();
      if (!event) return -1;
      stringToUTF8(event.code, codeOut, codeSize);
      stringToUTF8(event.key, textOut, textSize);
      return event.flags;
    },
    // Settles at the next key event, or after waitMs (never when negative).
    waitForEvent(waitMs) {
      if (stopRequested || (keys.length && !held)) return Promise.resolve();
      return new Promise((settle) => {
        wake = settle;
        if (waitMs > 0) wakeTimer = setTimeout(wakeGame, waitMs);
      });
    },
    sleep(ms) {
      return new Promise((wake) => setTimeout(wake, ms));
    },
    yieldToPage() {
      return new Promise((resume) => {
        yielded.push(resume);
        channel.port2.postMessage(0);
      });
    },
    present(rgba, height) {
      if (canvas.height !== height) stats.showHeight(height);
      const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, WIDTH * height * 4);
      context.putImageData(new ImageData(pixels, WIDTH, height), 0, 0);
      stats.frames++;
      stats.lastFrameAt = performance.now();
      if (stats.frames === 1) stats.gameFirstFrameAt = stats.lastFrameAt;
    },
    beep() {
      stats.beeps++;
      if (!audio || audio.state !== 'running') return;
      const tone = audio.createOscillator();
      const level = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = BEEP_HZ;
      level.gain.value = 0.1;
      tone.connect(level).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + BEEP_SECONDS);
    },
    // Drops keys typed while no game ran.
    clearKeys() {
      keys.length = 0;
    },
    // Ends the program as a closed window does, for the page's next run.
    stopGame() {
      stopRequested = true;
      keys.length = 0;
      wakeGame();
    },
    // Holds the keys in the queue, or gives them to the game again.
    holdKeys(hold) {
      held = hold;
      if (!held && keys.length) wakeGame();
    },
  };
})();
