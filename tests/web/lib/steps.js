// Steps through the game's page with its script hook, shared by the page tests and the benchmark.
const run = (page, text) => page.evaluate((t) => window.kelvora.run(t), text);
const lines = (out) => out.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));

// Waits, in the page's own time, for the launch screen to hand over to the menu.
async function toMenu(page) {
  for (let i = 0; i < 30; i++) {
    const [scene] = lines(await run(page, 'print scene'));
    if (scene && scene.scene === 'menu') return;
    await page.waitForTimeout(500);
  }
  throw new Error('the page never reached the menu');
}

// A first run's consent card comes over the menu a moment after it: waits for it and puts it away.
async function putConsentAway(page) {
  for (let i = 0; i < 40; i++) {
    const [card] = lines(await run(page, 'print active PopUpManager/ConsentPanel'));
    if (card && card.active) {
      await tapWhenReady(page, 'PopUpManager/ConsentPanel/Card/Accept');
      const out = await run(page, 'frames 10\nprint active PopUpManager/ConsentPanel');
      if (lines(out).pop().active !== false) throw new Error('the consent card stayed: ' + out);
      return;
    }
    await page.waitForTimeout(250);
  }
  throw new Error('no consent card over the menu of a first run');
}

// Taps `path` as soon as it can be tapped (a panel fading in, a cover going away), within `ms`.
async function tapWhenReady(page, path, ms = 10000) {
  const until = Date.now() + ms;
  let out = '';
  while (Date.now() < until) {
    out = await run(page, `tap ${path}`);
    if (!out.includes('error')) return;
    await page.waitForTimeout(200);
  }
  throw new Error(`could not tap ${path}: ${out}`);
}

module.exports = { run, lines, toMenu, putConsentAway, tapWhenReady };
