// The faces a customer shows: the three images (mouth, whites of the eyes, eyelashes) that
// change together when the mood does.
#pragma once

#include "gameplay/customer_rig.h"
#include "gameplay/image_name.h"

namespace game {

// Image suffixes of one face, appended to the kind's prefix.
struct CustomerFace {
  const char* mouth;
  const char* white_eyes;
  const char* eyelash;
};

inline constexpr CustomerFace kCalmFace{"_mouth_1.png", "_White_Eyes_1.png", "_Eyelash_1.png"};
inline constexpr CustomerFace kSmilingFace{"_mouth_4.png", "_White_Eyes_1.png", "_Eyelash_1.png"};
inline constexpr CustomerFace kImpatientFace{"_mouth_3.png", "_White_Eyes_2.png", "_Eyelash_2.png"};

// Puts `face` on the rig of kind `kind`.
inline void show_face(const CustomerRig& rig, int kind, const CustomerFace& face) {
  rig.Mouth->set_image(ImageName(kind, face.mouth));
  rig.White_Eyes->set_image(ImageName(kind, face.white_eyes));
  rig.Eyelash->set_image(ImageName(kind, face.eyelash));
}

}  // namespace game
