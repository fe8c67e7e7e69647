// The worker's side (appended to the compiled solver): each message from
// the page names a job and brings the World file's bytes; the answer goes
// back with the job's number. Files live in the worker's /work folder.
(() => {
  const FOLDER = '/work';
  let ready = null;
  const started = new Promise((resolve) => (ready = resolve));
  Module.onRuntimeInitialized = () => {
    FS.mkdir(FOLDER);
    FS.chdir(FOLDER);
    ready();
  };

  function call(name, types, args) {
    return JSON.parse(Module.ccall(name, 'string', types, args));
  }
  function put(name, bytes) {
    FS.writeFile(FOLDER + '/' + name, new Uint8Array(bytes));
    return name;
  }
  function take(name) {
    return FS.readFile(FOLDER + '/' + name);
  }
  // The recording the solver wrote, for the page to play back.
  function withRecording(result) {
    if (result.recording) result.recording = new TextDecoder().decode(FS.readFile(result.recording));
    return result;
  }

  const jobs = {
    solve: ({ name, bytes, budgetMiB }) =>
      withRecording(call('gwSolve', ['string', 'number'], [put(name, bytes), budgetMiB])),
    generate: ({ name, seed, grade }) => {
      const result = withRecording(call('gwGenerate', ['string', 'number', 'string'], [String(seed), grade, name]));
      if (result.ok) result.bytes = take(name);
      return result;
    },
    code: ({ name, bytes }) => call('gwCode', ['string'], [put(name, bytes)]),
    fromCode: ({ code }) => {
      const result = call('gwFromCode', ['string', 'string'], [code, 'shared.dat']);
      if (result.ok) result.bytes = take('shared.dat');
      return result;
    },
    facts: () => ({ ok: true, nameLimit: Module.ccall('gwNameLimit', 'number', [], []) }),
  };

  self.onmessage = async (event) => {
    await started;
    const { id, job } = event.data;
    let result;
    try {
      result = jobs[job](event.data);
    } catch (error) {
      result = { ok: false, error: String(error) };
    }
    self.postMessage(Object.assign({ id }, result));
  };
})();
