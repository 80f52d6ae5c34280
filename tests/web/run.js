// The web edition's browser tests: node run.js SERVICES_PAGE_DIR [GAME_PAGE_DIR] [--only TEXT]
// The services' own page is tested first; the game's page (web-front's build-web/page/) after,
// when its folder holds one.
const fs = require('fs');
const path = require('path');
const { runAll } = require('./lib/check');

(async () => {
  const args = process.argv.slice(2);
  const only = args.includes('--only') ? args[args.indexOf('--only') + 1] : null;
  const dirs = args.filter((a, i) => !a.startsWith('--') && args[i - 1] !== '--only');
  let failed = 0;
  const suites = [['services', './services.test.js', dirs[0]], ['page', './page.test.js', dirs[1]]];
  for (const [name, file, dir] of suites) {
    if (!dir) continue;
    if (!fs.existsSync(path.join(dir, 'index.html'))) {
      console.log(`FAIL ${name}: no page in ${dir}`);
      failed++;
      continue;
    }
    console.log(`== ${name} (${dir})`);
    // Each suite registers its tests when required; run them, then forget them.
    const check = require('./lib/check');
    check.reset();
    const suite = require(file);
    try {
      await suite.setUp(dir);
      failed += await runAll(only);
    } finally {
      await suite.tearDown();
    }
  }
  console.log(failed ? `${failed} web test(s) failed` : 'all web tests passed');
  process.exit(failed ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });
