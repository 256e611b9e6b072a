// The web build played in headless Chromium over the DevTools protocol: a first visit (its bytes and its time
// to the age gate), the age gate answered, PLAY, the tutorial's pages, ten seconds of a round steered with held
// keys, the sound heard, the frame rate, then a reload that must come back to the main menu with the save kept.
// Usage: node --experimental-websocket tests/web/web_test.mjs SITE_FOLDER [OUTPUT_FOLDER]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launchChromium, sleep, waitFor } from './cdp.mjs';
import { decodePng } from './png.mjs';

const site = process.argv[2];
if (!site || !fs.existsSync(path.join(site, 'fairway.wasm'))) {
  console.error('usage: web_test.mjs SITE_FOLDER [OUTPUT_FOLDER] (the folder scripts/web --no-serve builds)');
  process.exit(2);
}
const out = process.argv[3] || fs.mkdtempSync(path.join(os.tmpdir(), 'fairway-web-test-'));
fs.mkdirSync(out, { recursive: true });
const width = 540;
const height = 960;

const failures = [];
function check(condition, what) {
  console.log(`web-test: ${condition ? 'ok  ' : 'FAIL'} ${what}`);
  if (!condition) failures.push(what);
}

// --- the server and the browser ------------------------------------------------------------------------
const portFile = path.join(out, 'port');
fs.rmSync(portFile, { force: true });
const server = spawn(path.join(path.dirname(new URL(import.meta.url).pathname), '../../scripts/web-serve'),
  [site, '--port', '8790', '--port-file', portFile, '--service'], {
    stdio: ['ignore', 'ignore', 'inherit'],
    env: { ...process.env, FAIRWAY_WEB_SERVE_QUIET: '1' },
  });
let browser = null;
function stop(status) {
  browser?.kill();
  server.kill();
  process.exit(status);
}
process.on('uncaughtException', (error) => {
  console.error(`web-test: FAIL ${error.stack || error}`);
  stop(1);
});

const port = await waitFor('the web server', () => fs.existsSync(portFile) && fs.readFileSync(portFile, 'utf8'));
const base = `http://127.0.0.1:${port}/`;
const launched = await launchChromium(out, width, height);
browser = launched.browser;
const page = launched.session;

const consoleLines = [];
const transferred = new Map(); // request id -> {url, bytes}
page.on((method, params) => {
  if (method === 'Runtime.consoleAPICalled') {
    consoleLines.push(params.args.map((arg) => arg.value ?? arg.description).join(' '));
  } else if (method === 'Runtime.exceptionThrown') {
    consoleLines.push(`exception: ${params.exceptionDetails.exception?.description ?? params.exceptionDetails.text}`);
  } else if (method === 'Network.responseReceived') {
    transferred.set(params.requestId, { url: params.response.url, bytes: 0 });
  } else if (method === 'Network.loadingFinished' && transferred.has(params.requestId)) {
    transferred.get(params.requestId).bytes = params.encodedDataLength;
  }
});
await page.send('Runtime.enable');
await page.send('Page.enable');
await page.send('Network.enable');
await page.send('Network.setCacheDisabled', { cacheDisabled: true });
await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });

// --- helpers -----------------------------------------------------------------------------------------------
const query = (line) =>
  page.evaluate(`typeof Module !== 'undefined' && Module.calledRun && Module.ccall ?
    Module.ccall('fairway_web_query', 'string', ['string'], [${JSON.stringify(line)}]) : ''`);
async function dump(object, component) {
  const text = await query(`dump "${object}"${component ? ` ${component}` : ''}`);
  if (!text || text.startsWith('error')) return null;
  return JSON.parse(text).fields;
}
const activeUI = async () => (await dump('UIController', 'UIController'))?.ActiveUI ?? '';
const waitForUI = (name, ms = 30000) => waitFor(`the ${name} screen`, async () => (await activeUI()) === name, ms, 50);

async function screenshot(name) {
  const shot = await page.send('Page.captureScreenshot', { format: 'png' });
  const file = path.join(out, `${name}.png`);
  fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
  return decodePng(fs.readFileSync(file));
}
// A press and a release with no move before them, as a touch screen's emulated mouse sends them: the page must
// give SDL the press's own place (app/web/index.html).
async function tap(x, y) {
  const common = { x, y, button: 'left', clickCount: 1 };
  await page.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...common, buttons: 1 });
  await sleep(80);
  await page.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...common, buttons: 0 });
  await sleep(400);
}
const keyCodes = { ArrowUp: 38, ArrowDown: 40, ArrowLeft: 37, ArrowRight: 39, Escape: 27 };
async function key(type, name) {
  await page.send('Input.dispatchKeyEvent', {
    type,
    key: name,
    code: name,
    windowsVirtualKeyCode: keyCodes[name],
    nativeVirtualKeyCode: keyCodes[name],
  });
}

