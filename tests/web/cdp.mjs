// A small client for Chromium's DevTools protocol over Node's own WebSocket: commands by name, events by
// waiting on them, and the headless browser started with a profile of its own.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `check` until it gives something truthy; fails naming `what` after `ms`.
export async function waitFor(what, check, ms = 30000, every = 100) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${ms} ms waiting for ${what}`);
    await sleep(every);
  }
}

export class Session {
  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    socket.addEventListener('message', (message) => {
      const data = JSON.parse(message.data);
      if (data.id !== undefined) {
        const waiting = this.pending.get(data.id);
        this.pending.delete(data.id);
        if (!waiting) return;
        if (data.error) waiting.reject(new Error(`${waiting.method}: ${data.error.message}`));
        else waiting.resolve(data.result);
      } else {
        for (const listener of this.listeners) listener(data.method, data.params);
      }
    });
  }

  static async connect(url) {
    const socket = new WebSocket(url);
    await new Promise((resolve, reject) => {
      socket.addEventListener('open', resolve, { once: true });
      socket.addEventListener('error', () => reject(new Error(`cannot reach ${url}`)), { once: true });
    });
    return new Session(socket);
  }

  send(method, params = {}) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  on(listener) {
    this.listeners.push(listener);
  }

  // Evaluates an expression in the page and returns its value (promises awaited).
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) {
      throw new Error(`in the page: ${result.exceptionDetails.exception?.description ?? result.exceptionDetails.text}`);
    }
    return result.result.value;
  }

  close() {
    this.socket.close();
  }
}

// Starts headless Chromium with a fresh profile in `folder`; returns the process and its page's session.
export async function launchChromium(folder, width, height) {
  const profile = path.join(folder, 'profile');
  fs.mkdirSync(profile, { recursive: true });
  const args = [
    // FAIRWAY_WEB_HEADED=1 opens a real window (under xvfb-run on a machine without a display).
    ...(process.env.FAIRWAY_WEB_HEADED === '1' ? [] : ['--headless=new']),
    '--enable-unsafe-swiftshader',
    '--remote-debugging-port=0',
    `--user-data-dir=${profile}`,
    `--window-size=${width},${height}`,
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    'about:blank',
  ];
  // Chromium's sandbox refuses to run as root; for any other user it stays on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = spawn(process.env.FAIRWAY_CHROMIUM || 'chromium', args, { stdio: ['ignore', 'ignore', 'pipe'] });
  let errors = '';
  browser.stderr.on('data', (chunk) => {
    errors = (errors + chunk).slice(-4000);
  });
  const portFile = path.join(profile, 'DevToolsActivePort');
  const port = await waitFor('Chromium to open its DevTools port', () => {
    if (browser.exitCode !== null) throw new Error(`Chromium ended at start: ${errors}`);
    return fs.existsSync(portFile) && fs.readFileSync(portFile, 'utf8').split('\n')[0];
  });
  const targets = await waitFor('a page in Chromium', async () => {
    const list = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    return list.find((target) => target.type === 'page');
  });
  const session = await Session.connect(targets.webSocketDebuggerUrl);
  return { browser, session };
}
