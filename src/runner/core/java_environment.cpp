/*
 * Plans the variables for a run as a list, then copies that list into the store. The inherited
 * locale is read from the store before anything is written there, because the plan may replace it.
 * A missing JDK does not stop the set-up: the search path and locale are still set.
 */
#include "runner/core/java_environment.h"

#include <locale.h>

#include <clocale>

#include "common/core/java_home.h"
#include "common/core/text_utils.h"
#include "runner/core/environment_store.h"

namespace tovaro {

const char* const kStandardSystemPath = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin";

namespace {

bool localeExists(const std::string& name) {
  // Creating the locale shows whether the system has it, without changing the locale this process
  // uses.
  locale_t probe = ::newlocale(LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  if (probe == static_cast<locale_t>(nullptr)) return false;
  ::freelocale(probe);
  return true;
}

}  // namespace

std::string effectiveLocale(const std::string& lcAll, const std::string& lcCtype, const std::string& lang) {
  if (!lcAll.empty()) return lcAll;
  if (!lcCtype.empty()) return lcCtype;
  return lang;
}

bool namesUtf8(const std::string& locale) {
  return containsIgnoringCase(locale, "utf-8") || containsIgnoringCase(locale, "utf8");
}

JavaEnvironment planJavaEnvironment(const std::optional<std::string>& javaHome, bool inheritedUtf8Locale) {
  JavaEnvironment env;
  env.javaHome = javaHome;
  if (javaHome) {
    env.variables.emplace_back("JAVA_HOME", *javaHome);
    env.variables.emplace_back("PATH", *javaHome + "/bin:" + *javaHome + "/jre/bin:" + kStandardSystemPath);
  } else {
    env.variables.emplace_back("PATH", kStandardSystemPath);
    env.problem =
        "未找到 Java 开发工具 (JDK)，无法编译和运行：请安装 openjdk-17-jdk，或把 JDK 放在运行目录的 Match/k "
        "下。";
  }
  if (!inheritedUtf8Locale) {
    // LC_ALL outranks the other two, so an inherited LC_CTYPE of "C" cannot undo the choice.
    env.variables.emplace_back("LC_ALL", "C.UTF-8");
    env.variables.emplace_back("LANG", "C.UTF-8");
  }
  return env;
}

JavaEnvironment setUpJavaEnvironment(EnvironmentStore& store) {
  std::string locale = effectiveLocale(store.get("LC_ALL"), store.get("LC_CTYPE"), store.get("LANG"));
  // With all three variables empty the name is "", which names no UTF-8, so C.UTF-8 gets planned.
  JavaEnvironment env = planJavaEnvironment(findJavaHome(), namesUtf8(locale) && localeExists(locale));
  for (const auto& [name, value] : env.variables) store.set(name, value);
  return env;
}

}  // namespace tovaro
