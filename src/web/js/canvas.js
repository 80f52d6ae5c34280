// The canvas's place on the page, for web/web_canvas.cpp (pointer positions from the window's
// events are turned into the canvas's own).
mergeInto(LibraryManager.library, {
  kel_canvas_left: function (selector) {
    var c = document.querySelector(UTF8ToString(selector));
    return c ? c.getBoundingClientRect().left : 0;
  },
  kel_canvas_top: function (selector) {
    var c = document.querySelector(UTF8ToString(selector));
    return c ? c.getBoundingClientRect().top : 0;
  },
});
