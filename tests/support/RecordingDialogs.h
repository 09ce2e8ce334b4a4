// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Records every keyed notice, question and list length check instead of showing a dialog, for
// the life of the object; questions get the next of `Answers`, else `Answer`.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "MessageDialogs.h"

class TRecordingDialogs : public TMessageDialogs {
 public:
  TRecordingDialogs() : previous_(SetMessageDialogs(this)) {}
  ~TRecordingDialogs() override { SetMessageDialogs(previous_); }
  TRecordingDialogs(const TRecordingDialogs&) = delete;
  TRecordingDialogs& operator=(const TRecordingDialogs&) = delete;

  void ShowMessageText(std::string_view text) override { Messages.emplace_back(text); }
  bool AskYesNo(std::string_view text, int defaultButton) override {
    Questions.emplace_back(text);
    DefaultButtons.push_back(defaultButton);
    if (Answers.empty()) return Answer;
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  void CheckListLength(THistoryListRef& list, std::string_view listName) override {
    Checks.emplace_back(std::string(listName), list.ListCount());
  }

  std::vector<std::string> Messages;
  std::vector<std::string> Questions;
  std::vector<int> DefaultButtons;                  // of each question: 0 yes, 1 no
  std::vector<std::pair<std::string, int>> Checks;  // list name, count
  bool Answer = false;
  std::deque<bool> Answers;

 private:
  TMessageDialogs* previous_;
};
