// Translation of dialect source text into Java source text: a fixed, ordered
// list of plain-text replacements over the whole text. It does not tokenise
// or parse; every rule applies wherever its search text occurs, also inside
// comments, strings and longer words. No rule adds or removes a line break,
// so line N of the Java text is line N of the source, and compiler messages
// lead back to the source line.
//
// Texts are UTF-8 (decode GBK files first); see replace_subtext.h for why
// byte matching only matches at character boundaries.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovaro {

// The rules, by name and in order, are listed at the top of
// translate_steps.cpp.

// TypeWords: the ten type words, each its own pass, in this order: 字节型 byte,
// 短整数型 short, 长整数型 long, 整数型 int, 单精度浮点数型 float,
// 双精度浮点数型 double, 字符型 char, 逻辑型 boolean, 文本型 String, 新 new.
std::string mapTypeWords(std::string_view text);

// The translation of `source` for the class named `className`, written as
// the rules are defined: one replacement pass per rule, in order. This is the
// definition of the result; it is slow on large texts (about two dozen
// passes).
std::string translateSourceStepByStep(std::string_view source, std::string_view className);

// The same result in a single left-to-right pass. Covers every class name
// that cannot interact with the rules' own texts (see the .cpp); nullopt for
// any other name.
std::optional<std::string> translateSourceSinglePass(std::string_view source, std::string_view className);

// The translation: the single pass when it covers the class name, else step
// by step. Reads no files and has no side effects.
std::string translateSource(std::string_view source, std::string_view className);

}  // namespace tovaro
