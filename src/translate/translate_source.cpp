/*
 * Tries the single pass first; its nullopt, returned before any translating, selects the
 * step-by-step route.
 */
#include "translate/translate_source.h"

namespace tovaro {

std::string translateSource(std::string_view source, std::string_view className) {
  if (auto java = translateSourceSinglePass(source, className)) return std::move(*java);
  return translateSourceStepByStep(source, className);
}

}  // namespace tovaro
