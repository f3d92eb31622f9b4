// The text of the notice tab (UTF-8, lines joined by CR LF).
#pragma once

#include <string>

namespace tovaro {

const std::string& noticeText();

}  // namespace tovaro
