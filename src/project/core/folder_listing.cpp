/*
 * Reads a folder's names through one shared walk that filters, reports and sorts them; the two
 * public listings differ only in the filter they pass. The filters look up each entry's kind by
 * its joined path. The remaining functions work on the path text alone and never touch the disk.
 */
#include "project/core/folder_listing.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>

#include "common/core/unique_handles.h"

namespace tovaro {
namespace {

enum class EntryKind { Folder, File, Other };

// Folders are taken without following links; everything else that exists
// (files and links to files) counts as a file.
EntryKind kindOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return EntryKind::Other;
  if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
  if (S_ISLNK(st.st_mode)) {
    // A link whose target cannot be examined still counts as a file, while a link to a folder is
    // Other and so appears in neither listing.
    if (::stat(path.c_str(), &st) != 0) return EntryKind::File;
    return S_ISDIR(st.st_mode) ? EntryKind::Other : EntryKind::File;
  }
  return EntryKind::File;
}

// Names in the order a Windows folder lists them: letter case ignored first.
void sortNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    // "b", "a", "A" sort as "A", "a", "b": the plain comparison settles names that differ only in
    // case, so their order is fixed.
    std::string la = asciiLowered(a), lb = asciiLowered(b);
    return la != lb ? la < lb : a < b;
  });
}

// `afterEachName` runs during the walk, in the directory's own order and only for kept names. A
// folder that cannot be opened gives an empty list.
template <typename Keep>
std::vector<std::string> entries(const std::string& folder, Keep keep,
                                 const std::function<void()>& afterEachName = {}) {
  std::vector<std::string> names;
  UniqueDir dir(::opendir(folder.c_str()));
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!keep(name)) continue;
    names.push_back(name);
    if (afterEachName) afterEachName();
  }
  sortNames(names);
  return names;
}

}  // namespace

std::vector<std::string> listSubfolders(const std::string& folder) {
  std::vector<std::string> names = entries(folder, [&](const std::string& name) {
    return name[0] != '.' && kindOf(joinPath(folder, name)) == EntryKind::Folder;
  });
  for (std::string& name : names) name = joinPath(folder, name);
  return names;
}

std::vector<std::string> listFiles(const std::string& folder, const std::string& mask,
                                   const std::function<void()>& afterEachName) {
  // "*.*" needs its own test because fnmatch would demand a dot and leave out a name such as
  // "Makefile".
  bool everything = mask == "*.*" || mask == "*";
  std::vector<std::string> names = entries(
      folder,
      [&](const std::string& name) {
        // The mask is tested first, so names that do not match cost no file lookup.
        if (!everything && ::fnmatch(mask.c_str(), name.c_str(), 0) != 0) return false;
        return kindOf(joinPath(folder, name)) == EntryKind::File;
      },
      afterEachName);
  return names;
}

std::string fileNameFromPath(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joinPath(const std::string& folder, const std::string& name) {
  // An empty folder gives the bare name, which stays relative instead of becoming "/name".
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool isSourcePath(const std::string& path) {
  return containsIgnoringCase(path, ".tq") || containsIgnoringCase(path, ".java");
}

}  // namespace tovaro
