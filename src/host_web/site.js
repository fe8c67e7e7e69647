// The page around the game (appended after web_host.js): the player's folder
// of Worlds kept in the browser, the buttons that take a World out and bring
// one in, and the ending with the offer of a fresh run.
(() => {
  const FOLDER = '/worlds';
  const SEED = '/seed';
  const O_ACCMODE = 3;  // the open flags' access bits: 0 is reading only
  const stats = window.guyworld;
  Object.assign(stats, { syncs: 0, endings: 0, lastEnding: null, ready: false });

  const $ = (id) => document.getElementById(id);

  // Writes the folder back to the browser's store; a write while one runs
  // asks for one more round after it.
  let syncing = false;
  let syncAgain = false;
  function syncFolder() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error('guyworld: the Worlds could not be kept:', error);
      stats.syncs++;
      if (syncAgain) {
        syncAgain = false;
        syncFolder();
      }
    });
  }
  stats.settled = () => !syncing && !syncAgain;

  function inFolder(stream) {
    return stream && typeof stream.path === 'string' && stream.path.startsWith(FOLDER + '/');
  }
  function writing(stream) {
    return (stream.flags & O_ACCMODE) !== 0;
  }
  // The game writes its files through the C library; every line written
  // (the game writes each finished cell at once here) and every close of a
  // file written in the folder is kept.
  const write = FS.write;
  FS.write = function (stream) {
    const result = write.apply(this, arguments);
    if (inFolder(stream)) syncFolder();
    return result;
  };
  const close = FS.close;
  FS.close = function (stream) {
    const written = inFolder(stream) && writing(stream);
    const result = close.apply(this, arguments);
    if (written) {
      syncFolder();
      listWorlds();
    }
    return result;
  };

  function worldNames() {
    return FS.readdir(FOLDER)
      .filter((name) => name.toLowerCase().endsWith('.dat'))
      .sort();
  }

  function listWorlds() {
    const list = $('worlds');
    const chosen = list.value;
    list.replaceChildren(
      ...worldNames().map((name) => {
        const option = document.createElement('option');
        option.textContent = name;
        return option;
      }),
    );
    if (chosen && worldNames().includes(chosen)) list.value = chosen;
  }

  function download() {
    const name = $('worlds').value;
    if (!name) return;
    const blob = new Blob([FS.readFile(FOLDER + '/' + name)], { type: 'text/plain' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  async function upload(file) {
    const name = file.name.split(/[\\/]/).pop();
    const path = FOLDER + '/' + name;
    if (FS.analyzePath(path).exists && !confirm(name + ' is in your folder already. Replace it?')) {
      return;
    }
    FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
    syncFolder();
    listWorlds();
    $('worlds').value = name;
    let note = 'Loaded ' + name + ' into your folder.';
    const base = name.replace(/\.dat$/i, '');
    if (base === name || base.length > 8) note += ' The game opens only names of at most 8 characters with .dat.';
    $('note').textContent = note;
  }

  function showEnding(kind) {
    stats.running = false;
    stats.endings++;
    const message = UTF8ToString(Module._guyworldEndingMessage());
    stats.lastEnding = { kind, message };
    let text = 'The game has ended.';
    if (kind === 1) text = 'The game ended with the error "' + message + '" (exit status 0).';
    if (kind === 2) text = 'The game was stopped by Ctrl+Break.';
    $('ending-text').textContent = text;
    $('ending').hidden = false;
    $('again').focus();
  }

  function startRun() {
    $('ending').hidden = true;
    $('note').textContent = '';
    Module.gwHost.clearKeys();
    stats.running = true;
    $('screen').focus();
    Module.ccall('guyworldRun', 'number', [], [], { async: true }).then(showEnding, (error) => {
      stats.running = false;
      $('ending-text').textContent = 'The game stopped: ' + error;
      $('ending').hidden = false;
    });
  }
  stats.startRun = startRun;
  stats.onIdleKey = (event) => {
    if (event.code === 'Enter' && !$('ending').hidden) startRun();
  };

  Module.onRuntimeInitialized = () => {
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    FS.syncfs(true, (error) => {
      if (error) console.error('guyworld: the kept Worlds could not be read:', error);
      // The default Worlds come with the page; the player's own are kept.
      for (const name of FS.readdir(SEED)) {
        const path = FOLDER + '/' + name;
        if (name.startsWith('.') || FS.analyzePath(path).exists) continue;
        FS.writeFile(path, FS.readFile(SEED + '/' + name));
      }
      FS.chdir(FOLDER);
      syncFolder();
      listWorlds();
      // After a button or a choice of the list, the keys are the game's again.
      const thenPlay = (action) => (event) => {
        action(event);
        $('screen').focus();
      };
      $('download').onclick = thenPlay(download);
      $('upload').onclick = () => $('upload-file').click();
      $('upload-file').onchange = thenPlay((event) => {
        const file = event.target.files[0];
        event.target.value = '';
        if (file) upload(file);
      });
      $('worlds').onchange = () => $('screen').focus();
      $('again').onclick = startRun;
      stats.ready = true;
      startRun();
    });
  };
})();
