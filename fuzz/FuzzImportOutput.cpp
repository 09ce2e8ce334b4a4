// SPDX-License-Identifier: GPL-2.0-or-later
// What orvella-cli prints to the import dialog: any bytes as the module list of `import --list`
// and as the lines of an import's standard error.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "ImportModules.h"
#include "VersionTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // the list, then the error output
  const std::vector<std::string> parts = SplitInput(data, size, 2);
  for (const TSwordModule& module : ParseModuleList(parts[0])) {
    Expect(!module.Name.empty(), "a module has a name");
    for (const std::string* field : {&module.Name, &module.Language, &module.Versification})
      Expect(field->find_first_of("\t\n") == std::string::npos, "a field holds no separator");
    for (int v : module.Versions)
      Expect(v >= 0 && v < VersionCount, "versions of the table");
    const int suggested = SuggestedVersion(module, [](int v) { return v % 2 == 0; });
    Expect(suggested == -1 || (suggested >= 0 && suggested < VersionCount), "a version offered");
  }
  std::string_view rest = parts[1];
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    int percent = -1;
    std::string what;
    if (ParseProgressLine(line, percent, what))
      Expect(percent >= 0 && percent <= 100, "a percentage from 0 to 100");
    else
      Expect(percent == -1, "a line refused changes nothing");
  }
  return 0;
}