// The share of pixels in a band of rows that pass `test`.
function share(picture, test, top = 0, bottom = picture.height) {
  let count = 0;
  for (let y = top; y < bottom; y++) {
    for (let x = 0; x < picture.width; x++) {
      const i = (y * picture.width + x) * 4;
      if (test(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2])) count++;
    }
  }
  return count / (picture.width * (bottom - top));
}
function colours(picture) {
  const seen = new Set();
  for (let i = 0; i < picture.rgba.length; i += 4) {
    seen.add((picture.rgba[i] >> 4) * 256 + (picture.rgba[i + 1] >> 4) * 16 + (picture.rgba[i + 2] >> 4));
  }
  return seen.size;
}
const grass = (r, g, b) => g > r + 20 && g > b + 20;
const white = (r, g, b) => r > 220 && g > 220 && b > 220;

// --- a first visit -----------------------------------------------------------------------------------------
await fetch(`${base}__reset`);
const started = Date.now();
await page.send('Page.navigate', { url: `${base}?seed=7&service` });
await waitForUI('Privacy', 60000);
const gateMs = Date.now() - started;
const sent = await (await fetch(`${base}__sent`)).json();
let networkBytes = 0;
for (const { bytes } of transferred.values()) networkBytes += bytes;
const loadSeconds = await page.evaluate('1'); // the page answers: it is not blocked
check(loadSeconds === 1, 'the page answers while the game runs');
console.log(`web-test: first visit: ${networkBytes} bytes over the network (${sent.bytes} sent by the server: ` +
  `${Object.entries(sent.files).map(([file, bytes]) => `${file} ${bytes}`).join(', ')}); the age gate after ${gateMs} ms`);
check(networkBytes > 0 && networkBytes <= 8 * 1024 * 1024, 'a first visit transfers at most 8 MB');
const gate = await screenshot('age_gate');
check(colours(gate) > 20 && share(gate, white) > 0.1, 'the age gate is drawn (not a blank page)');

// --- the age gate, the menu, the tutorial -------------------------------------------------------------
await tap(270, 452); // 13 OR OLDER
await waitForUI('MainMenu');
const menu = await screenshot('menu');
check(colours(menu) > 20, 'the main menu is drawn');
const audioState = await page.evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
check(audioState === 'running', `the sound starts on the first touch (audio context ${audioState})`);
// What the page sends to its speakers, measured at SDL's audio node.
await page.evaluate(`(() => {
  const node = Module.SDL2.audio.scriptProcessorNode;
  const fill = node.onaudioprocess;
  window.fairwayPeak = 0;
  node.onaudioprocess = (event) => {
    fill(event);
    for (let c = 0; c < event.outputBuffer.numberOfChannels; c++) {
      for (const v of event.outputBuffer.getChannelData(c)) window.fairwayPeak = Math.max(window.fairwayPeak, Math.abs(v));
    }
  };
  return true;
})()`);

// A setting changed in the options, to be found again after the reload.
await tap(270, 720); // OPTIONS
await waitForUI('Options');
await tap(425, 266); // the music switch
const musicOff = await waitFor('the music to be switched off',
  async () => (await dump('SaveGameController'))?.SaveGameData?.BackgroundMusicEnabled === false, 5000, 100)
  .then(() => true, () => false);
check(musicOff, 'the options\' music switch turns the music off');
await screenshot('options');
await tap(455, 117); // close
await waitForUI('MainMenu');

// Coins from two rewarded test ads, and a hat bought and worn in the shop.
const saved = async () => (await dump('SaveGameController'))?.SaveGameData ?? {};
for (let ad = 0; ad < 2; ad++) {
  const coins = (await saved()).Coin;
  await tap(490, 52); // the purse's plus
  await sleep(1500);
  await tap(166, 585); // YES
  await sleep(7000); // the test ad runs to its reward
  await tap(520, 18); // its close box
  await waitFor('the reward', async () => (await saved()).Coin === coins + 20, 10000, 200);
}
await tap(73, 70); // SHOP
await waitForUI('Shop');
await tap(398, 700); // the next hat
await sleep(800);
await tap(270, 430); // buy it
await sleep(800);
await tap(270, 430); // wear it
const bought = await waitFor('the hat bought and worn', async () => {
  const data = await saved();
  return data.OwnShopItemArray?.[1] === true && data.CurrentEquippedShopItem === 1 ? data : null;
}, 5000, 200).catch(() => null);
check(bought !== null, `a hat is bought and worn in the shop (coins left ${bought?.Coin})`);
await screenshot('shop');
await tap(270, 815); // BACK
await waitForUI('MainMenu');

