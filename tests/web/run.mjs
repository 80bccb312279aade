// The browser build's tests: the designer's page and the example page in headless chromium,
// driven by puppeteer-core. Steps files (the designer session vocabulary of
// tests/support/designer_steps.h) are played as DOM input on the canvas; the frame the page
// shows is compared pixel for pixel with the frame the native headless host drew for the same
// steps (REFERENCES/NAME.rgb, written by web_test.bash).
//   node run.mjs MODULES BUILD_WEB SOURCE REFERENCES WORK CASE...
// Exit status 0 all passed, 1 a case failed, 77 chromium cannot start here (skipped).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';

const [modules, buildWeb, source, references, work, ...cases] = process.argv.slice(2);
const puppeteer = createRequire(path.join(modules, 'package.json'))('puppeteer-core');
const kSkipped = 77;
const kStepMs = 50;  // between steps; the native player leaves 100 ms of virtual time

// --- A static server for build-web -------------------------------------------------------
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.css': 'text/css' };
function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let file = path.join(root, path.normalize(name));
    if (!file.startsWith(root)) file = root;  // nothing outside the build folder
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] ||
                                                'application/octet-stream' });
      response.end(bytes);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- Input: the steps vocabulary as puppeteer input on the canvas ------------------------
const kKeys = { space: 'Space', Escape: 'Escape', Return: 'Enter', Tab: 'Tab', Down: 'ArrowDown',
                Up: 'ArrowUp', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End',
                Delete: 'Delete', BackSpace: 'Backspace' };
// The US layout's keys for printable ASCII, as the headless host types: [code, shift].
const kRows = [['1234567890-=', '!@#$%^&*()_+', ['Digit1', 'Digit2', 'Digit3', 'Digit4',
  'Digit5', 'Digit6', 'Digit7', 'Digit8', 'Digit9', 'Digit0', 'Minus', 'Equal']],
  ['qwertyuiop[]', 'QWERTYUIOP{}', [...'QWERTYUIOP'].map((c) => 'Key' + c)
    .concat(['BracketLeft', 'BracketRight'])],
  ["asdfghjkl;'`", 'ASDFGHJKL:"~', [...'ASDFGHJKL'].map((c) => 'Key' + c)
    .concat(['Semicolon', 'Quote', 'Backquote'])],
  ['zxcvbnm,./', 'ZXCVBNM<>?', [...'ZXCVBNM'].map((c) => 'Key' + c)
    .concat(['Comma', 'Period', 'Slash'])],
  [' \\', ' |', ['Space', 'Backslash']]];
function usKey(c) {
  for (const [plain, shifted, codes] of kRows) {
    if (plain.includes(c)) return [codes[plain.indexOf(c)], false];
    if (shifted.includes(c)) return [codes[shifted.indexOf(c)], true];
  }
  throw new Error('no key types ' + JSON.stringify(c));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A German keyboard's keys for the characters the layout case types: [code, shift].
const kGermanKeys = { z: ['KeyY', false], y: ['KeyZ', false], '/': ['Digit7', true] };

class Player {
  // layout: the keys of another keyboard layout by character, sent through the DevTools
  // protocol with the key's code and its character there (puppeteer's own keys are US ones).
  constructor(page, layout = null) {
    this.page = page;
    this.layout = layout;
  }
  async layoutKey(c) {
    const [code, shift] = this.layout[c];
    const cdp = this.cdp || (this.cdp = await this.page.target().createCDPSession());
    const modifiers = shift ? 8 : 0;
    const send = (type, key, code, text) => cdp.send('Input.dispatchKeyEvent',
      { type, key, code, text, unmodifiedText: text, modifiers });
    if (shift) await send('rawKeyDown', 'Shift', 'ShiftLeft');
    await send('keyDown', c, code, c);
    await send('keyUp', c, code);
    if (shift) await send('keyUp', 'Shift', 'ShiftLeft');
  }
  async origin() {
    const box = await this.page.$eval('#screen', (c) => {
      const r = c.getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height };
    });
    this.box = box;
  }
  // The middle of frame pixel (x, y) on the page.
  at(x, y) {
    return [this.box.x + (x + 0.5) * this.box.w / 640, this.box.y + (y + 0.5) * this.box.h / 480];
  }
  async type(text) {
    for (const c of text) {
      if (this.layout && this.layout[c]) {
        await this.layoutKey(c);
        continue;
      }
      const [code, shift] = usKey(c);
      if (shift) await this.page.keyboard.down('ShiftLeft');
      await this.page.keyboard.press(code);
      if (shift) await this.page.keyboard.up('ShiftLeft');
    }
  }
  async step(line) {
    const words = line.trim().split(/\s+/);
    const [word, ...rest] = words;
    const n = rest.map(Number);
    const mouse = this.page.mouse;
    if (!word || word.startsWith('#') || word === 'file' || word === 'shows') return;
    if (word === 'key') {
      if (!kKeys[rest[0]]) throw new Error('no key ' + rest[0]);
      await this.page.keyboard.press(kKeys[rest[0]]);
    } else if (word === 'alt') {
      await this.page.keyboard.down('AltLeft');
      await this.type(rest[0]);
      await this.page.keyboard.up('AltLeft');
    } else if (word === 'type') {
      await this.type(line.trim().slice(5));
    } else if (word === 'move') {
      await mouse.move(...this.at(n[0], n[1]));
    } else if (word === 'click' || word === 'rclick') {
      const button = word === 'click' ? 'left' : 'right';
      await mouse.move(...this.at(n[0], n[1]));
      await mouse.down({ button });
      await mouse.up({ button });
    } else if (word === 'drag') {
      await mouse.move(...this.at(n[0], n[1]));
      await mouse.down();
      for (let i = 1; i <= 4; ++i) {
        await sleep(20);
        await mouse.move(...this.at(n[0] + Math.trunc((n[2] - n[0]) * i / 4),
                                    n[1] + Math.trunc((n[3] - n[1]) * i / 4)));
      }
      await sleep(20);
      await mouse.up();
    } else {
      throw new Error('no step: ' + line);
    }
  }
  async play(file) {
    await this.origin();
    for (const line of fs.readFileSync(file, 'latin1').split('\n')) {
      await this.step(line);
      await sleep(kStepMs);
    }
    await sleep(300);  // the last frame presented
  }
}

