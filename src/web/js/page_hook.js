// The program's side of the page (index.html, loader.js): it tells the page when the launch
// scene has drawn, shows its errors there, and hands back what a script hook run printed.
mergeInto(LibraryManager.library, {
  kel_page_ready: function () {
    if (window.kelvoraPage) window.kelvoraPage.ready();
  },
  kel_page_error: function (kind, message) {
    var k = UTF8ToString(kind), m = UTF8ToString(message);
    if (window.kelvoraPage) window.kelvoraPage.fail(k, m);
    else console.error('kelvora: ' + k + ': ' + m);
  },
  kel_page_left: function () {
    if (window.kelvoraPage) window.kelvoraPage.left();
  },
  kel_page_run_done: function (output) {
    if (window.kelvoraPage) window.kelvoraPage.runDone(UTF8ToString(output));
  },
});
