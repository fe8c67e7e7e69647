// The player's Worlds under the game (appended after world_store.js): the
// list, and the buttons that take a World out, bring one in and delete one.
// More controls go into the list's row with addControl.
Module.gwWorldList = (() => {
  const NAME_LIMIT = 8;  // the characters of a name before .dat, as the game takes them
  const EXTENSION = '.dat';
  const SIZE_LIMIT = 64 * 1024;  // some five times a World the editor writes
  const store = Module.gwStore;
  const $ = (id) => document.getElementById(id);

  // One line of news under the list, in its fixed place.
  function note(text, refused = false) {
    const line = $('note');
    line.textContent = text;
    line.title = text;
    line.classList.toggle('refused', refused);
  }

  function label(name) {
    const lines = store.unfinishedLines(name);
    return lines === undefined ? name : `${name} (unfinished: ${lines} of ${Module.gwPlayfieldCells} cells)`;
  }

  function show() {
    const list = $('worlds');
    const chosen = list.value;
    const names = store.names();
    list.replaceChildren(
      ...names.map((name) => {
        const option = document.createElement('option');
        option.value = name;
        option.textContent = label(name);
        return option;
      }),
    );
    if (names.includes(chosen)) list.value = chosen;
  }

  function download() {
    const name = $('worlds').value;
    if (!name || !store.exists(name)) return;
    const blob = new Blob([store.bytes(name)], { type: 'text/plain' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // The name the World is kept under, or why the game could not open it.
  function nameFor(fileName) {
    const name = fileName.split(/[\\/]/).pop();
    if (!name.toLowerCase().endsWith(EXTENSION)) return { why: 'a World file\'s name ends in .dat' };
    const base = name.slice(0, -EXTENSION.length);
    if (!base.length || base.length > NAME_LIMIT) {
      return { why: `the game opens names of 1 to ${NAME_LIMIT} characters before .dat` };
    }
    if (!/^[\x20-\x7e]+$/.test(base)) return { why: 'the game types only the keyboard\'s plain characters in a name' };
    return { base, name: base + EXTENSION };
  }

  async function upload(file) {
    const refuse = (why) => note(`${file.name} is not kept: ${why}.`, true);
    const named = nameFor(file.name);
    if (named.why) return refuse(named.why);
    const base = named.base;
    const name = named.name;
    if (file.size > SIZE_LIMIT) return refuse(`a World file is at most ${SIZE_LIMIT / 1024} KB, and this one has ${Math.ceil(file.size / 1024)} KB`);
    const bytes = new Uint8Array(await file.arrayBuffer());
    const checked = await Module.gwCheck.check(base, bytes);
    if (!checked.loads) return refuse(`the game cannot load it: "${checked.message}" at line ${checked.line}`);
    if (store.exists(name) && !confirm(`${name} is in your folder already. Replace it?`)) return undefined;
    if (!(await store.put(name, bytes))) return refuse(`${name} is being written in the editor`);
    show();
    $('worlds').value = name;
    note(`${name} is in your folder: answer 1 at the World prompt and type ${base} to play it.`);
    return undefined;
  }

  async function remove() {
    const name = $('worlds').value;
    if (!name || !store.exists(name)) return;
    const back = store.seeded(name) ? ' It comes with the game, so it is back at the next start.' : '';
    if (!confirm(`Delete ${name} from your folder?${back}`)) return;
    if (!(await store.remove(name))) {
      note(`${name} is being written in the editor: it can be deleted once that is done.`, true);
      return;
    }
    show();
    note(`${name} is deleted.`);
  }

  // Wires the controls; after each, the keys are the game's again.
  function start() {
    const thenPlay = (action) => async (event) => {
      try {
        await action(event);
      } catch (error) {
        note(`That did not work: ${error.message}`, true);
      }
      $('screen').focus();
    };
    $('download').onclick = thenPlay(download);
    $('delete').onclick = thenPlay(remove);
    $('upload').onclick = () => $('upload-file').click();
    $('upload-file').onchange = thenPlay((event) => {
      const file = event.target.files[0];
      event.target.value = '';
      return file ? upload(file) : undefined;
    });
    $('worlds').onchange = () => $('screen').focus();
    store.onChange(show);
    show();
  }

  // Another control in the list's row, after the others.
  function addControl(element) {
    $('world-list').appendChild(element);
  }

  return { start, show, note, addControl, chosen: () => $('worlds').value };
})();
