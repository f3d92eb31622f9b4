/*
 * Checks that every field is filled before touching the disk, makes the folders from the outside
 * in, then writes the filled template into the innermost one.
 */
#include "project/core/new_project.h"

#include <filesystem>
#include <system_error>

#include "common/core/data_folders.h"
#include "common/core/source_file.h"
#include "project/core/project_template.h"

namespace tovaro {

namespace {

void makeFolder(const std::string& path) {
  // This makes one level only, so the parent must exist already; a folder that is already there is
  // no error.
  std::error_code ignored;
  std::filesystem::create_directory(path, ignored);
}

}  // namespace

std::string defaultProjectFolder() { return writablePath("临时项目") + "/"; }

std::optional<std::string> createProject(const NewProjectFields& f) {
  if (f.projectName.empty() || f.packageName.empty() || f.className.empty() || f.parentPath.empty() ||
      f.kind.empty())
    return std::nullopt;
  // Joined with one '/' each, also after a parent path that ends in one.
  std::string project = f.parentPath + "/" + f.projectName;
  std::string package = project + "/" + f.packageName;
  makeFolder(f.parentPath);
  makeFolder(project);
  makeFolder(package);
  std::string text = fillTemplate(f.kind, f.className);
  // An unknown kind shows up here as an empty template, before any file is written.
  if (text.empty()) return std::nullopt;
  std::string file = package + "/" + f.className + sourceExtension(f.kind);
  writeSourceFile(file, text, TextEncoding::Gbk);
  return file;
}

}  // namespace tovaro
