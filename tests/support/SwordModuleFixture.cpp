// SPDX-License-Identifier: GPL-2.0-or-later
#include "SwordModuleFixture.h"

#include <cstdlib>
#include <filesystem>

#include "TempDir.h"

namespace {

bool Run(const std::string& command) {
  // All output is discarded and only exit status 0 counts as success, so an importer that is not
  // installed yields false.
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Lower(std::string s) {
  // Only ASCII letters are lowered and other bytes stay as they are: "TestBible" becomes
  // "testbible", the name of the folder and files.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

}  // namespace

namespace {

// imp2vs writes the raw format that both RawText (Bibles) and RawCom (commentaries) read, or with
// `compress` (imp2vs options) a compressed one.
bool MakeVerseModule(const std::string& swordPath, const std::string& name,
                     const std::string& versification, const std::string& imp,
                     const std::string& confExtra, const std::string& folder,
                     const std::string& driver, const std::string& what,
                     const std::string& compress = {}) {
  // For name "TestBible" and folder "texts/rawtext" this is "modules/texts/rawtext/testbible/". It
  // serves both as the importer's output folder and as DataPath in the conf file.
  const std::string relative = "modules/" + folder + "/" + Lower(name) + "/";
  std::filesystem::create_directories(swordPath + relative);
  std::filesystem::create_directories(swordPath + "mods.d");
  // The imp source sits at the top of swordPath, outside mods.d/ and modules/.
  const std::string impFile = swordPath + Lower(name) + ".imp";
  WriteFileBytes(impFile, imp);
  // Paths are single-quoted for the shell. `compress` is appended verbatim, so it must start with
  // a space, as " -z z -b 2" does.
  if (!Run("imp2vs '" + impFile + "' -o '" + swordPath + relative + "' -v " + versification +
           compress))
    return false;
  // The conf file is written only after a successful import, so a failed import leaves no conf for
  // libsword to find. `confExtra` follows the Description line unchanged, so its lines need their
  // own newlines.
  WriteFileBytes(swordPath + "mods.d/" + Lower(name) + ".conf",
                 "[" + name + "]\nDataPath=./" + relative + "\nModDrv=" + driver +
                     "\nSourceType=OSIS\nEncoding=UTF-8\nVersification=" + versification +
                     "\nDescription=" + name + " " + what + "\n" + confExtra);
  return true;
}

}  // namespace

bool MakeSwordBible(const std::string& swordPath, const std::string& name,
                    const std::string& versification, const std::string& imp,
                    const std::string& confExtra) {
  return MakeVerseModule(swordPath, name, versification, imp, confExtra, "texts/rawtext", "RawText",
                         "test text");
}

bool MakeSwordCommentary(const std::string& swordPath, const std::string& name,
                         const std::string& versification, const std::string& imp,
                         const std::string& confExtra) {
  return MakeVerseModule(swordPath, name, versification, imp, confExtra, "comments/rawcom",
                         "RawCom", "test commentary");
}

bool MakeSwordZCommentary(const std::string& swordPath, const std::string& name,
                          const std::string& versification, const std::string& imp,
                          const std::string& driver) {
  // The compression options for imp2vs and the conf's BlockType and CompressType lines are passed
  // together, so the module on disk and its description agree.
  return MakeVerseModule(swordPath, name, versification, imp, "BlockType=VERSE\nCompressType=ZIP\n",
                         "comments/zcom", driver, "test commentary", " -z z -b 2");
}

bool MakeSwordLexicon(const std::string& swordPath, const std::string& name, const std::string& imp,
                      const std::string& confExtra) {
  const std::string relative = "modules/lexdict/rawld/" + Lower(name) + "/";
  std::filesystem::create_directories(swordPath + relative);
  std::filesystem::create_directories(swordPath + "mods.d");
  const std::string impFile = swordPath + Lower(name) + ".imp";
  WriteFileBytes(impFile, imp);
  // imp2ld writes its files under the prefix "dict" inside the folder, and DataPath names that
  // same prefix.
  if (!Run("imp2ld '" + impFile + "' -o '" + swordPath + relative + "dict'")) return false;
  WriteFileBytes(swordPath + "mods.d/" + Lower(name) + ".conf",
                 "[" + name + "]\nDataPath=./" + relative +
                     "dict\nModDrv=RawLD\nSourceType=TEI\nEncoding=UTF-8\nDescription=" + name +
                     " test dictionary\n" + confExtra);
  return true;
}

bool SystemSwordModuleInstalled(const std::string& confFileName) {
  // Only the system-wide module folder is checked, not a user's own SWORD folder.
  return std::filesystem::exists("/usr/share/sword/mods.d/" + confFileName);
}
