/*
 * Pins how the JDK and locale that runs get are chosen and handed over. planJavaEnvironment turns
 * a JDK folder and a locale flag into a list of variables plus a problem text.
 * setUpJavaEnvironment reads the process's own variables, finds the JDK and writes the result into
 * an EnvironmentStore, leaving the process as it was. environmentWith then lays such overrides
 * over an inherited environment array. The set-up test needs a real JDK on the machine.
 */
#include "runner/core/java_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace tovaro;

TEST(JavaEnvironment, PlanWithAndWithoutJdk) {
  // The flag says whether the locale can stay: true plans only JAVA_HOME and PATH, false adds
  // LC_ALL and LANG.
  JavaEnvironment with = planJavaEnvironment(std::string("/opt/j d k"), true);
  ASSERT_EQ(with.variables.size(), 2u);
  EXPECT_EQ(with.variables[0], (std::pair<std::string, std::string>("JAVA_HOME", "/opt/j d k")));
  EXPECT_EQ(with.variables[1].second,
            std::string("/opt/j d k/bin:/opt/j d k/jre/bin:") + kStandardSystemPath);
  EXPECT_TRUE(with.problem.empty());

  JavaEnvironment without = planJavaEnvironment(std::nullopt, false);
  ASSERT_EQ(without.variables.size(), 3u);
  EXPECT_EQ(without.variables[0], (std::pair<std::string, std::string>("PATH", kStandardSystemPath)));
  EXPECT_EQ(without.variables[1], (std::pair<std::string, std::string>("LC_ALL", "C.UTF-8")));
  EXPECT_EQ(without.variables[2], (std::pair<std::string, std::string>("LANG", "C.UTF-8")));
  EXPECT_NE(without.problem.find("JDK"), std::string::npos);
  // The problem text must fit on a single output line.
  EXPECT_EQ(without.problem.find('\n'), std::string::npos);
}

TEST(JavaEnvironment, LocaleChoice) {
  EXPECT_EQ(effectiveLocale("", "", "zh_CN.UTF-8"), "zh_CN.UTF-8");
  // The first non-empty argument decides, even if it is not UTF-8 and a later one is.
  EXPECT_EQ(effectiveLocale("", "C", "zh_CN.UTF-8"), "C");
  EXPECT_EQ(effectiveLocale("POSIX", "C.UTF-8", "zh_CN.UTF-8"), "POSIX");
  EXPECT_TRUE(namesUtf8("C.utf8"));
  EXPECT_TRUE(namesUtf8("en_US.UTF-8"));
  EXPECT_FALSE(namesUtf8("zh_CN.GB18030"));
  EXPECT_FALSE(namesUtf8(""));
}

// The runs get the JDK and a UTF-8 locale; the program's own environment
// stays exactly as it was.
TEST(JavaEnvironment, SetUpFindsTheSystemJdkAndALocaleForTheRunsOnly) {
  ::setenv("LC_ALL", "POSIX", 1);
  ::setenv("PATH", "/usr/bin:/bin", 1);
  ::unsetenv("JAVA_HOME");
  EnvironmentStore runs;
  JavaEnvironment env = setUpJavaEnvironment(runs);
  ASSERT_TRUE(env.javaHome.has_value());
  EXPECT_EQ(runs.get("JAVA_HOME"), *env.javaHome);
  // rfind from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(runs.get("PATH").rfind(*env.javaHome + "/bin:", 0), 0u);
  EXPECT_EQ(runs.get("LC_ALL"), "C.UTF-8");
  EXPECT_STREQ(std::getenv("LC_ALL"), "POSIX");
  EXPECT_STREQ(std::getenv("PATH"), "/usr/bin:/bin");
  EXPECT_EQ(std::getenv("JAVA_HOME"), nullptr);
  // A UTF-8 name this system has no locale for is not kept.
  ::setenv("LC_ALL", "xx_YY.UTF-8", 1);
  EnvironmentStore again;
  // Four means JAVA_HOME, PATH, LC_ALL and LANG: the name passes for UTF-8, so the set-up must
  // also check that the locale exists.
  EXPECT_EQ(setUpJavaEnvironment(again).variables.size(), 4u);
  EXPECT_EQ(again.get("LC_ALL"), "C.UTF-8");
  // A UTF-8 locale that exists is kept.
  ::setenv("LC_ALL", "C.UTF-8", 1);
  ::setenv("LANG", "C.UTF-8", 1);
  EnvironmentStore kept;
  env = setUpJavaEnvironment(kept);
  EXPECT_EQ(env.variables.size(), 2u);
}

TEST(JavaEnvironment, ChildEnvironmentIsTheInheritedOneWithTheOverrides) {
  char a[] = "PATH=/usr/bin", b[] = "HOME=/root", c[] = "LC_ALL=POSIX", d[] = "PATHX=kept";
  char* inherited[] = {a, b, c, d, nullptr};
  // PATH comes twice: the last value wins and appears once. PATHX must survive, so names are
  // compared up to the equals sign, not by prefix.
  EnvironmentOverrides overrides = {{"PATH", "/jdk/bin"}, {"LC_ALL", "C.UTF-8"}, {"PATH", "/jdk/bin:/bin"}};
  std::vector<std::string> expected = {"HOME=/root", "PATHX=kept", "LC_ALL=C.UTF-8", "PATH=/jdk/bin:/bin"};
  EXPECT_EQ(environmentWith(inherited, overrides), expected);
}
