// The browser services (src/web) on their own page, build-web/services-page/: the game without a
// picture on the saves in IndexedDB, the tab lock, fetch, config.json, Web Audio and the tab's
// visibility, each against the real browser.
const { launch, openPage } = require('./lib/browser');
const { serve } = require('./lib/serve');
const { startServer } = require('./lib/servers');
const { test, expect, expectEqual } = require('./lib/check');

let browser, site, remote;

async function setUp(dir) {
  browser = await launch();
  site = await serve(dir);
  remote = await startServer();
}
async function tearDown() {
  if (browser) await browser.close();
  if (site) site.stop();
  if (remote) remote.stop();
}

// A page of the game's origin that does not start the program, for putting data in place first.
async function seedPage(context) {
  const page = await openPage(context);
  await page.route(site.url + 'seed.html', (route) => route.fulfill({ contentType: 'text/html', body: '<p>seed</p>' }));
  await page.goto(site.url + 'seed.html');
  return page;
}

async function game(context, options = {}) {
  const page = await openPage(context, null, options);
  if (options.config !== undefined) {
    await page.route(site.url + 'config.json', (route) => options.config === null
      ? route.fulfill({ status: 404, body: '' })
      : route.fulfill({ contentType: 'application/json', body: options.config }));
  }
  await page.goto(site.url);
  page.state = await page.evaluate(() => kelvoraCheck.ready);
  return page;
}

const run = (page, text) => page.evaluate((t) => kelvoraCheck.run(t), text);
const pref = async (page, key) => JSON.parse(await run(page, `print pref ${key}`));

// Runs in the page: every record of a database's object store, as [key, value] pairs.
function readDatabase([name, store]) {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open(name);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains(store)) { db.close(); resolve(null); return; }
      const out = [];
      const cursor = db.transaction(store).objectStore(store).openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { db.close(); resolve(out); return; }
        out.push([c.key, c.value]);
        c.continue();
      };
    };
  });
}

test('a save survives a reload and a closed tab, with each type kept', async () => {
  const context = await browser.newContext();
  const page = await game(context);
  expectEqual(page.state.state, 'running', 'state');
  await run(page, 'pref set unlocked int 4\npref set volume float 0.25\npref set name text a b "c"');
  await page.reload();
  await page.evaluate(() => kelvoraCheck.ready);
  expectEqual(await pref(page, 'unlocked'), { key: 'unlocked', type: 'int', value: 4 }, 'int after reload');
  await page.close();
  const again = await game(context);
  expectEqual(again.state.state, 'running', 'a new tab right after the closed one has the game');
  expectEqual(await pref(again, 'volume'), { key: 'volume', type: 'float', value: 0.25 }, 'float in a new tab');
  expectEqual(await pref(again, 'name'), { key: 'name', type: 'text', value: 'a b "c"' }, 'text in a new tab');
  const records = await again.evaluate(readDatabase, ['kelvora', 'saves']);
  expectEqual(records.find(([k]) => k === 'unlocked'), ['unlocked', { t: 'i', v: 4 }], 'the record as stored');
  await context.close();
});

test('damaged entries are set aside with a log line and the rest of the saves load', async () => {
  const context = await browser.newContext();
  const seed = await seedPage(context);
  await seed.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('kelvora', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('saves');
    open.onsuccess = () => {
      const tx = open.result.transaction('saves', 'readwrite');
      const s = tx.objectStore('saves');
      s.put({ t: 'i', v: 3 }, 'kept');
      s.put({ t: 'i', v: 'three' }, 'text-as-int');   // wrong type
      s.put({ t: 'i', v: 2 ** 40 }, 'too-big');       // not a 32-bit integer
      s.put({ t: 'x', v: 1 }, 'unknown-type');
      s.put('just text', 'not-a-record');
      s.put({ t: 's', v: 'ok' }, 7);                  // a key the game never writes
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }));
  await seed.close();
  const page = await game(context);
  expectEqual(page.state.state, 'running', 'the game starts');
  expectEqual(await pref(page, 'kept'), { key: 'kept', type: 'int', value: 3 }, 'the good entry');
  for (const key of ['text-as-int', 'too-big', 'unknown-type', 'not-a-record'])
    expectEqual((await pref(page, key)).absent, true, `${key} starts afresh`);
  const saves = (await page.evaluate(readDatabase, ['kelvora', 'saves'])).map(([k]) => k);
  expect(saves.includes('kept'), 'the good entry stays in the saves');
  for (const key of ['text-as-int', 'too-big', 'unknown-type', 'not-a-record', 7])
    expect(!saves.includes(key), `${key} is gone from the saves`);
  const aside = await page.evaluate(readDatabase, ['kelvora-set-aside', 'entries']);
  expectEqual(aside.map(([, r]) => r.key).sort((a, b) => String(a).localeCompare(String(b))),
              [7, 'not-a-record', 'text-as-int', 'too-big', 'unknown-type'], 'what was set aside');
  expectEqual(aside.find(([, r]) => r.key === 'text-as-int')[1].value, { t: 'i', v: 'three' }, 'kept as it was');
  expect(page.logged.some((l) => l.includes('damaged') && l.includes('kelvora-set-aside')), 'a console line says where they went');
  expect(page.logged.some((l) => l.includes('key-value store:') && l.includes('kelvora-set-aside')),
         "the game's log has the line too");
  await context.close();
});

