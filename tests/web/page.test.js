// The web edition's page (build-web/page/) in headless Chromium, driven through its script hook
// window.kelvora: it reaches the menu, every level plays from the launch screen to "complete",
// saves outlive a reload, a second tab is turned away, a touch on the stick walks her, and the
// menu and a level are really drawn.
const fs = require('fs');
const path = require('path');
const { launch, openPage } = require('./lib/browser');
const { serve } = require('./lib/serve');
const { brightnessSpread } = require('./lib/picture');
const { startServer } = require('./lib/servers');
const { test, expect, expectEqual } = require('./lib/check');

let browser, site, remote;
const shots = process.env.KEL_WEB_SHOTS_DIR || path.resolve(__dirname, '..', '..', 'build-web', 'shots');
const viewport = { width: 1280, height: 720 };

async function setUp(dir) {
  browser = await launch();
  site = await serve(dir);
  remote = await startServer();
  fs.mkdirSync(shots, { recursive: true });
}
async function tearDown() {
  if (browser) await browser.close();
  if (site) site.stop();
  if (remote) remote.stop();
}

async function openGame(context) {
  const page = await openPage(context, site.url);
  await page.evaluate(() => Promise.race([window.kelvora.ready, new Promise((_, no) => setTimeout(() => no(new Error(
    'not ready within 60 s: ' + window.kelvora.error)), 60000))]));
  return page;
}
const { run, lines, toMenu, putConsentAway, tapWhenReady } = require('./lib/steps');

async function keepShot(page, name) {
  const png = await page.screenshot();
  fs.writeFileSync(path.join(shots, name), png);
  return brightnessSpread(page, png);
}

test('the page loads, reaches the menu and draws it', async () => {
  const context = await browser.newContext({ viewport });
  const page = await openGame(context);
  await toMenu(page);
  await putConsentAway(page);
  await run(page, 'seconds 1');
  const spread = await keepShot(page, 'menu.png');
  expect(spread > 20, `the menu's picture is not blank (brightness spread ${spread.toFixed(1)})`);
  expectEqual(await page.evaluate(() => window.kelvora.error), undefined, 'no error on the page');
  await context.close();
});

test('every level plays from the launch screen to "complete"', async () => {
  const outcomes = [];
  for (let level = 1; level <= 10; level++) {
    const context = await browser.newContext({ viewport });
    const page = await openGame(context);
    const out = await run(page, `autoplay ${level} --from-menu`);
    const result = lines(out).find((l) => 'outcome' in l);
    outcomes.push(result ? result.outcome : 'no outcome: ' + out.slice(-300));
    await context.close();
  }
  expectEqual(outcomes, Array(10).fill('complete'), 'outcomes of levels 1 to 10');
});

test('a level finished survives a reload: its unlock and best time are read back', async () => {
  const context = await browser.newContext({ viewport });
  const page = await openGame(context);
  const fresh = lines(await run(page, 'print pref level2\nprint pref time1'));
  await run(page, 'autoplay 1 --from-menu');
  const played = lines(await run(page, 'print pref level2\nprint pref time1'));
  expect(JSON.stringify(played) !== JSON.stringify(fresh), 'playing level 1 changed its saves: ' + JSON.stringify(played));
  await page.reload();
  await page.evaluate(() => window.kelvora.ready);
  expectEqual(lines(await run(page, 'print pref level2\nprint pref time1')), played, 'after the reload');
  await context.close();
});

test('a setting the player changes survives a reload', async () => {
  const context = await browser.newContext({ viewport });
  const page = await openGame(context);
  await toMenu(page);
  await putConsentAway(page);
  const value = 'Canvas/MorePanel/Card/MusicVolume/Value';
  await tapWhenReady(page, 'Canvas/Settings');
  await tapWhenReady(page, 'Canvas/SettingsPanel/Card/More');
  await tapWhenReady(page, 'Canvas/MorePanel/Card/MusicVolume');
  const chosen = lines(await run(page, `print text ${value}`));
  expectEqual(chosen.map((l) => l.text), ['75%'], 'one step down from full');
  await page.reload();
  await page.evaluate(() => window.kelvora.ready);
  await toMenu(page);
  await tapWhenReady(page, 'Canvas/Settings');
  await tapWhenReady(page, 'Canvas/SettingsPanel/Card/More');
  expectEqual(lines(await run(page, `print text ${value}`)).map((l) => l.text), ['75%'], 'after the reload');
  await context.close();
});

