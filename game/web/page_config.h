// What the game's page and its C++ side agree on.
#pragma once

namespace bc_web {

// Progress lives in localStorage entries named this plus the store key, e.g.
// "burger-counter:UNLOCK_LEVEL_2_KEY".
inline constexpr const char* kStorePrefix = "burger-counter:";
// The canvas of web/index.html.
inline constexpr const char* kCanvasSelector = "#canvas";
// The hint web/index.html lays over the canvas while the device is held upright.
inline constexpr const char* kTurnHintSelector = "#rotate";
// Where the asset package of web/page.js is unpacked in the virtual file system.
inline constexpr const char* kAssetRoot = "/assets";
// The page's global the Android WebView host calls from its back button:
// `window.burgerCounterBack()` delivers Escape and returns whether the game handled it (false:
// the host leaves the app).
inline constexpr const char* kBackFunction = "burgerCounterBack";

}  // namespace bc_web
