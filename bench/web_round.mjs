// The bot's round in headless Chromium: the game's own time per frame (drawing through WebGL included, the
// browser's compositing not), for the figures in bench/README.md beside the native headless host's.
// Usage: node --experimental-websocket bench/web_round.mjs SITE_FOLDER [ROUNDS]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launchChromium, sleep, waitFor } from '../tests/web/cdp.mjs';

const site = process.argv[2];
const rounds = Number(process.argv[3] || 1);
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
await session.send('Page.navigate', { url: `http://127.0.0.1:${port}/?seed=1&autoplay=${rounds}` });
await waitFor('the game', () => session.evaluate('typeof Module !== "undefined" && !!Module.calledRun'), 60000);
const start = { frames: 0, busy: 0, wall: Date.now() };
await waitFor(`${rounds} rounds of the bot`, () => reports.length >= rounds, 30 * 60 * 1000, 500);
const frames = await session.evaluate('Module._fairway_web_frames()');
const busy = await session.evaluate('Module._fairway_web_busy_ms()');
const wall = (Date.now() - start.wall) / 1000;
console.log(JSON.stringify({ rounds: reports, frames, busyMs: busy, msPerFrame: busy / frames,
  fps: frames / wall }, null, 1));
browser.kill();
server.kill();
await sleep(100);
process.exit(0);