test('EXIT and YES leave the game: the page says goodbye and PLAY AGAIN starts it afresh', async () => {
  const context = await browser.newContext({ viewport });
  const page = await openGame(context);
  await toMenu(page);
  await putConsentAway(page);
  await tapWhenReady(page, 'Canvas/Exit');
  await tapWhenReady(page, 'PopUpManager/PopUp/Card/QuitYesButton');
  await page.waitForSelector('#left:not([hidden])', { timeout: 10000 });
  expect(await page.isVisible('text=Thanks for playing'), 'the goodbye card is shown');
  await Promise.all([page.waitForNavigation(), page.click('#play-again')]);
  await page.evaluate(() => window.kelvora.ready);
  await toMenu(page);
  expect(await page.isHidden('#left'), 'the new visit starts without the card');
  await context.close();
});

test('a second tab of the game says it is open elsewhere, and the first plays on', async () => {
  const context = await browser.newContext({ viewport });
  const first = await openGame(context);
  const second = await openPage(context, site.url);
  await second.waitForFunction(() => window.kelvora.error, null, { timeout: 30000 });
  const error = await second.evaluate(() => window.kelvora.error);
  expect(/open in another tab|open elsewhere/i.test(error), 'the message: ' + error);
  expect(await second.isVisible('text=/open in another tab|open elsewhere/i'), 'shown on the page');
  expect(lines(await run(first, 'print scene')).length === 1, 'the first tab answers');
  await context.close();
});

test('a touch on the stick walks her', async () => {
  const context = await browser.newContext({ viewport, hasTouch: true });
  const page = await openGame(context);
  await toMenu(page);
  // Into level 2 and past its opening: the instructions and the first dialogue.
  await putConsentAway(page);
  await run(page, 'pref set selected int 2\nload "main game"');
  await tapWhenReady(page, 'Canvas/InstructionPanel/Card/ins_ok');
  await run(page, 'seconds 12');
  await tapWhenReady(page, 'Canvas/DialogueBar/OK');
  await run(page, 'frames 2');
  const where = async () => lines(await run(page, 'print transform Mother'))[0].position;
  const before = await where();
  const cdp = await context.newCDPSession(page);
  const at = { x: Math.round(viewport.width * 0.15), y: Math.round(viewport.height * 0.75) };
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
  await touch('touchStart', at.x, at.y);
  for (let step = 1; step <= 10; step++) {
    await touch('touchMove', at.x + step * 8, at.y);
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(1500);
  const spread = await keepShot(page, 'level.png');
  await touch('touchEnd');
  const after = await where();
  const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
  expect(moved > 0.5, `she walked ${moved.toFixed(2)} m: from ${before} to ${after}`);
  expect(spread > 20, `the level's picture is not blank (brightness spread ${spread.toFixed(1)})`);
  await context.close();
});

test('on the page, sound starts with the first click, and blocked storage still plays, with a notice', async () => {
  const context = await browser.newContext({ viewport });
  const page = await openGame(context);
  expectEqual(await page.evaluate(() => kelvoraSound.state()), 'locked', 'sound before any gesture');
  await page.mouse.click(640, 600);
  await page.waitForFunction(() => kelvoraSound.state() === 'running', null, { timeout: 5000 });
  await context.close();

  const blocked = await browser.newContext({ viewport });
  await blocked.addInitScript(() => {
    IDBFactory.prototype.open = function() { throw new DOMException('denied', 'SecurityError'); };
  });
  const unsaved = await openGame(blocked);
  expect(await unsaved.isVisible('#kelvora-unsaved-notice'), 'the notice is on the page');
  expectEqual(await unsaved.evaluate(() => window.kelvora.error), undefined, 'no error message over the game');
  await toMenu(unsaved);
  await blocked.close();
});

test('a promotion server that answers garbage, never answers or is down leaves the game as it is', async () => {
  const servers = [['garbage', remote.url + 'garbage/'], ['silent', remote.url + 'silent/'], ['down', 'https://127.0.0.1:1/']];
  for (const [what, address] of servers) {
    const context = await browser.newContext({ viewport });
    await context.route(site.url + 'config.json', (route) => route.fulfill({
      contentType: 'application/json', body: JSON.stringify({ promotionServer: address }) }));
    const asked = remote.seen.length;
    const page = await openGame(context);
    await toMenu(page);
    const out = await run(page, 'autoplay 1 --from-menu');
    expect(out.includes('"outcome":"complete"'), `${what}: level 1 ends "complete": ${out.slice(-300)}`);
    expectEqual(await page.evaluate(() => window.kelvora.error), undefined, `${what}: no error on the page`);
    if (what !== 'down') expect(remote.seen.length > asked, `${what}: the game did ask the server`);
    await context.close();
  }
});

module.exports = { setUp, tearDown };
