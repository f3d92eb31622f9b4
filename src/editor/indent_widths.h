// The editor's two indentation widths, side by side because they differ by
// rule: one nesting level is one tab width (what the component reports with
// SCI_GETTABWIDTH, used by Enter and re-indentation), while a Backspace
// right after a "{" takes a fixed four columns off its line. Changing one
// does not change the other.
#pragma once

namespace tovaro {

constexpr int kTabWidth = 2;
constexpr int kBackspaceUnindentStep = 4;

}  // namespace tovaro
