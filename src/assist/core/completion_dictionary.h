// The completion dictionary: the dialect's keywords, their Java words, type
// names and a few statement templates, in the order the list shows them.
#pragma once

#include <string>
#include <vector>

namespace tovaro {

// The 112 words, GBK.
const std::vector<std::string>& completionDictionary();

// Whether `gbk` is one of the dictionary's words.
bool isDictionaryWord(const std::string& gbk);

}  // namespace tovaro
