// TrueType files of the asset folder, registered with the page as web fonts so that canvas text
// can use them. Registration is asynchronous: the game must not make its first label before
// `fonts_ready()`.
#pragma once

#include <string>

namespace stage::web {

// Starts loading every .ttf and .otf file directly inside `folder` (in the virtual file system).
void start_loading_fonts(const std::string& folder);
// True once every font started above has loaded or failed.
bool fonts_ready();
// The registered families live in `Module.stageFonts.families`, keyed by file path; the text
// rasteriser reads them there.

}  // namespace stage::web
