// Standard input for the program under Node. Emscripten 3.1.6's own reader sees the end of input at
// once under Node 20 (from a pipe and from a file alike), so a script given on standard input
// would run no command; this one reads /dev/stdin itself, a block at a time.
Module['stdin'] = (function () {
  var fs = require('fs');
  var fd = null, buf = Buffer.alloc(65536), len = 0, at = 0, done = false;
  return function () {
    if (done) return null;
    if (at === len) {
      if (fd === null) fd = fs.openSync('/dev/stdin', 'r');
      len = fs.readSync(fd, buf, 0, buf.length, null);
      at = 0;
      if (len <= 0) {
        done = true;
        return null;
      }
    }
    return buf[at++];
  };
})();