await tap(270, 590); // PLAY
await waitForUI('Tutorial');
await tap(442, 356); // NEXT
await tap(442, 356); // NEXT
await tap(270, 356); // PLAY on the last page
await waitForUI('Game');

// --- ten seconds of a round with held keys -------------------------------------------------------------
const before = await dump('PlayerController', 'Transform');
const framesBefore = await page.evaluate('Module._fairway_web_frames()');
const roundStarted = Date.now();
for (const name of ['ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight']) {
  await key('keyDown', name);
  await sleep(2500);
  await key('keyUp', name);
}
const frames = (await page.evaluate('Module._fairway_web_frames()')) - framesBefore;
const fps = frames / ((Date.now() - roundStarted) / 1000);
const after = await dump('PlayerController', 'Transform');
console.log(`web-test: ${frames} frames in the round, ${fps.toFixed(1)} a second`);
check(fps > 45 && fps < 75, `the frame loop keeps to the display's 60 a second (${fps.toFixed(1)})`);
check(before && after && JSON.stringify(before.position) !== JSON.stringify(after.position),
  `the held keys move the golfer (${JSON.stringify(before?.position)} -> ${JSON.stringify(after?.position)})`);
// The mouse as the finger: a drag from the joystick steers as a touch would.
const beforeDrag = await dump('PlayerController', 'Transform');
await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: 270, y: 757 });
await page.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: 270, y: 757, button: 'left', buttons: 1, clickCount: 1 });
for (let step = 1; step <= 20; step++) {
  await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: 270 - 3 * step, y: 757 - 3 * step, button: 'left', buttons: 1 });
  await sleep(75);
}
await sleep(1000);
await page.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: 210, y: 697, button: 'left', buttons: 0, clickCount: 1 });
const afterDrag = await dump('PlayerController', 'Transform');
check(beforeDrag && afterDrag && JSON.stringify(beforeDrag.position) !== JSON.stringify(afterDrag.position),
  `a mouse drag on the joystick moves the golfer (${JSON.stringify(beforeDrag?.position)} -> ${JSON.stringify(afterDrag?.position)})`);
const round = await screenshot('round');
check(share(round, grass, 150, 800) > 0.3, 'the round shows the field');
check(share(round, white, 0, 120) > 0.005, 'the round shows the HUD at the top');
check(colours(round) > 40, 'the round shows more than the field');
// The golfer wears a red shirt (and the blue cap of a fresh save, which the hat bought above replaces).
const cap = share(round, (r, g, b) => r >= 48 && r < 112 && g >= 150 && g < 200 && b >= 215, 130, 860);
const shirt = share(round, (r, g, b) => r >= 215 && g >= 60 && g < 110 && b >= 60 && b < 110, 130, 860);
check(shirt > 0.0003, `the round shows the golfer (his red shirt ${shirt.toFixed(4)}, the blue of the cap ${cap.toFixed(4)})`);
const peak = await page.evaluate('window.fairwayPeak');
check(peak > 0.001, `the page plays sound (peak level ${peak.toFixed(4)})`);

// --- HTTP and the web view: the feed and the ping went out (after the age answer), the banner is drawn -----
const service = await waitFor('the feed request and the install ping', async () => {
  const requests = await (await fetch(`${base}__service`)).json();
  const feed = requests.find((request) => request.path === '/service/adb');
  const ping = requests.find((request) => request.path === '/service/');
  return feed && ping ? { feed, ping, count: requests.length } : null;
}, 20000, 250);
console.log(`web-test: the service got ${JSON.stringify(service)}`);
check(service.feed.query.p === 'u' && service.feed.query.size === '320x50' && service.feed.query.type === '1' &&
  /^[A-Za-z0-9+/=]{16,}$/.test(service.feed.query.d || ''), 'the feed request carries the encrypted device description');
check(/^[0-9a-f-]{36}$/.test(service.ping.query.d || '') && (service.ping.query.a || '').length > 0 &&
  /^[0-9]+$/.test(service.ping.query.project_id || ''), 'the install ping carries the advertising id, token and project');
