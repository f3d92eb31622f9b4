// Listing a project folder and the path rules of opening files. Qt-free.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/core/text_utils.h"  // containsIgnoringCase, used with these names

namespace tovaro {

// Full paths of the folders in `folder`, names starting with "." skipped.
// Symbolic links to folders are not followed, so a link loop cannot make the
// folder walk endless. Sorted by name.
std::vector<std::string> listSubfolders(const std::string& folder);

// Names of the entries in `folder` that are not folders and match `mask`
// ("*.*" and "*" match every name). `afterEachName` runs after each name
// found. Sorted by name.
std::vector<std::string> listFiles(const std::string& folder, const std::string& mask,
                                   const std::function<void()>& afterEachName = {});

// The text after the last "/"; the whole path when it has none.
std::string fileNameFromPath(const std::string& path);

// `folder` + "/" + `name`, without doubling a trailing "/".
std::string joinPath(const std::string& folder, const std::string& name);

// Whether a path names a source file to open: it contains ".tq" or ".java"
// anywhere, ignoring letter case.
bool isSourcePath(const std::string& path);

}  // namespace tovaro
