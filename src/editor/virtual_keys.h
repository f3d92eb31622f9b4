// Translation of Qt keys and mouse state into the Windows values the editor's
// procedures and event routines receive.
#pragma once

#include <Qt>
#include <cstdint>

namespace tovaro {

// The Windows virtual-key code of a Qt key (Backspace 8, Enter 13, Control
// 0x11, Down 40, V 0x56 ...). Shifted punctuation gives the code of its key
// ('(' gives '9'). 0 for keys without a code.
int virtualKeyFromQt(int qtKey);

// The key flags of a mouse message (left 1, right 2, Shift 4, Control 8).
std::uintptr_t mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace tovaro
