// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A program folder with a small standard structure and version 0 (ORT, Bulgarian) holding one
// book of 7 verses, its word list written by the test; the engine's questions are recorded.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DataSetWriter.h"
#include "StandardStructure.h"
#include "TestProgram.h"
#include "WordListFixture.h"

class TOneBookVersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteStandardStructure(program.Dir(), SmallStandardStructure({}));
    LoadStandardStructure();
  }
  // Writes the version with the given word list (none: no word-list files).
  void WriteVersion(std::optional<std::vector<TWordEntry>> words) {
    TDataSet set;
    set.Books = {{1, "Битие", "Битие", "Бит", {7}}};
    set.Words = std::move(words);
    WriteDataSet(Dir(), set);
  }
  std::string Dir() const { return program.Dir() + "ORT/"; }

  TTestProgram program;
  TRecordingPrompts prompts;
};
