// Key names of the headless reference tool (one character, Enter, Escape,
// Up, ...) as the key events a keyboard gives a page.
'use strict';

const NAMED = {
  Enter: { code: 'Enter', key: 'Enter', text: '\r', keyCode: 13 },
  Escape: { code: 'Escape', key: 'Escape', keyCode: 27 },
  Backspace: { code: 'Backspace', key: 'Backspace', keyCode: 8 },
  Tab: { code: 'Tab', key: 'Tab', keyCode: 9 },
  Up: { code: 'ArrowUp', key: 'ArrowUp', keyCode: 38 },
  Down: { code: 'ArrowDown', key: 'ArrowDown', keyCode: 40 },
  Left: { code: 'ArrowLeft', key: 'ArrowLeft', keyCode: 37 },
  Right: { code: 'ArrowRight', key: 'ArrowRight', keyCode: 39 },
  F1: { code: 'F1', key: 'F1', keyCode: 112 },
  // Ctrl+Pause, the break request.
  Break: { code: 'Pause', key: 'Cancel', keyCode: 3, ctrl: true },
  Pause: { code: 'Pause', key: 'Pause', keyCode: 19 },
};

const PUNCTUATION = {
  ' ': ['Space', 32], '-': ['Minus', 189], '.': ['Period', 190], '/': ['Slash', 191],
};

function domKey(name) {
  if (NAMED[name]) return NAMED[name];
  if (name.length !== 1) throw new Error(`no key named ${name}`);
  if (/[a-z]/i.test(name)) {
    const upper = name.toUpperCase();
    return { code: `Key${upper}`, key: name, text: name, keyCode: upper.charCodeAt(0),
             shift: name !== name.toLowerCase() };
  }
  if (/[0-9]/.test(name)) return { code: `Digit${name}`, key: name, text: name, keyCode: name.charCodeAt(0) };
  if (PUNCTUATION[name]) {
    const [code, keyCode] = PUNCTUATION[name];
    return { code, key: name, text: name, keyCode };
  }
  throw new Error(`no key for ${JSON.stringify(name)}`);
}

module.exports = { domKey };
