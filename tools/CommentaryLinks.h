// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// `orvella-cli import-links --module`: the scripture references of a SWORD commentary's entries
// become the cross references of the verses the entries belong to (docs/import.md). Both ends are
// read in the module's versification and placed in the version through the standard numbering:
// libsword's Synodal counterpart of each verse, then the data set's shifts.

#include <string>
#include <vector>

struct TCommentaryLinksOptions {
  std::string Module;
  std::string SwordPath;  // empty: the modules of the usual places
  std::string DataDir;    // the version's data set
};

struct TCommentaryLinksSummary {
  int Entries = 0;     // entries with at least one reference
  int References = 0;  // verses the references name, ranges expanded
  int Dropped = 0;     // of those, references from or to a verse the version lacks
  int Unreadable = 0;  // reference parts that name no verse
  int Added = 0;       // references that were not in the data set before
  int LinkedVerses = 0;
  // The first few dropped and unreadable references, and entries of existing link files that
  // could not be read.
  std::vector<std::string> Notes;
};

// Adds the references to the data set's Links.bin/LinksP.bin, keeping those already there.
// Throws ESwordError (module), EFileOpenError / EInputError / ERangeError (the data set's
// structure or shift files), EWriteError.
TCommentaryLinksSummary ImportCommentaryLinks(const TCommentaryLinksOptions& options);
