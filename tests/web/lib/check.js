// A small test runner: named tests run one after another, each failure reported with its reason,
// and the process's status says whether all passed.
let results = [];

function test(name, fn) { results.push({ name, fn }); }
function reset() { results = []; }

class Failure extends Error {}
function expect(ok, message) { if (!ok) throw new Failure(message); }
// JSON with every object's keys in order, so two equal values read the same.
function canonical(value) {
  return JSON.stringify(value, (k, v) => (v && typeof v === 'object' && !Array.isArray(v)
    ? Object.fromEntries(Object.keys(v).sort().map((key) => [key, v[key]])) : v));
}
function expectEqual(got, want, what) {
  const g = canonical(got), w = canonical(want);
  if (g !== w) throw new Failure(`${what}: got ${g}, want ${w}`);
}

async function runAll(only) {
  let failed = 0;
  for (const { name, fn } of results) {
    if (only && !name.includes(only)) continue;
    const started = Date.now();
    try {
      await fn();
      console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed++;
      console.log(`FAIL ${name}: ${e instanceof Failure ? e.message : e.stack}`);
    }
  }
  return failed;
}

module.exports = { test, reset, expect, expectEqual, runAll };
