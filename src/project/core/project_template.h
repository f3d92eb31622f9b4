// The three built-in source templates of a new project. Each template's name
// is also its project kind and the placeholder word that the class name
// replaces.
#pragma once

#include <string>

namespace tovaro {

extern const char* const kKindPlainJava;      // "原生程序": a plain Java program
extern const char* const kKindChineseSource;  // "中文封装": a dialect program (.tq)
extern const char* const kKindWindowProgram;  // "窗口程序": a JavaFX window program

// The template of a kind as UTF-8 text (lines joined by CR LF); "" for any
// other kind text.
std::string templateText(const std::string& kind);

// The template with every occurrence of its placeholder word replaced by
// `className` (letter case significant); "" for any other kind text.
std::string fillTemplate(const std::string& kind, const std::string& className);

// The source file's extension for a kind: ".tq" for "中文封装", else ".java".
std::string sourceExtension(const std::string& kind);

// The kind a file's name calls for: "中文封装" for a ".tq" file, "原生程序"
// for a ".java" file (letter case ignored), "" for any other name.
std::string kindForFileName(const std::string& name);

}  // namespace tovaro
