#pragma once
// The game's own two system cursors: white hands with a one-pixel black outline on a
// transparent 32 x 32 field. Cursor 1 points (hot spot at the fingertip, 11,4); cursor 2 is
// the open hand shown while dragging (hot spot 15,10).
#include "platform/CursorImage.h"

namespace platform {

CursorImage MakePointingHandCursor();
CursorImage MakeDraggingHandCursor();

}  // namespace platform
