// The Windows virtual-key codes of Qt keys: the editor's key rules and the
// bound routines name keys by these codes.
#pragma once

namespace tovaro {

// The codes the rules name.
constexpr int kVkBackspace = 0x08;
constexpr int kVkEnter = 0x0D;
constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;
constexpr int kVkDown = 0x28;
constexpr int kVkV = 0x56;
constexpr int kVkX = 0x58;
constexpr int kVkY = 0x59;
constexpr int kVkZ = 0x5A;

// The Windows virtual-key code of a Qt key (Backspace 8, Enter 13, Control
// 0x11, Down 40, V 0x56 ...). Shifted punctuation gives the code of its key
// ('(' gives '9'). 0 for keys without a code.
int virtualKeyFromQt(int qtKey);

}  // namespace tovaro
