// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Small SWORD modules made in a test from literal text with libsword-utils' importers (imp2vs for
// Bible texts and commentaries, imp2ld for lexicons), in a folder that serves as --sword-path
// (mods.d/ and modules/ inside). When the importers are not installed the writers return false
// and the test skips.

#include <string>

// `imp` is the module in imp format ("$$$Gen 1:1" lines followed by OSIS text), `versification`
// a SWORD versification name ("KJV", "Synodal"). `confExtra` lines are added to the module's conf
// file. True when the module was made.
bool MakeSwordBible(const std::string& swordPath, const std::string& name,
                    const std::string& versification, const std::string& imp,
                    const std::string& confExtra = {});

// A commentary in the same form, stored as a RawCom module.
bool MakeSwordCommentary(const std::string& swordPath, const std::string& name,
                         const std::string& versification, const std::string& imp,
                         const std::string& confExtra = {});

// The same compressed, one block per verse, as a zCom module (`driver` may name another, for a
// module whose conf file names the wrong one): damage to its block index makes libsword report
// errors for the verses of the lost blocks, as it does for a damaged module.
bool MakeSwordZCommentary(const std::string& swordPath, const std::string& name,
                          const std::string& versification, const std::string& imp,
                          const std::string& driver = "zCom");

// A lexicon ("$$$key" lines followed by TEI text), stored as a RawLD module.
bool MakeSwordLexicon(const std::string& swordPath, const std::string& name, const std::string& imp,
                      const std::string& confExtra = {});

// True when the system has the named SWORD module (for tests on installed modules).
bool SystemSwordModuleInstalled(const std::string& confFileName);
