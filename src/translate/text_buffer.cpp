#include "translate/text_buffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tovaro {

std::string zeroFilledText(std::size_t size) {
  std::string text;
  text.reserve(size);
#if defined(MADV_HUGEPAGE)
  // Transparent huge pages for the whole 2 MiB blocks inside the buffer; a
  // refused hint changes nothing.
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  if (size >= 4 * kHugePage) {
    auto begin = (reinterpret_cast<std::uintptr_t>(text.data()) + kHugePage - 1) & ~(kHugePage - 1);
    auto end = (reinterpret_cast<std::uintptr_t>(text.data()) + size) & ~(kHugePage - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  }
#endif
  text.resize(size);
  return text;
}

}  // namespace tovaro
