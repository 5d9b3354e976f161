// The keys the game listens to: Escape (also Android's back) pauses and resumes, Space and
// Enter press a popup's main button, M switches the sound, F9 saves the session in the browser.
#pragma once

#include "stage/key.h"

namespace game {

inline const stage::KeyMap kGameKeys{stage::Key::Escape, stage::Key::Space, stage::Key::Enter,
                                     stage::Key::M, stage::Key::F9};

}  // namespace game