// --- The page ----------------------------------------------------------------------------
const opened = [];  // the pages of the case running, for a screenshot when it fails
async function open(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 660, height: 560 });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  opened.push(page);
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.page && Module.page.presents > 0,
                             { timeout: 20000 });
  return page;
}

// The frame the page shows now, as RGB bytes.
async function shownFrame(page) {
  const shown = await page.evaluate(() => {
    const f = Module.page.frame();
    let text = '';
    for (let i = 0; i < f.data.length; i += 4) {
      text += String.fromCharCode(f.data[i], f.data[i + 1], f.data[i + 2]);
    }
    return { width: f.width, height: f.height, rgb: btoa(text) };
  });
  return { width: shown.width, height: shown.height, rgb: Buffer.from(shown.rgb, 'base64') };
}

// Compares the page's frame with REFERENCES/name.rgb (width x height); a failure writes the
// page's frame beside it for a look.
async function expectFrame(page, name, width, height) {
  const shown = await shownFrame(page);
  const expected = fs.readFileSync(path.join(references, name + '.rgb'));
  if (shown.width !== width || shown.height !== height) {
    throw new Error(`${name}: the page shows ${shown.width} x ${shown.height}, not ${width} x ${height}`);
  }
  let differ = 0, first = -1;
  for (let i = 0; i < expected.length; ++i) {
    if (expected[i] !== shown.rgb[i]) {
      if (first < 0) first = i;
      ++differ;
    }
  }
  if (differ !== 0) {
    const actual = path.join(work, name + '.actual.rgb');
    fs.writeFileSync(actual, shown.rgb);
    const pixel = Math.floor(first / 3);
    throw new Error(`${name}: ${differ} bytes differ from the headless host's frame, the first ` +
                    `at (${pixel % width}, ${Math.floor(pixel / width)}); the page's is ${actual}`);
  }
}

async function upload(page, file) {
  const input = await page.$('#files');
  await input.uploadFile(file);
  const name = path.basename(file);
  await page.waitForFunction((n) => {
    try { return Module.FS.stat('/lists/' + n).size >= 0; } catch (e) { return false; }
  }, { timeout: 5000 }, name);
}

// The file dropped on the page, as a user drags it there from a file manager.
async function drop(page, file) {
  const name = path.basename(file);
  await page.evaluate((name, bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], name));
    document.getElementById('screen').dispatchEvent(
      new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, name, Array.from(fs.readFileSync(file)));
  await page.waitForFunction((n) => {
    try { return Module.FS.stat('/lists/' + n).size >= 0; } catch (e) { return false; }
  }, { timeout: 5000 }, name);
}

async function chirps(page) {
  return page.evaluate(() => Module.page.chirps || 0);
}

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

