// The bot's round in headless Chromium: the game's own time per frame (drawing through WebGL included, the
// browser's compositing not), for the figures in bench/README.md beside the native headless host's.
// Measured as the native bench_autoplay_round is: from 20 s into the bot's first round, for SECONDS (50: 3,000
// frames at 60 a second).
// Usage: node --experimental-websocket bench/web_round.mjs SITE_FOLDER [SECONDS]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launchChromium, sleep, waitFor } from '../tests/web/cdp.mjs';

const site = process.argv[2];
const seconds = Number(process.argv[3] || 50);
const out = fs.mkdtempSync(path.join(os.tmpdir(), 'fairway-web-bench-'));
const portFile = path.join(out, 'port');
const here = path.dirname(new URL(import.meta.url).pathname);
const server = spawn(path.join(here, '../scripts/web-serve'), [site, '--port', '8890', '--port-file', portFile], {
  stdio: ['ignore', 'ignore', 'inherit'],
  env: { ...process.env, FAIRWAY_WEB_SERVE_QUIET: '1' },
});
const port = await waitFor('the web server', () => fs.existsSync(portFile) && fs.readFileSync(portFile, 'utf8'));
const { browser, session } = await launchChromium(out, 540, 960);
const reports = [];
session.on((method, params) => {
  if (method !== 'Runtime.consoleAPICalled') return;
  const text = params.args.map((arg) => arg.value ?? '').join(' ');
  if (text.startsWith('{"round"')) reports.push(JSON.parse(text));
});
await session.send('Runtime.enable');
await session.send('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: 1, mobile: false });
await session.send('Page.navigate', { url: `http://127.0.0.1:${port}/?seed=7&autoplay=1` });
const query = (line) =>
  session.evaluate(`typeof Module !== 'undefined' && Module.calledRun && Module.ccall ?
    Module.ccall('fairway_web_query', 'string', ['string'], [${JSON.stringify(line)}]) : ''`);
await waitFor('the bot\'s round', async () => {
  const text = await query('dump UIController UIController');
  return text.startsWith('{') && JSON.parse(text).fields.ActiveUI === 'Game';
}, 120000, 200);
await sleep(20000);
const take = async () => ({
  frames: await session.evaluate('Module._fairway_web_frames()'),
  busy: await session.evaluate('Module._fairway_web_busy_ms()'),
  wall: Date.now(),
});
const first = await take();
await sleep(seconds * 1000);
const last = await take();
const frames = last.frames - first.frames;
console.log(JSON.stringify({ frames, msPerFrame: (last.busy - first.busy) / frames,
  fps: frames / ((last.wall - first.wall) / 1000), rounds: reports.length }));
browser.kill();
server.kill();
await sleep(100);
process.exit(0);