test('a save database that is not the game\'s layout is set aside whole and the game starts fresh', async () => {
  const layouts = [
    ['no saves store', (db) => db.createObjectStore('other').put({ t: 'i', v: 1 }, 'level'), 1],
    ['a later version', (db) => db.createObjectStore('saves').put({ t: 'i', v: 5 }, 'level'), 3],
  ];
  for (const [what, make, version] of layouts) {
    const context = await browser.newContext();
    const seed = await seedPage(context);
    await seed.evaluate(([makeText, v]) => new Promise((resolve) => {
      const open = indexedDB.open('kelvora', v);
      open.onupgradeneeded = () => eval(makeText)(open.result);
      open.onsuccess = () => { open.result.close(); resolve(); };
    }), [make.toString(), version]);
    await seed.close();
    const page = await game(context);
    expectEqual(page.state.state, 'running', `${what}: the game starts`);
    expectEqual((await pref(page, 'level')).absent, true, `${what}: fresh`);
    await run(page, 'pref set level int 2');
    const aside = await page.evaluate(readDatabase, ['kelvora-set-aside', 'entries']);
    expect(aside.some(([, r]) => r.key === 'level'), `${what}: the old record is in the set-aside database`);
    expect(page.logged.some((l) => l.includes('is damaged')), `${what}: a console line`);
    await page.reload();
    await page.evaluate(() => kelvoraCheck.ready);
    expectEqual((await pref(page, 'level')).value, 2, `${what}: the fresh database keeps saves`);
    await context.close();
  }
});

test('a second tab says the game is open elsewhere and writes nothing, with or without the locks API', async () => {
  const noLocks = () => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });
  for (const [how, initScript] of [['locks', undefined], ['broadcast channel', noLocks]]) {
    const context = await browser.newContext();
    const first = await game(context, { initScript });
    await run(first, 'pref set owner int 1');
    const second = await game(context, { initScript });
    expectEqual(second.state.state, 'elsewhere', `${how}: second tab`);
    expect(second.state.message.includes('open elsewhere'), `${how}: the message`);
    expectEqual(await second.evaluate(() => typeof Module._kel_check_run === 'function' && !!globalThis.kelvoraCheckState),
                true, `${how}: the page answers`);
    expectEqual(await pref(first, 'owner'), { key: 'owner', type: 'int', value: 1 }, `${how}: the first tab plays on`);
    // Closing the first lets a new tab have the game.
    await first.close();
    const third = await game(context, { initScript });
    expectEqual(third.state.state, 'running', `${how}: a tab after the first closed`);
    expectEqual((await pref(third, 'owner')).value, 1, `${how}: it sees the first tab's save`);
    await context.close();
  }
});

test('blocked storage: the game plays with a notice and keeps nothing', async () => {
  const blocked = () => { IDBFactory.prototype.open = function() { throw new DOMException('denied', 'SecurityError'); }; };
  const context = await browser.newContext();
  const page = await game(context, { initScript: blocked });
  expectEqual(page.state.state, 'unsaved', 'state');
  expect(page.state.message.includes('progress is not saved'), 'the notice: ' + page.state.message);
  expect((await page.textContent('#kelvora-unsaved-notice')).includes('progress is not saved'), 'the notice on the page');
  await run(page, 'pref set level int 6');
  expectEqual((await pref(page, 'level')).value, 6, 'reads answer from memory');
  await page.reload();
  await page.evaluate(() => kelvoraCheck.ready);
  expectEqual((await pref(page, 'level')).absent, true, 'nothing kept');
  await context.close();
});

test('fetch: answers, failures and limits come back as the curl client gives them, from poll', async () => {
  const context = await browser.newContext();
  const page = await game(context);
  const cases = [
    // path or address, form, result, status, body (text) or check
    ['json', null, 'Success', 200, '{"ok":true}'],
    ['echo', [['b', '2'], ['a', 'x y&z=é']], 'Success', 200,
     'POST application/x-www-form-urlencoded b=2&a=x%20y%26z%3D%C3%A9'],
    ['echo', null, 'Success', 200, 'GET - '],
    ['missing', null, 'ProtocolError', 404, 'no such thing'],
    ['garbage', null, 'Success', 200, String.fromCharCode(0x7b, 0, 0xff, 0x22, 0x6e, 0x6f)],
    ['silent', null, 'Timeout', 0, ''],
    ['trickle', null, 'Timeout', 200, ''],
    ['big', null, 'TooLarge', 200, ''],
    ['big-unannounced', null, 'TooLarge', 200, ''],
    ['to-plain', null, 'ConnectionError', 0, ''],
    [remote.url.replace('https:', 'http:') + 'json', null, 'ConnectionError', 0, ''],
    ['https://127.0.0.1:1/json', null, 'ConnectionError', 0, ''],
    ['not an address', null, 'ConnectionError', 0, ''],
  ];
  const started = Date.now();
  const answers = await Promise.all(cases.map(([where, form]) =>
    page.evaluate(([u, f]) => kelvoraCheck.fetch(u, f), [where.includes(':') || where.includes(' ') ? where : remote.url + where, form])));
  for (let i = 0; i < cases.length; i++) {
    const [where, , result, status, body] = cases[i];
    const got = answers[i];
    const text = String.fromCharCode(...got.body);
    expectEqual([got.result, got.status, text], [result, status, body], where);
    expectEqual(got.duringStart, false, `${where}: delivered from poll, not from start`);
    expect((result === 'Success') === (got.error === ''), `${where}: an error line exactly when it failed: ${got.error}`);
  }
  expect(answers[10].error.includes('only https'), 'plain http is refused by name: ' + answers[10].error);
  expect(!answers.some((a) => a.error.includes('?')), 'no error line carries a query');
  expect(Date.now() - started < 10000, 'the time-outs cut the slow ones short');
  const picture = await page.evaluate((u) => kelvoraCheck.fetch(u), remote.url + 'picture');
  expectEqual(picture.body, [...remote.picture], 'a picture arrives byte for byte');
  await context.close();
});

