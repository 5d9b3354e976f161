// Touches on the page are the game's: a long press opens no menu and nothing on the page can be
// dragged, wherever the finger is (the canvas, the loading screen, the turn hint, the notices),
// and zooming stays off through `touch-action: none` in the style (the viewport itself allows
// zoom, as a page should for those who need it).
"use strict";

(function () {
  const cancel = event => event.preventDefault();
  for (const kind of ["contextmenu", "dragstart", "selectstart"]) {
    document.addEventListener(kind, cancel, {capture: true});
  }
})();