// --- The cases ---------------------------------------------------------------------------
const kCases = {
  // The first frame is the splash screen, as the headless host draws it.
  async splash(browser, base) {
    const page = await open(browser, base + '/');
    await sleep(300);
    await expectFrame(page, 'splash', 320, 200);
  },

  // A key passes the splash; Load reads a list picked on the page; the work area is the
  // headless host's, pixel for pixel, pointer included.
  async work_area(browser, base) {
    const page = await open(browser, base + '/');
    await upload(page, path.join(source, 'examples/signin/signin.obl'));
    await new Player(page).play(path.join(source, 'tests/web/work_area.steps'));
    await expectFrame(page, 'work_area', 640, 480);
    expect((await chirps(page)) === 0, 'the designer sounded an error');
  },

  // Text typed on a German keyboard (z and y swapped, / on Shift+7) reaches the Load dialog as
  // the same characters the US keys give on the desktop.
  async layout(browser, base) {
    const page = await open(browser, base + '/');
    await new Player(page, kGermanKeys).play(path.join(source, 'tests/web/layout.steps'));
    await expectFrame(page, 'layout', 640, 480);
  },

  // An object created from the menu and dragged with the mouse lands where the headless
  // host's did.
  async drag(browser, base) {
    const page = await open(browser, base + '/');
    await new Player(page).play(path.join(source, 'tests/web/drag.steps'));
    await expectFrame(page, 'drag', 640, 480);
  },

  // A file dropped on the page that is too short to be a list is refused as on the desktop:
  // the error sound, the menu still up over the empty list.
  async refusal(browser, base) {
    const page = await open(browser, base + '/');
    const short = path.join(work, 'short.obl');
    fs.writeFileSync(short, Buffer.alloc(10));
    await drop(page, short);
    await new Player(page).play(path.join(source, 'tests/web/refusal.steps'));
    expect((await chirps(page)) === 1, `${await chirps(page)} error sounds, not 1`);
    await expectFrame(page, 'refusal', 640, 480);
  },

  // The example's screen made with the designer's dialogs in the page: Save downloads the
  // bytes the desktop designer saved for the same steps, and a reload still has the file.
  async save(browser, base) {
    const page = await open(browser, base + '/');
    const downloads = fs.mkdtempSync(path.join(work, 'downloads-'));
    const cdp = await page.target().createCDPSession();
    await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await new Player(page).play(path.join(source, 'examples/signin/signin.steps'));
    const saved = path.join(downloads, 'signin.obl');
    for (let i = 0; i < 100 && !fs.existsSync(saved); ++i) await sleep(100);
    expect(fs.existsSync(saved), 'Save downloaded no signin.obl');
    const desktop = fs.readFileSync(path.join(source, 'examples/signin/signin.obl'));
    expect(Buffer.compare(fs.readFileSync(saved), desktop) === 0,
           'the downloaded signin.obl differs from the desktop designer\'s');
    await page.waitForFunction(() => Module.page.syncs > 0, { timeout: 5000 });
    await sleep(500);
    await page.reload();
    await page.waitForFunction(() => Module.page && Module.page.presents > 0, { timeout: 20000 });
    const kept = await page.evaluate(() => Array.from(Module.FS.readFile('/lists/signin.obl')));
    expect(Buffer.compare(Buffer.from(kept), desktop) === 0,
           'after a reload the working folder does not hold the saved signin.obl');
  },

  // The example page: a name typed and Enter call the page's sign_in routine, which reads the
  // edit box's text and clears it; Quit's routine cancels the run with its result.
  async example(browser, base) {
    const page = await open(browser, base + '/example/');
    await page.focus('#screen');
    await new Player(page).type('ada');
    await page.keyboard.press('Enter');
    await page.waitForFunction(
      () => document.getElementById('signed-in').textContent === 'Signed in: ada',
      { timeout: 5000 });
    // Quit's shortcut ends the run through the page's quit routine.
    await new Player(page).step('alt q');
    await page.waitForFunction(
      () => /ended \(cancelled\): 1/.test(document.getElementById('status').textContent),
      { timeout: 5000 });
    expect(page.errors.length === 0, 'page errors: ' + page.errors.join('; '));
  },
};

// --- Run ---------------------------------------------------------------------------------
const root = path.resolve(buildWeb);
const server = await serve(root);
const base = `http://127.0.0.1:${server.address().port}`;
const profile = fs.mkdtempSync(path.join(work, 'profile-'));
const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
let browser;
try {
  browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: false,
                                     args, timeout: 30000 });
} catch (e) {
  console.log(`skipped: chromium cannot start here: ${e.message.split('\n')[0]}`);
  server.close();
  process.exit(kSkipped);
}
let failed = 0;
for (const name of cases) {
  opened.length = 0;
  try {
    if (!kCases[name]) throw new Error('no such case');
    await kCases[name](browser, base);
    console.log(`ok ${name}`);
  } catch (e) {
    ++failed;
    console.log(`FAILED ${name}: ${e.message}`);
    for (const [i, page] of opened.entries()) {
      const shot = path.join(work, `${name}.${i}.failed.png`);
      await page.screenshot({ path: shot }).then(() => console.log(`  the page: ${shot}`),
                                                 () => {});
    }
  }
}
await browser.close();
server.close();
process.exit(failed ? 1 : 0);
