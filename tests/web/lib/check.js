// A small test runner: named tests run one after another, each failure reported with its reason,
// and the process's status says whether all passed.
const results = [];

function test(name, fn) { results.push({ name, fn }); }

class Failure extends Error {}
function expect(ok, message) { if (!ok) throw new Failure(message); }
function expectEqual(got, want, what) {
  const g = JSON.stringify(got), w = JSON.stringify(want);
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

module.exports = { test, expect, expectEqual, runAll };
