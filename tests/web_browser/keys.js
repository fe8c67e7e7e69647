// Key names of the headless reference tool (one character, Enter, Escape,
// Up, F5, Ctrl+C, Ctrl+End, ...) as the key events a keyboard gives a page,
// and as the key names xdotool types in a window.
'use strict';

// name: DOM code, DOM key, virtual key code, xdotool's key.
const NAMED = {
  Enter: ['Enter', 'Enter', 13, 'Return'],
  Escape: ['Escape', 'Escape', 27, 'Escape'],
  Backspace: ['Backspace', 'Backspace', 8, 'BackSpace'],
  Tab: ['Tab', 'Tab', 9, 'Tab'],
  Up: ['ArrowUp', 'ArrowUp', 38, 'Up'],
  Down: ['ArrowDown', 'ArrowDown', 40, 'Down'],
  Left: ['ArrowLeft', 'ArrowLeft', 37, 'Left'],
  Right: ['ArrowRight', 'ArrowRight', 39, 'Right'],
  Home: ['Home', 'Home', 36, 'Home'],
  End: ['End', 'End', 35, 'End'],
  PageUp: ['PageUp', 'PageUp', 33, 'Prior'],
  PageDown: ['PageDown', 'PageDown', 34, 'Next'],
  Insert: ['Insert', 'Insert', 45, 'Insert'],
  Delete: ['Delete', 'Delete', 46, 'Delete'],
  Pause: ['Pause', 'Pause', 19, 'Pause'],
};
for (let n = 1; n <= 12; ++n) NAMED[`F${n}`] = [`F${n}`, `F${n}`, 111 + n, `F${n}`];

const PUNCTUATION = {
  ' ': ['Space', 32, 'space'], '-': ['Minus', 189, 'minus'], '.': ['Period', 190, 'period'],
  '/': ['Slash', 191, 'slash'],
};

function plainKey(name) {
  if (NAMED[name]) {
    const [code, key, keyCode, xdo] = NAMED[name];
    return { code, key, keyCode, xdo, text: name === 'Enter' ? '\r' : undefined };
  }
  if (name.length !== 1) throw new Error(`no key named ${name}`);
  if (/[a-z]/i.test(name)) {
    const lower = name.toLowerCase();
    const shift = name !== lower;
    return { code: `Key${lower.toUpperCase()}`, key: name, text: name, keyCode: lower.toUpperCase().charCodeAt(0),
             shift, xdo: shift ? `shift+${lower}` : lower };
  }
  if (/[0-9]/.test(name)) return { code: `Digit${name}`, key: name, text: name, keyCode: name.charCodeAt(0), xdo: name };
  if (PUNCTUATION[name]) {
    const [code, keyCode, xdo] = PUNCTUATION[name];
    return { code, key: name, text: name, keyCode, xdo };
  }
  throw new Error(`no key for ${JSON.stringify(name)}`);
}

// A key press as the page gets it: `ctrl` held; `holdCtrl` when the Ctrl
// key itself is pressed before and let go after, as a player does.
function domKey(name) {
  // Ctrl+Pause, the break request.
  if (name === 'Break') return { code: 'Pause', key: 'Cancel', keyCode: 3, ctrl: true, xdo: 'ctrl+Pause' };
  if (!name.startsWith('Ctrl+')) return plainKey(name);
  const key = plainKey(name.slice('Ctrl+'.length).replace(/^([A-Z])$/, (letter) => letter.toLowerCase()));
  // With Ctrl held a letter types no text.
  return { ...key, text: undefined, shift: false, ctrl: true, holdCtrl: true, xdo: `ctrl+${key.xdo}` };
}

// The same press as xdotool names it.
function xdoKey(name) {
  return domKey(name).xdo;
}

module.exports = { domKey, xdoKey };
