// Turns the page's life into the application's: hiding the page (another tab, the phone's home
// button, a locked screen) is going to the background, showing it again is coming back. A window
// resize or turn of the device refits the canvas.
#pragma once

namespace stage::web {

class Page;

// Watches page visibility and window size from now on, for `page` and its director. The
// application is looked up on every event, so it may be made after this call.
void install_page_lifecycle(Page& page);

// What the handlers do, callable on their own (and by tests of the page).
void page_hidden(Page& page);
void page_shown(Page& page);
void page_resized(Page& page);

}  // namespace stage::web
