// A user setting changed for one test.
#pragma once

#include <QVariant>

#include "common/user_settings.h"

namespace testing_support {

// A setting with a value for one test; the key is removed afterwards (the
// settings file is private to the test program, but shared by its tests).
class ScopedSetting {
 public:
  ScopedSetting(const char* key, const QVariant& value) : key_(key) { tovaro::setSettingValue(key, value); }
  ~ScopedSetting() { tovaro::userSettings()->remove(key_); }
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;

 private:
  const char* key_;
};

}  // namespace testing_support
