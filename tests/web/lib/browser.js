// The system's Chromium, headless, driven over its DevTools protocol. Software WebGL (SwiftShader)
// is all a machine without a GPU has; the page's own checks decide whether that is enough.
const { chromium } = require('playwright-core');

const executablePath = process.env.KEL_CHROMIUM || '/usr/bin/chromium';

async function launch(extraArgs = []) {
  return chromium.launch({
    executablePath,
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--ignore-certificate-errors', '--no-sandbox', ...extraArgs],
  });
}

// A page that keeps what the program printed, for the assertions and for a failure's report.
async function openPage(context, url, { initScript } = {}) {
  const page = await context.newPage();
  page.logged = [];
  page.on('crash', () => page.logged.push('the page crashed'));
  page.on('console', (m) => page.logged.push(m.text()));
  page.on('pageerror', (e) => page.logged.push('page error: ' + e.message));
  if (initScript) await page.addInitScript(initScript);
  if (url) await page.goto(url);
  return page;
}

module.exports = { launch, openPage, executablePath };
