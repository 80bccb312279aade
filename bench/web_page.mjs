// Figures of the browser build in headless chromium: the designer page's first frame after the
// load, the .wasm sizes, and the CPU of chromium's processes (all of them: browser, renderer,
// GPU and utility) over 10 s with the page idle on the work area, then over 10 s of 1,000
// pointer movements a second across it (pointer events dispatched on the canvas by the page,
// ten every 10 ms, so no driver's round trips are counted).
//   node web_page.mjs MODULES BUILD_WEB WORK
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';

const [modules, buildWeb, work] = process.argv.slice(2);
const puppeteer = createRequire(path.join(modules, 'package.json'))('puppeteer-core');
const root = path.resolve(buildWeb);
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.css': 'text/css' };
const server = http.createServer((request, response) => {
  let file = path.join(root, path.normalize(new URL(request.url, 'http://x').pathname));
  if (!file.startsWith(root)) file = root;
  if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
  fs.readFile(file, (error, bytes) => {
    response.writeHead(error ? 404 : 200,
                       { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    response.end(error ? undefined : bytes);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// utime + stime in clock ticks of the process and all its descendants.
function treeTicks(pid) {
  const children = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch (e) { /* gone meanwhile */ }
  }
  let total = 0;
  const todo = [pid];
  while (todo.length) {
    const p = todo.pop();
    total += ticks.get(p) || 0;
    todo.push(...(children.get(p) || []));
  }
  return total;
}

const profile = fs.mkdtempSync(path.join(work, 'profile-'));
const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
if (process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: false,
                                         args });
const pid = browser.process().pid;
const page = await browser.newPage();
const [viewW, viewH] = (process.env.ZEMOKAR_WEB_VIEWPORT || '1300x1040').split('x').map(Number);
await page.setViewport({ width: viewW, height: viewH });  // 1300 x 1040: room for 2x, as the desktop's figure

const url = `http://127.0.0.1:${server.address().port}/`;
await page.goto(url);
await page.waitForFunction(() => window.Module && Module.page && Module.page.presents > 0);
const first = await page.evaluate(() => Module.page.firstFrameMs);
console.log(`first frame (the splash) ${first.toFixed(0)} ms after the navigation started`);
for (const wasm of ['zemokar.wasm', 'example/example.wasm'].filter((w) => fs.existsSync(path.join(root, w)))) {
  const bytes = fs.statSync(path.join(root, wasm)).size;
  console.log(`${wasm}: ${bytes} bytes (${(bytes / 1024).toFixed(0)} KiB)`);
}

await page.focus('#screen');
await page.keyboard.press('Space');
await sleep(1000);
const hz = 100;  // clock ticks a second (sysconf(_SC_CLK_TCK) on Linux)
let before = treeTicks(pid);
const presentsBefore = await page.evaluate(() => Module.page.presents);
await sleep(10000);
let ticks = treeTicks(pid) - before;
const idlePresents = (await page.evaluate(() => Module.page.presents)) - presentsBefore;
console.log(`idle on the work area, 10 s: ${ticks} ticks, ${(ticks / hz / 10 * 100).toFixed(1)}% ` +
            `of one core over all chromium's processes; ${idlePresents} frames drawn`);

before = treeTicks(pid);
const counts = () => page.evaluate(() => [Module.page.waits, Module.page.presents]);
const [waitsBefore, framesBefore] = await counts();
const moved = await page.evaluate((target_id) => new Promise((resolve) => {
  const canvas = document.getElementById('screen');
  // ZEMOKAR_WEB_TARGET=body: the same events where the page does not listen (the dispatch's
  // own cost).
  const target = document.getElementById(target_id) || canvas;
  const box = canvas.getBoundingClientRect();
  let sent = 0;
  const timer = setInterval(() => {
    for (let i = 0; i < 10; ++i, ++sent) {
      const x = box.left + ((sent * 7) % 600 + 20) * box.width / 640;
      const y = box.top + ((sent * 3) % 440 + 20) * box.height / 480;
      target.dispatchEvent(new PointerEvent('pointermove', { clientX: x, clientY: y, buttons: 0 }));
    }
    if (sent >= 10000) {
      clearInterval(timer);
      resolve(sent);
    }
  }, 10);
}), process.env.ZEMOKAR_WEB_TARGET || 'screen');
ticks = treeTicks(pid) - before;
const [waitsAfter, framesAfter] = await counts();
const seconds = 10;
console.log(`${moved} pointer movements over about ${seconds} s: ${ticks} ticks, ` +
            `${(ticks / hz / seconds * 100).toFixed(1)}% of one core over all chromium's processes`);
console.log(`  meanwhile ${waitsAfter - waitsBefore} waits for events, ` +
            `${framesAfter - framesBefore} frames presented`);
await browser.close();
server.close();
