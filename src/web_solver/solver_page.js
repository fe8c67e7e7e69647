// The solver's side of the page (appended after world_list.js): Share, New
// World, Is it winnable? and Show me beside the World list, and the opening
// of a shared link (#world=NAME:CODE). The solver, the generator and the
// World codes run in a Web Worker, fetched the first time one is asked for,
// so the page's first load stays small and the game keeps its keys.
Module.gwSolverPage = (() => {
  const WORKER = 'guyworld-solver.js';
  // The solver's memory in the page: enough for any shipped World, far
  // below what a tab may take.
  const BUDGET_MIB = 256;
  const GRADES = 10;
  const EXTENSION = '.dat';
  const LINK_KEY = 'world=';
  const store = Module.gwStore;
  const list = Module.gwWorldList;
  const stats = window.guyworld;
  Object.assign(stats, { workerStarted: false, lastAnswer: null, lastShareLink: '', lastShared: '', noteCount: 0 });
  // The page's one line of news, counted so that a test can wait for the next.
  function note(text, refused = false) {
    stats.noteCount++;
    list.note(text, refused);
  }

  let worker = null;
  let jobCount = 0;
  const waiting = new Map();
  function ask(job, fields = {}) {
    if (!worker) {
      stats.workerStarted = true;
      worker = new Worker(WORKER);
      worker.onmessage = (event) => {
        const done = waiting.get(event.data.id);
        waiting.delete(event.data.id);
        if (done) done(event.data);
      };
      worker.onerror = (event) => {
        event.preventDefault();
        for (const done of waiting.values()) done({ ok: false, error: `the solver could not start (${event.message || 'no worker'})` });
        waiting.clear();
        worker = null;
      };
    }
    return new Promise((done) => {
      const id = ++jobCount;
      waiting.set(id, done);
      worker.postMessage(Object.assign({ id, job }, fields));
    });
  }

  let nameLimit = 0;
  async function facts() {
    if (!nameLimit) nameLimit = (await ask('facts')).nameLimit;
    return nameLimit;
  }

  const baseOf = (name) => name.slice(0, -EXTENSION.length);
  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  // A name of at most the limit that is free, or holds these very bytes:
  // the wanted one, else its start with a number after it.
  async function freeName(wanted, bytes) {
    const limit = await facts();
    const base = wanted.slice(0, limit) || 'World';
    const fits = (name) => !store.exists(name + EXTENSION) || (bytes && sameBytes(store.bytes(name + EXTENSION), bytes));
    if (fits(base)) return base;
    for (let number = 2; ; number++) {
      const tail = String(number);
      const name = base.slice(0, limit - tail.length) + tail;
      if (fits(name)) return name;
    }
  }

  async function keep(base, bytes) {
    const name = base + EXTENSION;
    if (store.exists(name) && sameBytes(store.bytes(name), bytes)) return false;
    if (!(await store.put(name, bytes))) throw new Error(`${name} is being written in the editor`);
    return true;
  }

  function chosenWorld() {
    const name = list.chosen();
    if (!name || !store.exists(name)) {
      note('Choose a World in the list first.', true);
      return null;
    }
    return { name, bytes: store.bytes(name) };
  }

  async function share() {
    const world = chosenWorld();
    if (!world) return;
    const answer = await ask('code', { name: world.name, bytes: world.bytes });
    if (!answer.ok) return note(`${world.name} cannot be shared: ${answer.error}`, true);
    const link = `${location.origin}${location.pathname}#${LINK_KEY}${encodeURIComponent(baseOf(world.name))}:${answer.code}`;
    stats.lastShareLink = link;
    let copied = false;
    try {
      await navigator.clipboard.writeText(link);
      copied = true;
    } catch (error) {
      // No clipboard for this page: the link is shown to copy by hand.
    }
    $('share-link').value = link;
    note(`${copied ? 'Copied a' : 'A'} link to ${world.name} (${answer.code.length} characters of code): send it to a friend.`);
    return undefined;
  }

  // Opens a link's World: never over another World of its name.
  async function openLink() {
    const hash = decodeURIComponent(location.hash.slice(1));
    if (!hash.startsWith(LINK_KEY)) return;
    history.replaceState(null, '', location.pathname + location.search);
    const text = hash.slice(LINK_KEY.length);
    const colon = text.lastIndexOf(':');
    // Only what the game types in a name, and no folder.
    const wanted = colon < 0 ? 'Shared' : text.slice(0, colon).replace(/[^\x21-\x7e]|[/\\]/g, '');
    const code = colon < 0 ? text : text.slice(colon + 1);
    const answer = await ask('fromCode', { code });
    if (!answer.ok) {
      stats.lastShared = '';
      return note(`The link's World is not kept: ${answer.error}`, true);
    }
    const base = await freeName(wanted || 'Shared', answer.bytes);
    const added = await keep(base, answer.bytes);
    stats.lastShared = base + EXTENSION;
    list.show();
    $('worlds').value = base + EXTENSION;
    const renamed = base === wanted ? '' : ` (${wanted} is another World of yours)`;
    note(`${added ? 'The shared World is in your folder as' : 'The shared World was in your folder already:'} ${base}${EXTENSION}${renamed}: answer 1 at the World prompt and type ${base}.`);
    return undefined;
  }

  async function newWorld() {
    const grade = Number($('grade').value);
    const seed = crypto.getRandomValues(new Uint32Array(1))[0];
    note(`Making a World of grade ${grade}...`);
    // G5-1, G5-2, ...: the grade and the count, short enough to type.
    let base = '';
    for (let number = 1; !base || store.exists(base + EXTENSION); number++) base = `G${grade}-${number}`;
    const answer = await ask('generate', { name: base + EXTENSION, seed: String(seed), grade });
    if (!answer.ok) return note(`No World was made: ${answer.error}`, true);
    await keep(base, answer.bytes);
    list.show();
    $('worlds').value = base + EXTENSION;
    remember(base + EXTENSION, answer.bytes, answer);
    note(`New World ${base}${EXTENSION}, grade ${grade} (seed ${seed}), proven winnable in ${answer.moves} moves and ${answer.pushes} pushes: answer 1 at the World prompt and type ${base}.`);
    return undefined;
  }

  // The last answer for each World's bytes, for Show me.
  const answers = new Map();
  function remember(name, bytes, answer) {
    answers.set(name, { bytes, answer });
  }
  async function solveChosen() {
    const world = chosenWorld();
    if (!world) return null;
    const known = answers.get(world.name);
    if (known && sameBytes(known.bytes, world.bytes)) return known.answer;
    note(`Solving ${world.name}...`);
    const answer = await ask('solve', { name: world.name, bytes: world.bytes, budgetMiB: BUDGET_MIB });
    if (answer.ok) remember(world.name, world.bytes, answer);
    return answer;
  }

  const count = (number, what) => `${number} ${what}${number === 1 ? '' : what.endsWith('h') ? 'es' : 's'}`;
  const VERDICTS = {
    winnable: (name, a) => `${name} is winnable: ${count(a.moves, 'move')}, ${count(a.pushes, 'push')} at the fewest (${a.solution}).`,
    'not winnable': (name) => `${name} cannot be won: no sequence of moves reaches an Ending.`,
    'no Guy': (name) => `${name} has no Guy to play.`,
    'gave up': (name) => `${name}: the solver gave up at the budget of ${BUDGET_MIB} MB of memory; it may be winnable.`,
  };
  async function winnable() {
    const answer = await solveChosen();
    if (!answer) return;
    stats.lastAnswer = answer;
    const name = list.chosen();
    if (!answer.ok) return note(`${name} could not be read: ${answer.error}`, true);
    note(VERDICTS[answer.verdict](name, answer), answer.verdict !== 'winnable');
    return undefined;
  }

  async function showMe() {
    const answer = await solveChosen();
    if (!answer) return;
    const name = list.chosen();
    if (!answer.ok || answer.verdict !== 'winnable') return winnable();
    if (!answer.recording) return note(`${name} cannot be shown: ${answer.recordingError}`, true);
    note(`Showing how ${name} is won: press any key to take over.`);
    Module.gwPlayRecording(answer.recording);
    return undefined;
  }

  const $ = (id) => document.getElementById(id);
  function button(id, text, action) {
    const element = document.createElement('button');
    element.id = id;
    element.type = 'button';
    element.textContent = text;
    element.onclick = action;
    return element;
  }

  // After each control the keys are the game's again.
  const thenPlay = (action) => async (event) => {
    try {
      await action(event);
    } catch (error) {
      note(`That did not work: ${error.message || error}`, true);
    }
    $('screen').focus();
  };

  function start() {
    const grades = document.createElement('select');
    grades.id = 'grade';
    grades.title = 'The grade of a new World: 1 gentle, 10 hard';
    for (let grade = 1; grade <= GRADES; grade++) grades.add(new Option(`Grade ${grade}`, String(grade)));
    grades.value = '3';
    $('solver-row').append(
      button('share', 'Share', thenPlay(share)),
      button('winnable', 'Is it winnable?', thenPlay(winnable)),
      button('show-me', 'Show me', thenPlay(showMe)),
      grades,
      button('new-world', 'New World', thenPlay(newWorld)),
    );
    window.addEventListener('hashchange', () => thenPlay(openLink)());
    return thenPlay(openLink)();
  }

  return { start };
})();
