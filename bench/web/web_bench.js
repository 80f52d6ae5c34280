// The web edition's figures in headless Chromium at 1280×720, written as benchmark JSON for
// scripts/bench_table.py (one "iteration" per repetition):
//   BM_WebTimeToLaunchScreen   seconds from opening the page to the launch scene's first frame
//   BM_WebDownload             megabytes the page and everything it loads come to, as served
//   BM_WebDownloadCompressed   the same, each file gzip -9 (what a server that compresses sends)
//   BM_WebLevel4Walk           frames per second the page draws while she walks level 4 in real
//                              time (the thumb stick held, the game stepped and drawn each frame)
//   BM_WebLevel4Autopilot      game frames per second of real time while the autopilot walks level
//                              4's route from the menu to "complete" through the script hook
//                              (which draws once per slice of frames)
//   node bench/web/web_bench.js PAGE_DIR REPETITIONS OUT.json
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const tests = path.resolve(__dirname, '..', '..', 'tests', 'web');
const { launch, openPage } = require(path.join(tests, 'lib', 'browser'));
const { serve } = require(path.join(tests, 'lib', 'serve'));
const { run, toMenu, putConsentAway, tapWhenReady } = require(path.join(tests, 'lib', 'steps'));

const [dir, repetitionsText, out] = process.argv.slice(2);
if (!dir || !out) {
  console.error('usage: node bench/web/web_bench.js PAGE_DIR REPETITIONS OUT.json');
  process.exit(2);
}
const repetitions = Math.max(1, Number(repetitionsText) || 3);
const MB = 1024 * 1024;

function row(name, value, unit) {
  return { name, run_name: name, run_type: 'iteration', repetitions, real_time: value, cpu_time: value, time_unit: unit };
}

(async () => {
  const browser = await launch();
  const site = await serve(dir);
  const rows = [];
  try {
    for (let i = 0; i < repetitions; i++) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
      const page = await openPage(context);
      await page.goto(site.url);
      const ready = await page.evaluate(() => window.kelvora.ready.then(() => performance.now()));
      // What the opening loaded, by the browser's own count, and each of those files gzip -9.
      const loaded = await page.evaluate(() => performance.getEntriesByType('navigation').concat(
        performance.getEntriesByType('resource')).map((e) => ({ name: e.name, bytes: e.decodedBodySize })));
      const served = loaded.reduce((sum, e) => sum + e.bytes, 0);
      const compressed = loaded.reduce((sum, e) => {
        const file = path.join(dir, decodeURIComponent(new URL(e.name).pathname).replace(/\/$/, '/index.html'));
        return sum + (fs.existsSync(file) ? zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length : e.bytes);
      }, 0);
      rows.push(row('BM_WebTimeToLaunchScreen', ready / 1000, 's'));
      // Level 4 past its opening (the consent card of a first run, the instructions, the first
      // dialogue), then ten seconds of real time with the stick held forward.
      await toMenu(page);
      await putConsentAway(page);
      await run(page, 'pref set selected int 4\nload "main game"');
      await tapWhenReady(page, 'Canvas/InstructionPanel/Card/ins_ok');
      await run(page, 'seconds 45');
      await tapWhenReady(page, 'Canvas/DialogueBar/OK');
      await run(page, 'frames 2\nstick 0 1');
      const firstPlace = await run(page, 'print transform Mother');
      const drawn = await page.evaluate(() => new Promise((resolve) => {
        let frames = 0;
        const started = performance.now();
        const count = (now) => {
          frames++;
          if (now - started < 10000) requestAnimationFrame(count);
          else resolve(frames / ((now - started) / 1000));
        };
        requestAnimationFrame(count);
      }));
      const moved = await run(page, 'print transform Mother');
      if (moved === firstPlace) throw new Error('she did not walk in level 4 with the stick held');
      rows.push(row('BM_WebLevel4Walk', drawn, 'fps'));
      await page.reload();
      await page.evaluate(() => window.kelvora.ready);
      const route = await page.evaluate(async () => {
        const started = performance.now();
        const text = await window.kelvora.run('autoplay 4 --from-menu');
        const seconds = (performance.now() - started) / 1000;
        const times = text.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l))
          .filter((l) => typeof l.t === 'number').map((l) => l.t);
        return { seconds, gameSeconds: times.length ? Math.max(...times) - Math.min(...times) : 0,
                 complete: text.includes('"outcome":"complete"') };
      });
      if (!route.complete) throw new Error('level 4 did not end "complete" in the benchmark run');
      rows.push(row('BM_WebLevel4Autopilot', (route.gameSeconds * 60) / route.seconds, 'fps'));
      rows.push(row('BM_WebDownload', served / MB, 'MB'));
      rows.push(row('BM_WebDownloadCompressed', compressed / MB, 'MB'));
      await context.close();
    }
  } catch (e) {
    rows.push({ name: 'BM_WebPage', run_name: 'BM_WebPage', error_occurred: true, error_message: String(e.message || e) });
  } finally {
    await browser.close();
    site.stop();
  }
  fs.writeFileSync(out, JSON.stringify({ context: { page: dir }, benchmarks: rows }, null, 1));
})();