test('config.json beside the page: settings, missing, garbage and wrong types', async () => {
  const key = 'k-3f9a-secret';
  const cases = [
    ['settings', JSON.stringify({ promotionServer: 'https://promo.example/ads', geolocationKey: key }),
     { promotionServer: 'https://promo.example/ads', geolocationUrl: null, hasKey: true, caFile: null }, null],
    ['missing', null, { promotionServer: null, geolocationUrl: null, hasKey: false, caFile: null }, null],
    ['garbage', `{"geolocationKey": "${key}", oops`, { promotionServer: null, geolocationUrl: null, hasKey: false, caFile: null },
     'is not a JSON object'],
    ['a number', JSON.stringify({ promotionServer: 7, geolocationKey: key }),
     { promotionServer: null, geolocationUrl: null, hasKey: true, caFile: null }, '"promotionServer" must be a text'],
    ['a CA file', JSON.stringify({ caFile: '/etc/ca.pem' }), { promotionServer: null, geolocationUrl: null, hasKey: false, caFile: null },
     'no meaning in the browser'],
  ];
  for (const [what, config, want, line] of cases) {
    const context = await browser.newContext();
    const page = await game(context, { config });
    expectEqual(await page.evaluate(() => kelvoraCheck.settings()), want, what);
    // The game's log goes to the console (standard error).
    if (line) expect(page.logged.some((l) => l.includes(line)), `${what}: the log says "${line}"`);
    expect(!page.logged.some((l) => l.includes(key)), `${what}: the key is never logged`);
    await context.close();
  }
});

// Makes the page look hidden or shown, as a locked phone or another tab would.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

test('sound: locked until a gesture ends, music then heard; a hidden tab suspends it and it resumes', async () => {
  const context = await browser.newContext();
  const page = await game(context);
  await page.waitForTimeout(500);
  expectEqual(await page.evaluate(() => kelvoraSound.state()), 'locked', 'before any gesture');
  expectEqual(await page.evaluate(() => kelvoraSound.heard().length), 0, 'nothing heard yet');
  await page.mouse.click(20, 20);
  await page.waitForFunction(() => kelvoraSound.state() === 'running', null, { timeout: 5000 });
  const heard = await page.evaluate(() => kelvoraSound.heard());
  expect(heard.some((v) => v.loop && v.gain > 0), 'the music plays once unlocked: ' + JSON.stringify(heard));
  await setHidden(page, true);
  await page.waitForFunction(() => kelvoraSound.state() === 'suspended', null, { timeout: 5000 });
  await setHidden(page, false);
  await page.waitForFunction(() => kelvoraSound.state() === 'running', null, { timeout: 5000 });
  await context.close();
});

test('a hidden tab pauses a level with its card and stops the countdown; shown again, the card stays', async () => {
  const context = await browser.newContext();
  const page = await game(context);
  const setUpLevel = await run(page, 'seconds 13\nprint scene\npref set selected int 9\nload main game\nframes 1\n' +
                                     'tap PopUpManager/ConsentPanel/Card/Accept\nframes 1\n' +
                                     'tap Canvas/InstructionPanel/Card/ins_ok\nframes 30\nprint active Canvas/PausePanel');
  expect(setUpLevel.includes('"menu"'), 'reached the menu first: ' + setUpLevel);
  expect(setUpLevel.includes('false'), 'no pause card while playing: ' + setUpLevel);
  await setHidden(page, true);
  await page.waitForTimeout(300);
  const hidden = await run(page, 'print active Canvas/PausePanel\nprint text Canvas/HUD/Timer');
  await page.waitForTimeout(1500);
  await setHidden(page, false);
  await page.waitForTimeout(300);
  const shown = await run(page, 'print active Canvas/PausePanel\nprint text Canvas/HUD/Timer');
  expect(hidden.includes('true'), 'the pause card is up: ' + hidden);
  expectEqual(shown, hidden, 'the countdown stood still and the card stays');
  await context.close();
});

module.exports = { setUp, tearDown };
