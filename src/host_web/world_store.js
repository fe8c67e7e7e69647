// The player's Worlds kept in the browser, file by file (appended after
// web_host.js). The game's folder lives in memory; this keeps it in the
// browser's database for the page's address:
// - a tab stores only the files it wrote and removes only those it removed,
//   so two tabs never undo each other's Worlds;
// - every line the game writes goes first into a journal that is written at
//   once (localStorage), so a tab closed or crashed right after a key keeps
//   it: the next page load puts the journal of a tab that is gone into the
//   database;
// - one writer per World across the tabs, by a lock that the browser ends
//   with the tab;
// - the other tabs are told of every World stored or removed, and show it.
Module.gwStore = (() => {
  const FOLDER = '/worlds';
  const SEED = '/seed';
  const PACK = 'guyworld-worlds.pack';
  const DB_NAME = 'guyworld';
  const DB_STORE = 'worlds';
  const JOURNAL = 'guyworld.journal.';  // + tab + '.' + sequence number
  const TAB_LOCK = 'guyworld.tab.';     // + tab: held for the tab's life
  const WORLD_LOCK = 'guyworld.world.'; // + name: held by the World's writer
  const REPLAY_LOCK = 'guyworld.replay';
  // The database of the page's first version, a copy of its whole folder.
  const OLD_DB_NAME = FOLDER;

  const stats = window.guyworld;
  Object.assign(stats, { stored: 0, journaled: 0, replayed: 0 });

  const tab = Date.now().toString(36) + Math.random().toString(36).slice(2, 10);
  const channel = new BroadcastChannel('guyworld.worlds');
  const listeners = [];
  let db = null;
  let sequence = 0;
  // Per file written here: its journal entries not yet in the database,
  // whether a store is under way or asked for again, whether it is finished.
  const written = new Map();
  const held = new Map();  // name to the release of its World lock
  const unfinished = new Map();  // name to its lines, for Worlds not finished

  const pathOf = (name) => FOLDER + '/' + name;
  const exists = (path) => FS.analyzePath(path).exists;
  const latin1 = (bytes) => {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return text;
  };
  const fromLatin1 = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));
  const seeded = (name) => exists(SEED + '/' + name);

  function changed(name) {
    for (const listener of listeners) listener(name);
  }

  function request(operation) {
    return new Promise((resolve, reject) => {
      operation.onsuccess = () => resolve(operation.result);
      operation.onerror = () => reject(operation.error);
    });
  }

  function transaction(mode, work) {
    return new Promise((resolve, reject) => {
      const tx = db.transaction(DB_STORE, mode);
      const result = work(tx.objectStore(DB_STORE));
      tx.oncomplete = () => resolve(result);
      tx.onerror = tx.onabort = () => reject(tx.error);
    });
  }

  // ---- The folder in memory -------------------------------------------------

  // In place of the file, as a whole: a game reading the old one reads on.
  function putInFolder(name, bytes) {
    const spare = FOLDER + '/.incoming';
    FS.writeFile(spare, bytes);
    FS.rename(spare, pathOf(name));
  }

  function removeFromFolder(name) {
    if (exists(pathOf(name))) FS.unlink(pathOf(name));
  }

  function lineCount(bytes) {
    let lines = 0;
    for (const byte of bytes) if (byte === 10) ++lines;
    return lines;
  }

  // ---- The journal ----------------------------------------------------------

  // Without the database (a browser that keeps nothing) there is nothing
  // to replay a journal into, and none is written.
  function journal(entry) {
    let file = written.get(entry.name);
    if (!file) written.set(entry.name, (file = { keys: [], storing: false, again: false, stored: [] }));
    if (!db) return file;
    const key = JOURNAL + tab + '.' + String(++sequence).padStart(9, '0');
    try {
      localStorage.setItem(key, JSON.stringify(entry));
    } catch (error) {
      // A full journal costs the safety of this line, not the line: the
      // database still gets it.
      console.error('guyworld: the journal could not be written:', error);
      return file;
    }
    stats.journaled++;
    file.keys.push(key);
    return file;
  }

  // A file's entries applied to what the database holds of it; null when
  // the journal ends with its removal.
  function applyEntries(record, entries) {
    let bytes = record ? record.bytes : new Uint8Array(0);
    let finished = record ? record.finished : false;
    for (const entry of entries) {
      if (entry.op === 'remove') {
        bytes = null;
        continue;
      }
      if (!bytes) bytes = new Uint8Array(0);
      if (entry.op === 'open') finished = false;
      if (entry.op === 'close') finished = entry.finished;
      if (entry.op === 'truncate') bytes = bytes.slice(0, entry.size);
      if (entry.op === 'write') {
        const data = fromLatin1(entry.data);
        const end = entry.at + data.length;
        const grown = new Uint8Array(Math.max(bytes.length, end));
        grown.set(bytes);
        grown.set(data, entry.at);
        bytes = grown;
      }
    }
    return bytes && { name: record ? record.name : entries[0].name, bytes, finished };
  }

  const tabOf = (key) => key.slice(JOURNAL.length).split('.')[0];

  function journalKeys(tabs) {
    const keys = [];
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key.startsWith(JOURNAL) && tabs.has(tabOf(key))) keys.push(key);
    }
    return keys.sort();
  }

  // The journals of these tabs, which are gone, into the database, oldest
  // entry first; then they are removed. One tab at a time does it.
  function replay(tabs) {
    return navigator.locks.request(REPLAY_LOCK, async () => {
      const keys = journalKeys(tabs);
      const byName = new Map();
      for (const key of keys) {
        const entry = JSON.parse(localStorage.getItem(key));
        if (!entry) continue;
        if (!byName.has(entry.name)) byName.set(entry.name, []);
        byName.get(entry.name).push(entry);
      }
      for (const name of byName.keys()) {
        const entries = byName.get(name);
        const record = await transaction('readonly', (objects) => request(objects.get(name)));
        const replayed = applyEntries(record, entries);
        await transaction('readwrite', (objects) => (replayed ? objects.put(replayed) : objects.delete(name)));
        stats.replayed += entries.length;
      }
      for (const key of keys) localStorage.removeItem(key);
      return Array.from(byName.keys());
    });
  }

  // The journals left by tabs that are gone are replayed now. A tab that
  // still holds its lock may be alive, or on its way out: its journal is
  // replayed once its lock is free, and the tabs are told.
  async function replayJournals() {
    const locks = await navigator.locks.query();
    const alive = new Set(locks.held.map((lock) => lock.name));
    const gone = new Set();
    const holding = new Set();
    for (const key of journalKeys({ has: () => true })) {
      const other = tabOf(key);
      if (other !== tab) (alive.has(TAB_LOCK + other) ? holding : gone).add(other);
    }
    if (gone.size) await replay(gone);
    for (const other of holding) {
      navigator.locks.request(TAB_LOCK + other, () => replay(new Set([other]))).then((names) => {
        for (const name of names) {
          takeStored(name);
          channel.postMessage({ name });
        }
      });
    }
  }

  // ---- Storing --------------------------------------------------------------

  // Stores the file as the folder has it now; entries made meanwhile wait
  // for the next round. Once stored, its entries leave the journal.
  function store(name) {
    const file = written.get(name);
    if (!db) return;
    if (file.storing) {
      file.again = true;
      return;
    }
    file.storing = true;
    const keys = file.keys.splice(0);
    const record = exists(pathOf(name)) ? { name, bytes: FS.readFile(pathOf(name)), finished: file.finished } : null;
    transaction('readwrite', (objects) => (record ? objects.put(record) : objects.delete(name))).then(
      () => {
        for (const key of keys) localStorage.removeItem(key);
        stats.stored++;
        channel.postMessage({ name });
      },
      (error) => {
        // Kept in the journal: the next page load stores it.
        console.error('guyworld: ' + name + ' could not be stored:', error);
      },
    ).finally(() => {
      file.storing = false;
      if (file.again) {
        file.again = false;
        store(name);
      } else {
        for (const done of file.stored.splice(0)) done();
      }
    });
  }

  // Resolves once what the file holds now is in the database (or could not
  // be put there, and waits in the journal).
  function whenStored(name) {
    const file = written.get(name);
    if (!file || !db || (!file.storing && !file.again)) return Promise.resolve();
    return new Promise((done) => file.stored.push(done));
  }

  // ---- What the game's files do ---------------------------------------------

  // Unfinished from its open for writing to its close.
  function opened(name) {
    journal({ op: 'open', name }).finished = false;
    unfinished.set(name, 0);
    store(name);
    changed(name);
  }

  function wrote(name, at, bytes) {
    journal({ op: 'write', name, at, data: latin1(bytes) });
    store(name);
  }

  function truncated(name, size) {
    journal({ op: 'truncate', name, size });
    store(name);
  }

  // A World is finished when its writer closes it with every cell written.
  function closed(name) {
    const lines = lineCount(FS.readFile(pathOf(name)));
    const finished = lines >= Module.gwPlayfieldCells;
    journal({ op: 'close', name, finished }).finished = finished;
    if (finished) unfinished.delete(name);
    else unfinished.set(name, lines);
    store(name);
    changed(name);
  }

  const writingHere = (name) => written.has(name) && written.get(name).finished === false;

  // ---- Other tabs -----------------------------------------------------------

  // The World as the database has it now, into the folder and the list.
  async function takeStored(name) {
    if (typeof name !== 'string' || writingHere(name) || !db) return;
    const found = await transaction('readonly', (objects) => request(objects.get(name)));
    if (writingHere(name)) return;
    if (found) putInFolder(name, found.bytes);
    else if (seeded(name)) putInFolder(name, FS.readFile(SEED + '/' + name));
    else removeFromFolder(name);
    if (found && !found.finished) unfinished.set(name, lineCount(found.bytes));
    else unfinished.delete(name);
    changed(name);
  }
  channel.onmessage = (message) => takeStored(message.data && message.data.name);

  // ---- Start-up -------------------------------------------------------------

  function openDatabase() {
    const opening = indexedDB.open(DB_NAME, 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore(DB_STORE, { keyPath: 'name' });
    return request(opening);
  }

  // The page's first version kept a copy of its whole folder; its Worlds
  // come over once, and it is removed.
  async function takeOverOldFolder() {
    if (!indexedDB.databases) return;
    if (!(await indexedDB.databases()).some((known) => known.name === OLD_DB_NAME)) return;
    const old = await request(indexedDB.open(OLD_DB_NAME));
    if (old.objectStoreNames.contains('FILE_DATA')) {
      const tx = old.transaction('FILE_DATA', 'readonly');
      const objects = tx.objectStore('FILE_DATA');
      const asked = [request(objects.getAllKeys()), request(objects.getAll())];
      const keys = await asked[0];
      const values = await asked[1];
      const records = [];
      keys.forEach((key, i) => {
        const name = String(key).slice(FOLDER.length + 1);
        if (values[i] && values[i].contents && name.endsWith('.dat') && !name.includes('/')) {
          records.push({ name, bytes: new Uint8Array(values[i].contents), finished: true });
        }
      });
      await transaction('readwrite', (objects) => {
        for (const record of records) {
          objects.get(record.name).onsuccess = (event) => event.target.result || objects.put(record);
        }
      });
    }
    old.close();
    await request(indexedDB.deleteDatabase(OLD_DB_NAME)).catch(() => {});
  }

  // Holds the tab's lock for as long as the tab lives; resolves once held.
  function holdTabLock() {
    return new Promise((granted) => {
      navigator.locks.request(TAB_LOCK + tab, () => {
        granted();
        return new Promise(() => {});
      });
    });
  }

  // The default Worlds, from their pack: a line of names and lengths, then
  // their bytes.
  async function takeShippedWorlds() {
    const response = await fetch(PACK);
    if (!response.ok) throw new Error(`${PACK}: ${response.status}`);
    const pack = new Uint8Array(await response.arrayBuffer());
    const end = pack.indexOf(10);
    const index = latin1(pack.subarray(0, end)).split(' ');
    FS.mkdir(SEED);
    let at = end + 1;
    for (let i = 0; i + 1 < index.length; i += 2) {
      const size = Number(index[i + 1]);
      FS.writeFile(SEED + '/' + index[i], pack.subarray(at, at + size));
      at += size;
    }
  }

  // The default Worlds come with the page, first, so a browser that keeps
  // nothing still has them; then the player's own, and what a tab that is
  // gone left in its journal.
  async function load() {
    FS.mkdir(FOLDER);
    const opening = openDatabase();
    await takeShippedWorlds();
    for (const name of FS.readdir(SEED)) {
      if (!name.startsWith('.')) FS.writeFile(pathOf(name), FS.readFile(SEED + '/' + name));
    }
    db = await opening;
    await holdTabLock();
    await takeOverOldFolder().catch((error) => console.error('guyworld: the old folder:', error));
    await replayJournals();
    const records = await transaction('readonly', (objects) => request(objects.getAll()));
    for (const record of records) {
      FS.writeFile(pathOf(record.name), record.bytes);
      if (!record.finished) unfinished.set(record.name, lineCount(record.bytes));
    }
  }

  // ---- The page's own changes -----------------------------------------------

  // A change of the page's own to a World, as its one writer: false at once
  // when a writer (here or in another tab) holds it. The lock is let go
  // once the change is stored.
  async function asWriter(name, change) {
    if (!(await lockForWriting(name))) return false;
    try {
      change();
    } finally {
      whenStored(name).then(() => unlock(name));
    }
    return true;
  }

  // A World brought in by the player, whole.
  function put(name, bytes) {
    putInFolder(name, bytes);
    journal({ op: 'truncate', name, size: 0 });
    journal({ op: 'write', name, at: 0, data: latin1(bytes) });
    journal({ op: 'close', name, finished: true }).finished = true;
    unfinished.delete(name);
    store(name);
    changed(name);
  }

  // A default World is back at the next start, as on the desktop.
  function remove(name) {
    removeFromFolder(name);
    journal({ op: 'remove', name });
    unfinished.delete(name);
    store(name);
    changed(name);
  }

  // ---- One writer per World -------------------------------------------------

  // Resolves true once this tab holds the World's lock, false at once when
  // another tab holds it.
  function lockForWriting(name) {
    if (held.has(name)) return Promise.resolve(false);
    return new Promise((resolve) => {
      navigator.locks.request(WORLD_LOCK + name, { ifAvailable: true }, (lock) => {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        return new Promise((release) => {
          held.set(name, release);
          resolve(true);
        });
      });
    });
  }

  function unlock(name) {
    const release = held.get(name);
    held.delete(name);
    if (release) release();
  }

  // ---- The game's writes, as the game's files tell them (web_files.h) -------

  // A file of the folder itself, by the path its stream gives.
  const inFolder = (path) =>
    typeof path === 'string' && path.startsWith(FOLDER + '/') && !path.slice(FOLDER.length + 1).includes('/');
  const nameOf = (path) => path.slice(FOLDER.length + 1);

  function watchFolderWrites() {
    Module.gwFiles = {
      // Only the folder's Worlds have writers in other tabs.
      lockForWriting: (path) => (inFolder(path) ? lockForWriting(nameOf(path)) : Promise.resolve(true)),
      unlock: (path) => inFolder(path) && unlock(nameOf(path)),
      opened: (path) => inFolder(path) && opened(nameOf(path)),
      wrote: (path, at, bytes) => inFolder(path) && wrote(nameOf(path), at, bytes),
      truncated: (path, size) => inFolder(path) && truncated(nameOf(path), size),
      // The lock is let go once the World is stored, so a writer in another
      // tab that comes next never finds its World put back by this one's.
      closed: (path) => {
        if (!inFolder(path)) return;
        const name = nameOf(path);
        closed(name);
        whenStored(name).then(() => unlock(name));
      },
    };
  }

  return {
    FOLDER,
    load,
    watchFolderWrites,
    // Each resolves false when the World is being written.
    put: (name, bytes) => asWriter(name, () => put(name, bytes)),
    remove: (name) => asWriter(name, () => remove(name)),
    onChange: (listener) => listeners.push(listener),
    names: () => FS.readdir(FOLDER).filter((name) => name.endsWith('.dat')).sort(),
    bytes: (name) => FS.readFile(pathOf(name)),
    exists: (name) => exists(pathOf(name)),
    seeded,
    // The lines of a World not finished by its writer, or undefined.
    unfinishedLines: (name) => unfinished.get(name),
    settled: () => [...written.values()].every((file) => !file.storing && !file.keys.length),
  };
})();
