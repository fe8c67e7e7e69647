// The check of a World file before it is kept (appended after web_host.js):
// the game's own loader reads it in a program of its own
// (guyworld-check.js), fetched at the first check. The file is handed to it
// one byte a read, so that where the game's reading stops, the page knows
// the line.
Module.gwCheck = (() => {
  const FOLDER = '/check';
  let checker = null;

  function startChecker() {
    if (checker) return checker;
    checker = new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'guyworld-check.js';
      script.onload = () => createGuyworldCheck().then(resolve, reject);
      script.onerror = () => reject(new Error('guyworld-check.js could not be fetched'));
      document.head.appendChild(script);
    });
    checker.catch(() => {
      checker = null;
    });
    return checker;
  }

  // A device holding the bytes that gives at most one byte a read, and
  // counts what it gave.
  function byteByByte(check, bytes) {
    const handed = { bytes: 0, ended: false };
    const device = check.FS.makedev(64, 0);
    check.FS.registerDevice(device, {
      open() {},
      close() {},
      read(stream, buffer, offset, length) {
        if (length === 0) return 0;
        if (handed.bytes >= bytes.length) {
          handed.ended = true;
          return 0;
        }
        buffer[offset] = bytes[handed.bytes++];
        return 1;
      },
    });
    return { device, handed };
  }

  function linesBefore(bytes, end) {
    let lines = 0;
    for (let i = 0; i < end; ++i) if (bytes[i] === 10) ++lines;
    return lines;
  }

  // Resolves { loads } or { loads: false, message, line }: the game's
  // message and the line where its reading stopped (the one after the last
  // when the file ended too soon).
  async function check(base, bytes) {
    const check = await startChecker();
    const FS = check.FS;
    if (!FS.analyzePath(FOLDER).exists) FS.mkdir(FOLDER);
    FS.chdir(FOLDER);
    const path = FOLDER + '/' + base + '.dat';
    const source = byteByByte(check, bytes);
    const handed = source.handed;
    FS.mkdev(path, source.device);
    try {
      const loads = check.ccall('guyworldCheckWorld', 'number', ['string'], [base]) === 1;
      if (loads) return { loads };
      const message = check.UTF8ToString(check._guyworldCheckMessage());
      const lines = linesBefore(bytes, bytes.length) + (bytes.length && bytes[bytes.length - 1] !== 10 ? 1 : 0);
      const line = handed.ended ? lines + 1 : 1 + linesBefore(bytes, handed.bytes - 1);
      return { loads, message, line };
    } finally {
      FS.unlink(path);
    }
  }

  return { check };
})();
