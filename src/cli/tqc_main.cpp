#include <cstdio>

int main() {
  std::fputs("tqc: not built yet\n", stderr);
  return 2;
}
