#include "stage_web/web_fonts.h"

#include <emscripten.h>

namespace stage::web {
namespace {

// Fonts live in `Module.stageFonts`: path -> family, plus a count of loads in flight. A font is
// read from the virtual file system (where the asset package put it) and handed to the
// FontFace API, so no second download happens.
// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(void, stage_web_load_fonts, (const char* folder_ptr), {
  const folder = UTF8ToString(folder_ptr);
  const fonts = Module.stageFonts || (Module.stageFonts = {families: {}, pending: 0});
  if (typeof FontFace === "undefined" || !document.fonts) return;  // labels use sans-serif
  let names = [];
  try {
    names = FS.readdir(folder);
  } catch (e) {
    return;
  }
  for (const name of names) {
    const lower = name.toLowerCase();
    if (!lower.endsWith(".ttf") && !lower.endsWith(".otf")) continue;
    const path = (folder.endsWith("/") ? folder : folder + "/") + name;
    const family = "stage-" + name.slice(0, name.lastIndexOf(".")).replace(/[^A-Za-z0-9_-]/g, "_");
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      continue;
    }
    fonts.pending++;
    const face = new FontFace(family, bytes.slice().buffer);
    face.load()
        .then(loaded => {
          document.fonts.add(loaded);
          fonts.families[path] = family;
        })
        .catch(error => console.warn("font " + name + " cannot be used: " + error))
        .finally(() => fonts.pending--);
  }
});
// clang-format on

// JavaScript, which the C++ formatter would break:
// clang-format off
EM_JS(int, stage_web_fonts_pending, (), {
  return Module.stageFonts ? Module.stageFonts.pending : 0;
});
// clang-format on

}  // namespace

void start_loading_fonts(const std::string& folder) {
  stage_web_load_fonts(folder.c_str());
}

bool fonts_ready() {
  return stage_web_fonts_pending() == 0;
}

}  // namespace stage::web
