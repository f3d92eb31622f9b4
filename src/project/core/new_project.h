// Making a new project on disk: the project folder, the package folder in it
// and one source file made from the kind's template.
#pragma once

#include <optional>
#include <string>

namespace tovaro {

struct NewProjectFields {
  std::string projectName;  // the project folder's name
  std::string packageName;  // one folder name, dots and all
  std::string className;    // the source file's name and the template's word
  std::string parentPath;   // where the project folder is made
  std::string kind;         // a template name
};

// The default parent path: the run directory's 临时项目 folder, with a
// trailing '/'.
std::string defaultProjectFolder();

// Creates, one level each and ignoring failures, P, P/N and P/N/K, then
// writes the filled template as GBK to P/N/K/C + extension, replacing an
// existing file. Returns that file's path (also when writing failed, as the
// file is opened all the same), or nullopt when a field is empty or the kind
// is none of the templates (the folders then stay).
std::optional<std::string> createProject(const NewProjectFields& fields);

}  // namespace tovaro
