// The web edition's figures in headless Chromium at 1280×720, written as benchmark JSON for
// scripts/bench_table.py (one "iteration" per repetition):
//   BM_WebTimeToLaunchScreen   seconds from opening the page to the launch scene's first frame
//   BM_WebDownload             megabytes the page and everything it loads come to, as served
//   BM_WebDownloadCompressed   the same, each file gzip -9 (what a server that compresses sends)
//   BM_WebLevel4Route          game frames per second of real time while the autopilot walks level
//                              4's route from the menu (each of the page's frames drawn)
//   BM_WebLevel4RouteDrawn     the page's drawn frames per second meanwhile
//   node bench/web/web_bench.js PAGE_DIR REPETITIONS OUT.json
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const tests = path.resolve(__dirname, '..', '..', 'tests', 'web');
const { launch, openPage } = require(path.join(tests, 'lib', 'browser'));
const { serve } = require(path.join(tests, 'lib', 'serve'));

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
      let served = 0;
      const compressed = new Map();
      page.on('response', async (response) => {
        try {
          const body = await response.body();
          served += body.length;
          compressed.set(response.url(), zlib.gzipSync(body, { level: 9 }).length);
        } catch (e) { /* a response without a body */ }
      });
      await page.goto(site.url);
      const ready = await page.evaluate(() => window.kelvora.ready.then(() => performance.now()));
      rows.push(row('BM_WebTimeToLaunchScreen', ready / 1000, 's'));
      const walk = await page.evaluate(async () => {
        let drawn = 0, counting = true;
        const count = () => { drawn++; if (counting) requestAnimationFrame(count); };
        requestAnimationFrame(count);
        const started = performance.now();
        const text = await window.kelvora.run('autoplay 4 --from-menu');
        const seconds = (performance.now() - started) / 1000;
        counting = false;
        const times = text.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l))
          .filter((l) => typeof l.t === 'number').map((l) => l.t);
        return { seconds, drawn, gameSeconds: times.length ? Math.max(...times) - Math.min(...times) : 0,
                 complete: text.includes('"outcome":"complete"') };
      });
      if (!walk.complete) throw new Error('level 4 did not end "complete" in the benchmark run');
      rows.push(row('BM_WebLevel4Route', (walk.gameSeconds * 60) / walk.seconds, 'fps'));
      rows.push(row('BM_WebLevel4RouteDrawn', walk.drawn / walk.seconds, 'fps'));
      rows.push(row('BM_WebDownload', served / MB, 'MB'));
      rows.push(row('BM_WebDownloadCompressed', [...compressed.values()].reduce((a, b) => a + b, 0) / MB, 'MB'));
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
