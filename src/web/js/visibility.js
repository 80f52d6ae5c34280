// Tells the C++ side when the tab is hidden or the page put away (the phone locks, the player
// switches apps) and when it is shown again; each change once.
var KelVisibilityLibrary = {
  kel_web_watch_visibility: function(callback) {
    if (typeof document === 'undefined') return;
    var shown = !document.hidden;
    var tell = function(now) {
      if (now === shown) return;
      shown = now;
      {{{ makeDynCall('vi', 'callback') }}}(now ? 1 : 0);
    };
    document.addEventListener('visibilitychange', function() { tell(!document.hidden); });
    window.addEventListener('pagehide', function() { tell(false); });
    window.addEventListener('pageshow', function() { tell(!document.hidden); });
  },
};
mergeInto(LibraryManager.library, KelVisibilityLibrary);
