// The page's side of the web host, shared by the designer's page and the library's example
// pages: the canvas, the event queue the host's pump takes from (keys by their physical
// position, the pointer in the logical 640 x 480 area), the chirp, the console text, and the
// files: the working and state folders mounted from IndexedDB, files the user picks or drops
// copied into the working folder, saved files downloaded.
//
// A page sets window.zemokarPage = {canvas, console, status: element ids; files: the id of a
// file input, or none; ready: the status text once the program runs; workFolder, stateFolder;
// arguments} before loading this script, and the program's script after it.
(function () {
  'use strict';

  var options = window.zemokarPage || {};
  var canvas = document.getElementById(options.canvas || 'screen');
  var consoleText = document.getElementById(options.console || 'console');
  var statusLine = document.getElementById(options.status || 'status');
  var workFolder = options.workFolder || '/lists';
  var stateFolder = options.stateFolder || '/state';

  // DOM key codes to the USB usages of the keys (SDL's scan codes), in the order of the
  // standard keyboard, then the keypad and the international keys.
  // prettier-ignore
  var kUsages = {
    Escape: 41, Digit1: 30, Digit2: 31, Digit3: 32, Digit4: 33, Digit5: 34, Digit6: 35,
    Digit7: 36, Digit8: 37, Digit9: 38, Digit0: 39, Minus: 45, Equal: 46, Backspace: 42,
    Tab: 43, KeyQ: 20, KeyW: 26, KeyE: 8, KeyR: 21, KeyT: 23, KeyY: 28, KeyU: 24, KeyI: 12,
    KeyO: 18, KeyP: 19, BracketLeft: 47, BracketRight: 48, Enter: 40,
    CapsLock: 57, KeyA: 4, KeyS: 22, KeyD: 7, KeyF: 9, KeyG: 10, KeyH: 11, KeyJ: 13, KeyK: 14,
    KeyL: 15, Semicolon: 51, Quote: 52, Backquote: 53, Backslash: 49,
    ShiftLeft: 225, IntlBackslash: 100, KeyZ: 29, KeyX: 27, KeyC: 6, KeyV: 25, KeyB: 5,
    KeyN: 17, KeyM: 16, Comma: 54, Period: 55, Slash: 56, ShiftRight: 229,
    ControlLeft: 224, MetaLeft: 227, AltLeft: 226, Space: 44, AltRight: 230, MetaRight: 231,
    ContextMenu: 101, ControlRight: 228,
    F1: 58, F2: 59, F3: 60, F4: 61, F5: 62, F6: 63, F7: 64, F8: 65, F9: 66, F10: 67, F11: 68,
    F12: 69, F13: 104, F14: 105, F15: 106, F16: 107, F17: 108, F18: 109, F19: 110, F20: 111,
    F21: 112, F22: 113, F23: 114, F24: 115,
    PrintScreen: 70, ScrollLock: 71, Insert: 73, Home: 74, PageUp: 75, Delete: 76, End: 77,
    PageDown: 78, ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82,
    NumLock: 83, NumpadDivide: 84, NumpadMultiply: 85, NumpadSubtract: 86, NumpadAdd: 87,
    NumpadEnter: 88, Numpad1: 89, Numpad2: 90, Numpad3: 91, Numpad4: 92, Numpad5: 93,
    Numpad6: 94, Numpad7: 95, Numpad8: 96, Numpad9: 97, Numpad0: 98, NumpadDecimal: 99,
    NumpadEqual: 103, NumpadComma: 133,
    IntlRo: 135, KanaMode: 136, IntlYen: 137, Convert: 138, NonConvert: 139, Lang3: 146,
    Lang4: 147, Lang5: 148,
    AudioVolumeMute: 127, AudioVolumeUp: 128, AudioVolumeDown: 129,
  };
  // Keys the browser keeps: reload, full screen and its tools.
  var kBrowserKeys = { F5: true, F11: true, F12: true };

  var page = {
    queue: [],
    wake: null,
    presents: 0,      // frames presented, for the page's tests and figures
    firstFrameMs: 0,  // performance.now() at the first frame
    syncs: 0,         // writes to IndexedDB finished
    waits: 0,         // the program's waits for events (each one sleep and one wake-up)
    downloads: [],    // names offered as downloads
    endStatus: null,  // the status the program ended with
  };

  function push(event) {
    page.queue.push(event);
    if (page.wake) page.wake();
  }

  // --- The screen -------------------------------------------------------------------------
  var frameCanvas = document.createElement('canvas');
  var frameContext = frameCanvas.getContext('2d');
  var context = canvas.getContext('2d', { alpha: false });

  // Draws the rectangle (x, y, w, h) of the frame (RGBA bytes, width x height) into the
  // canvas, scaled to it; first: the first rectangle of a present.
  page.show = function (rgba, width, height, x, y, w, h, first) {
    if (frameCanvas.width !== width || frameCanvas.height !== height) {
      frameCanvas.width = width;
      frameCanvas.height = height;
    }
    var image = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length),
                              width, height);
    frameContext.putImageData(image, 0, 0, x, y, w, h);
    var sx = canvas.width / width, sy = canvas.height / height;
    context.imageSmoothingEnabled = false;
    context.drawImage(frameCanvas, x, y, w, h, x * sx, y * sy, w * sx, h * sy);
    if (!first) return;
    if (page.presents++ === 0) page.firstFrameMs = performance.now();
  };

  // The frame last shown, as the canvas's RGBA image data (for the page's tests).
  page.frame = function () {
    return frameContext.getImageData(0, 0, frameCanvas.width, frameCanvas.height);
  };

  page.layout = function (backingW, backingH, shownW, shownH, filtered) {
    if (canvas.width !== backingW || canvas.height !== backingH) {
      canvas.width = backingW;
      canvas.height = backingH;
      if (frameCanvas.width > 0) {
        context.imageSmoothingEnabled = false;
        context.drawImage(frameCanvas, 0, 0, canvas.width, canvas.height);
      }
    }
    canvas.style.width = shownW + 'px';
    canvas.style.height = shownH + 'px';
    // Integer scale: blocks, no smoothing; sharp bilinear: the larger canvas reduced smoothly.
    canvas.style.imageRendering = filtered ? 'auto' : 'pixelated';
  };

  page.mode = function (text) {
    canvas.hidden = text;
    if (!text) canvas.focus();
  };

  // --- Sound --------------------------------------------------------------------------------
  var audio = null;
  page.chirp = function () {
    try {
      if (!audio) audio = new (window.AudioContext || window.webkitAudioContext)();
      if (audio.state === 'suspended') audio.resume();
      var start = audio.currentTime;
      var length = 0.15;  // seconds: a square wave falling from 1800 Hz to 300 Hz
      var wave = audio.createOscillator();
      wave.type = 'square';
      wave.frequency.setValueAtTime(1800, start);
      wave.frequency.exponentialRampToValueAtTime(300, start + length);
      var level = audio.createGain();
      level.gain.setValueAtTime(0, start);
      level.gain.linearRampToValueAtTime(0.18, start + 0.004);
      level.gain.setValueAtTime(0.18, start + length - 0.004);
      level.gain.linearRampToValueAtTime(0, start + length);
      wave.connect(level).connect(audio.destination);
      wave.start(start);
      wave.stop(start + length);
      page.chirps = (page.chirps || 0) + 1;
    } catch (e) {
      // No sound on this page: the program goes on silently.
    }
  };

  // --- Console and the end ------------------------------------------------------------------
  page.console = function (text, highlighted) {
    if (!consoleText) return;
    var part = document.createElement('span');
    if (highlighted) part.className = 'highlighted';
    part.textContent = text;
    consoleText.appendChild(part);
  };

  page.ended = function (status) {
    page.endStatus = status;
    canvas.hidden = true;
    say('The program ended' + (status ? ' with status ' + status : '') +
        '. Reload the page to start it again.');
  };

  function say(text) {
    if (statusLine) statusLine.textContent = text;
  }

  // --- Keys ---------------------------------------------------------------------------------
  var layoutMap = null;
  if (navigator.keyboard && navigator.keyboard.getLayoutMap) {
    navigator.keyboard.getLayoutMap().then(function (map) { layoutMap = map; }, function () {});
  }
  var unshifted = {};  // by key code: the character the key gave without Shift

  // The key's character without Shift on the user's layout, 0 when not known: a letter's from
  // the event itself, another key's from the event while no Shift is held (and remembered),
  // else as remembered or as the browser's layout map has it.
  function unshiftedCharacter(event) {
    var key = event.key;
    if (key.length === 1 && /[A-Za-z]/.test(key)) return key.toLowerCase().charCodeAt(0);
    if (!event.shiftKey && key.length === 1) {
      unshifted[event.code] = key;
      return key.charCodeAt(0);
    }
    var known = unshifted[event.code] || (layoutMap && layoutMap.get(event.code));
    return known ? known.charCodeAt(0) : 0;
  }

  function keyEvent(event, pressed) {
    if (kBrowserKeys[event.code]) return;
    var usage = kUsages[event.code];
    event.preventDefault();
    if (!usage) return;
    var typed = 0;
    if (pressed && event.key.length === 1 && event.key.charCodeAt(0) <= 0xFF) {
      typed = event.key.charCodeAt(0);
    }
    push([1, usage, pressed ? 1 : 0, unshiftedCharacter(event), event.shiftKey ? 1 : 0, typed]);
  }

  canvas.tabIndex = 0;
  canvas.addEventListener('keydown', function (e) { keyEvent(e, true); });
  canvas.addEventListener('keyup', function (e) { keyEvent(e, false); });
  canvas.addEventListener('blur', function () { push([3]); });

  // --- The pointer --------------------------------------------------------------------------
  function pointerEvent(event) {
    var box = canvas.getBoundingClientRect();
    var x = Math.floor((event.clientX - box.left) * 640 / box.width);
    var y = Math.floor((event.clientY - box.top) * 480 / box.height);
    push([2, Math.max(0, Math.min(639, x)), Math.max(0, Math.min(479, y)), event.buttons & 7]);
  }
  canvas.addEventListener('pointermove', pointerEvent);
  canvas.addEventListener('pointerdown', function (e) {
    canvas.focus();
    canvas.setPointerCapture(e.pointerId);
    e.preventDefault();
    pointerEvent(e);
  });
  canvas.addEventListener('pointerup', pointerEvent);
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // --- The room on the page ---------------------------------------------------------------
  function room() {
    var top = canvas.getBoundingClientRect().top + window.scrollY;
    push([4, window.innerWidth, Math.max(window.innerHeight - top, 480)]);
  }
  window.addEventListener('resize', room);

  // --- Files ------------------------------------------------------------------------------
  var syncing = false, syncAgain = false;
  function sync() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, function () {
      syncing = false;
      ++page.syncs;
      if (syncAgain) {
        syncAgain = false;
        sync();
      }
    });
  }

  function baseName(path) {
    return path.replace(/^.*\//, '');
  }

  page.fileChanged = function (path, download) {
    sync();
    if (!download || !path) return;
    var bytes = Module.FS.readFile(path);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = baseName(path);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    page.downloads.push(baseName(path));
    say('Saved ' + path + ' (kept in this browser, and downloaded).');
  };

  // A file the user picked or dropped goes into the working folder under its own name (a
  // bare name: the browser gives no folders); the designer's Load then reads it by that name.
  page.takeFile = function (file) {
    var name = baseName(file.name.replace(/\\/g, '/'));
    if (!name || name === '.' || name === '..') return Promise.resolve(false);
    return file.arrayBuffer().then(function (buffer) {
      Module.FS.writeFile(workFolder + '/' + name, new Uint8Array(buffer));
      sync();
      say('Copied ' + name + ' into ' + workFolder + ': open it with Load.');
      return true;
    });
  };

  var picker = options.files ? document.getElementById(options.files) : null;
  if (picker) {
    picker.addEventListener('change', function () {
      Array.prototype.forEach.call(picker.files, page.takeFile);
      picker.value = '';
      canvas.focus();
    });
    document.addEventListener('dragover', function (e) { e.preventDefault(); });
    document.addEventListener('drop', function (e) {
      e.preventDefault();
      Array.prototype.forEach.call(e.dataTransfer.files, page.takeFile);
      canvas.focus();
    });
  }

  // --- Start ------------------------------------------------------------------------------
  window.Module = Object.assign(window.Module || {}, {
    page: page,
    arguments: options.arguments || [],
    preRun: [function () {
      // The kept folders come from IndexedDB before main runs; the program works in the
      // working folder and keeps its state under XDG_STATE_HOME.
      [workFolder, stateFolder].forEach(function (folder) {
        Module.FS.mkdirTree(folder);
        Module.FS.mount(Module.IDBFS, {}, folder);
      });
      Module.ENV.XDG_STATE_HOME = stateFolder;
      Module.FS.chdir(workFolder);
      Module.addRunDependency('zemokar-kept-folders');
      Module.FS.syncfs(true, function () {
        Module.removeRunDependency('zemokar-kept-folders');
      });
    }],
    onRuntimeInitialized: function () {
      say(options.ready || '');
      room();
      canvas.focus();
    },
    print: function (text) { page.console(text + '\n', false); },
    printErr: function (text) { console.warn(text); },
  });
})();
