// The page around the game (appended last): the start of the program, at
// once, while the player's Worlds are read; and its ending, shown beside
// the game's last screen with the offer of a fresh start.
(() => {
  const stats = window.guyworld;
  Object.assign(stats, { endings: 0, lastEnding: null, ready: false });
  const $ = (id) => document.getElementById(id);
  const list = Module.gwWorldList;

  // The page's words for the endings that end the program; a game played
  // out or an error report goes back to the World prompt in the game.
  const ENDINGS = {
    EndProgram: () => 'The game has ended.',
    Break: () => 'The game was stopped by Ctrl+Break.',
    FatalError: (message) => `The game stopped: ${message}.`,
  };

  function showEnding(kind) {
    stats.running = false;
    stats.endings++;
    const message = UTF8ToString(Module._guyworldEndingMessage());
    stats.lastEnding = { kind, message };
    $('ending-text').textContent = (ENDINGS[kind] || ENDINGS.EndProgram)(message);
    $('ending').hidden = false;
    $('again').focus();
  }

  // The run that the page asked for (Show me: a recording to play back)
  // follows the one it ended.
  const REPLAY_PATH = '/replay.txt';
  let replayNext = false;
  function startRun() {
    $('ending').hidden = true;
    // Keys pressed while the page loaded are the first run's.
    if (stats.started) Module.gwHost.clearKeys();
    stats.started = true;
    stats.running = true;
    $('screen').focus();
    const replay = replayNext ? REPLAY_PATH : '';
    replayNext = false;
    const ended = (kind) => (replayNext ? startRun() : showEnding(kind));
    Module.ccall('guyworldRun', 'string', ['string'], [replay], { async: true }).then(ended, (error) => {
      stats.running = false;
      $('ending-text').textContent = `The game stopped: ${error}`;
      $('ending').hidden = false;
    });
  }
  stats.startRun = startRun;
  Module.gwPlayRecording = (recording) => {
    FS.writeFile(REPLAY_PATH, recording);
    replayNext = true;
    if (stats.running) Module.gwHost.stopGame();
    else startRun();
  };
  stats.onIdleKey = (event) => {
    if (event.code === 'Enter' && !$('ending').hidden) startRun();
  };

  Module.onRuntimeInitialized = () => {
    Module.gwPlayfieldCells = Module._guyworldPlayfieldCells();
    $('again').onclick = startRun;
    // The World prompt shows at once; the keys wait until the Worlds are read.
    Module.gwHost.holdKeys(true);
    startRun();
    const store = Module.gwStore;
    stats.settled = store.settled;
    store.load().then(
      () => list.note(''),
      (error) => list.note(`Your Worlds cannot be kept in this browser (${error.message || error}); they last until the page closes.`, true),
    ).finally(() => {
      FS.chdir(store.FOLDER);
      store.watchFolderWrites();
      list.start();
      Module.gwSolverPage.start();
      stats.ready = true;
      Module.gwHost.holdKeys(false);
    });
  };
})();
