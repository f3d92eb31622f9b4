#pragma once
// The component's marker and indicator numbers, in one place so that features
// sharing a margin never take the same number.

namespace tovaro {

constexpr int kLineMarker = 0;                 // the first-error line marker (arrow)
constexpr int kMoreTextMarker = 1;             // the more-text marker of a long document
constexpr int kBreakpointMarker = 2;           // a breakpoint (red dot)
constexpr int kDebugLineMarker = 3;            // the debugger's current line (arrow)
constexpr int kDebugLineBackgroundMarker = 4;  // the debugger's current line (background)
constexpr int kErrorMarker = 5;                // an error found while typing
constexpr int kWarningMarker = 6;              // a warning found while typing

constexpr int kErrorIndicator = 8;    // squiggle under an error's span
constexpr int kWarningIndicator = 9;  // squiggle under a warning's span

}  // namespace tovaro