check(service.count === 2, `one feed request and one ping a run (${service.count} requests)`);
const bannerShot = await screenshot('banner');
check(share(bannerShot, (r, g, b) => r > 230 && g > 190 && g < 230 && b < 40, 880, 960) > 0.15,
  'the house banner from the feed is drawn by the web view at the bottom');

// --- the save kept over a reload -----------------------------------------------------------------------
// Two fingers at once: one holds the joystick while the other taps the pause button.
await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
const stick = { x: 270, y: 757, id: 1 };
await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [stick] });
await page.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ ...stick, x: 320 }] });
await sleep(300);
const pause = { x: 57, y: 57, id: 2 };
await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...stick, x: 320 }, pause] });
await sleep(100);
await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ ...stick, x: 320 }] });
await sleep(300);
await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
const paused = await waitForUI('Pause', 5000).then(() => true, () => false);
check(paused, 'a second finger taps the pause button while the first holds the joystick');
if (!paused) {
  await tap(57, 57);
  await waitForUI('Pause');
}
const folder = '/libsdl/Fairway/Fairway Frenzy';
const files = await page.evaluate(`JSON.stringify(FS.readdir(${JSON.stringify(folder)}))`);
console.log(`web-test: the data folder holds ${files}`);
await waitFor('the storage to be copied to IndexedDB', () => page.evaluate('!Module.fairwayStorage.busy'), 10000);
const savedBefore = await dump('SaveGameController');
await page.send('Page.reload', {});
const reloaded = Date.now();
await waitFor('the game after the reload', async () => (await activeUI()) !== '', 60000, 50);
const firstScreen = await waitFor('a screen after the loading scene',
  async () => { const ui = await activeUI(); return ui !== 'Display' && ui !== '' ? ui : null; }, 60000, 50);
const menuMs = Date.now() - reloaded;
console.log(`web-test: after the reload the ${firstScreen} screen came after ${menuMs} ms`);
check(firstScreen === 'MainMenu', 'the reload goes straight to the main menu: the age gate answer was kept');
const savedAfter = await dump('SaveGameController');
console.log(`web-test: saved state before the reload ${JSON.stringify(savedBefore)}, after ${JSON.stringify(savedAfter)}`);
const kept = (name) => savedBefore?.SaveGameData?.[name] === savedAfter?.SaveGameData?.[name];
check(savedAfter?.SaveGameData?.BackgroundMusicEnabled === false, 'the music setting is kept over the reload');
check(savedAfter?.SaveGameData?.OwnShopItemArray?.[1] === true && savedAfter?.SaveGameData?.CurrentEquippedShopItem === 1,
  'the hat bought is kept and worn after the reload');
check(kept('Coin') && kept('AgeRangeType') && kept('TutorialEnabled'),
  `the coins, the age answer and the tutorial's end are kept (coins ${savedBefore?.SaveGameData?.Coin} -> ` +
  `${savedAfter?.SaveGameData?.Coin})`);
await screenshot('reloaded');

// The canvas follows the window: a landscape window keeps the portrait game between plain bars.
await page.send('Emulation.setDeviceMetricsOverride', { width: 800, height: 600, deviceScaleFactor: 1, mobile: false });
await sleep(1000);
const wide = await screenshot('landscape');
const dark = (r, g, b) => r < 8 && g < 8 && b < 8;
const column = (picture, from, to, test) => {
  let count = 0;
  for (let y = 0; y < picture.height; y++) {
    for (let x = from; x < to; x++) {
      const i = (y * picture.width + x) * 4;
      if (test(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2])) count++;
    }
  }
  return count / (picture.height * (to - from));
};
check(wide.width === 800 && column(wide, 0, 150, dark) > 0.99 && column(wide, 650, 800, dark) > 0.99 &&
  column(wide, 300, 500, dark) < 0.5, 'a landscape window shows the game at its portrait shape between bars');

const errors = consoleLines.filter((line) => line.startsWith('[Error]') || line.startsWith('exception'));
check(errors.length === 0, `no errors in the console${errors.length ? `: ${errors.slice(0, 5).join(' | ')}` : ''}`);
fs.writeFileSync(path.join(out, 'console.log'), consoleLines.join('\n') + '\n');
fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify({ networkBytes, serverBytes: sent.bytes,
  files: sent.files, gateMs, menuMs, fps, frames }, null, 2));
console.log(`web-test: pictures and the console in ${out}`);
if (failures.length) {
  console.log(`web-test: ${failures.length} checks failed`);
  stop(1);
}
console.log('web-test: all checks passed');
stop(0);
