// A zero-filled text buffer for large outputs.
#pragma once

#include <cstddef>
#include <string>

namespace tovaro {

// A text of `size` zero bytes. Fresh memory costs a page fault per 4 KiB page
// when first written, which for a 100 MB text can take longer than the work
// done on it; where the system offers larger pages, a large buffer asks for
// them before it is filled.
std::string zeroFilledText(std::size_t size);

}  // namespace tovaro
