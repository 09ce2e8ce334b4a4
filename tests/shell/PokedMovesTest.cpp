// SPDX-License-Identifier: GPL-2.0-or-later
// Moves other programs ask for over the session bus ("SetBook", "SetChapter", "SetVerse"): each
// poke is answered at once, a move never runs inside a message that is open, a burst of pokes
// moves once to the newest place, and a notebook that cannot save tells it once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTextCursor>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "BibleComboBox.h"
#include "Cp1251.h"
#include "Dde.h"
#include "DdeServer.h"
#include "EventWaits.h"
#include "FileSizeLimit.h"
#include "HistoryList.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "NoteForm.h"
#include "NoteStore.h"
#include "QtText.h"
#include "ShellFixture.h"

namespace {

// Another program on the session bus, with a connection of its own; its calls may come from any
// thread, so that the test's thread can sit in a message box meanwhile.
class TOtherProgram {
 public:
  TOtherProgram(const QString& service, const QString& name)
      : service_(service),
        name_(name),
        bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)) {}
  ~TOtherProgram() { QDBusConnection::disconnectFromBus(name_); }

  // True when the server answered without an error (within a time long enough for any machine:
  // a poke that is never answered fails the test instead of hanging it).
  bool Poke(const QString& item, const QString& data) {
    return bus_.call(Call(QStringLiteral("Poke"), {item, data}), QDBus::Block, 20000).type() ==
           QDBusMessage::ReplyMessage;
  }
  // A poke whose answer nobody waits for.
  void PokeNoReply(const QString& item, const QString& data) {
    bus_.send(Call(QStringLiteral("Poke"), {item, data}));
  }
  QDBusMessage Request(const QString& item) {
    return bus_.call(Call(QStringLiteral("Request"), {item}), QDBus::Block, 20000);
  }

 private:
  QDBusMessage Call(const QString& method, const QVariantList& arguments) const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        DdeBusName(service_), DdeObjectPath("DdeServerConv1"), QLatin1String(DdeInterface), method);
    call.setArguments(arguments);
    return call;
  }

  QString service_;
  QString name_;
  QDBusConnection bus_;
};

// Runs `work` on a thread of its own while this thread's event loop runs (the program's server
// answers meanwhile), and waits for its end.
void WhileRunning(const std::function<void()>& work) {
  std::atomic<bool> done{false};
  std::thread thread([&] {
    work();
    done = true;
  });
  WaitUntil([&] { return done.load(); }, 60000);
  thread.join();
}

// The message boxes of one test: every text, the deepest nesting, and what the user does while
// the first box is open.
class TModalBoxes {
 public:
  TModalBoxes()
      : previous_(SetBoxHandler([this](TBoxKind, const QString& text) {
          Texts.push_back(text);
          ++open_;
          Deepest = std::max(Deepest, open_);
          // A box runs the event loop until it is closed, as a modal box does.
          if (Texts.size() == 1 && WhileFirstOpen) WhileFirstOpen();
          --open_;
        })) {}
  ~TModalBoxes() { SetBoxHandler(std::move(previous_)); }
  TModalBoxes(const TModalBoxes&) = delete;
  TModalBoxes& operator=(const TModalBoxes&) = delete;

  std::vector<QString> Texts;
  int Deepest = 0;
  std::function<void()> WhileFirstOpen;

 private:
  int open_ = 0;
  TBoxHandler previous_;
};

class PokedMovesTest : public TShellTest {
 protected:
  TOrvella2Form1& Open() {
    started = Start();
    TOrvella2Form1& form = *started->Orvella2Form1();
    OpenWindows(form, {0});
    return form;
  }
  static TNoteForm1& OpenNotebook(TOrvella2Form1& form) {
    Part<QAction>(form, "NoteBook1")->trigger();
    auto* notebook = form.findChild<TNoteForm1*>(QStringLiteral("NoteForm1"));
    if (notebook == nullptr)
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TNoteForm1*>(window)) notebook = found;
    EXPECT_NE(notebook, nullptr);
    return *notebook;
  }
  static void Type(TNoteForm1& notebook, const QString& text) {
    QTextCursor cursor(notebook.RichEdit1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
  }
  static std::vector<std::string> HistoryTexts(const TOrvella2Form1& form) {
    std::vector<std::string> texts;
    for (const THistoryEntry& entry : Part<TBibleComboBox>(form, "HistoryBox")->History().Entries())
      texts.push_back(entry.Text);
    return texts;
  }
  bool WaitForPlace(const TOrvella2Form1& form, int chapter, int verse) {
    return WaitUntil([&] { return WindowPositions(form) == TPositions{{1, chapter, verse}}; });
  }

  std::unique_ptr<TOrvellaProgram> started;
};

TEST_F(PokedMovesTest, MovesPokedWhileAMessageIsOpenWaitForItAndTheSameFailureIsToldOnce) {
  TOrvella2Form1& form = Open();
  TNoteForm1& notebook = OpenNotebook(form);
  const int note = notebook.NoteVerse;
  const QString text(2000, QLatin1Char('x'));
  Type(notebook, text);
  auto full = std::make_unique<TFileSizeLimit>(
      static_cast<rlim_t>(std::filesystem::file_size(program.Dir() + "Notes/N.ibf")));

  TModalBoxes boxes;
  std::atomic<bool> firstBoxOpen{false};
  std::atomic<int> answered{0};
  int answeredWhileOpen = -1;
  TPositions whenOpened, whenClosed;
  // The user reads the first box until the other program's later pokes have been answered.
  boxes.WhileFirstOpen = [&] {
    whenOpened = WindowPositions(form);
    firstBoxOpen = true;
    WaitUntil([&] { return answered == 3; }, 20000);
    answeredWhileOpen = answered;
    whenClosed = WindowPositions(form);
  };
  const QString service = Part<TDdeServerConv>(form, "DdeServerConv1")->Service();
  WhileRunning([&] {
    TOtherProgram other(service, QStringLiteral("other"));
    EXPECT_TRUE(other.Poke(QStringLiteral("SetBook"), QStringLiteral("Битие 1:2")));
    for (int i = 0; i < 500 && !firstBoxOpen; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const char* reference : {"Битие 1:3", "Битие 1:4", "Битие 2:1"})
      if (other.Poke(QStringLiteral("SetBook"), QString::fromUtf8(reference))) ++answered;
  });
  ASSERT_TRUE(firstBoxOpen);
  // Every poke was answered while the box was open, and nothing moved inside it; the newest
  // place came after it.
  EXPECT_EQ(answeredWhileOpen, 3);
  EXPECT_EQ(whenClosed, whenOpened);
  EXPECT_TRUE(WaitForPlace(form, 2, 1));
  EXPECT_EQ(boxes.Deepest, 1);
  ASSERT_EQ(boxes.Texts.size(), 1u);
  EXPECT_TRUE(boxes.Texts[0].startsWith(QStringLiteral("Unable to write to ")));
  EXPECT_EQ(notebook.NoteVerse, note);
  EXPECT_EQ(notebook.RichEdit1->toPlainText(), text);

  // A change of the note is something new: its failure is told again.
  Type(notebook, QStringLiteral("y"));
  WhileRunning([&] {
    EXPECT_TRUE(TOtherProgram(service, QStringLiteral("again"))
                    .Poke(QStringLiteral("SetBook"), QStringLiteral("Битие 1:5")));
  });
  EXPECT_TRUE(WaitForPlace(form, 1, 5));
  EXPECT_EQ(boxes.Texts.size(), 2u);

  // With room on the disk the next move saves the note.
  full.reset();
  WhileRunning([&] {
    EXPECT_TRUE(TOtherProgram(service, QStringLiteral("room"))
                    .Poke(QStringLiteral("SetBook"), QStringLiteral("Битие 1:1")));
  });
  EXPECT_TRUE(WaitForPlace(form, 1, 1));
  EXPECT_EQ(boxes.Texts.size(), 2u);
  EXPECT_FALSE(notebook.NotesFile().Record(note).empty());
  CloseAndEnd(started);
}

TEST_F(PokedMovesTest, ABurstOfPokesMovesOnceToTheNewestPlace) {
  TOrvella2Form1& form = Open();
  TDdeServerConv& server = *Part<TDdeServerConv>(form, "DdeServerConv1");
  // The move away from the verse of the start, which the history records from then on.
  EXPECT_TRUE(server.Poke(QStringLiteral("SetBook"), QStringLiteral("Битие 1:2")).Ok());
  EXPECT_TRUE(WaitForPlace(form, 1, 2));
  // Pokes that all arrive before the program is free to move.
  for (const auto& [item, data] :
       std::initializer_list<std::pair<const char*, const char*>>{{"SetBook", "Битие 2:3"},
                                                                  {"SetBook", "Битие 1:4"},
                                                                  {"SetChapter", "2"},
                                                                  {"SetVerse", "2"}})
    EXPECT_TRUE(server.Poke(QLatin1String(item), QString::fromUtf8(data)).Ok()) << item;
  EXPECT_TRUE(WaitForPlace(form, 2, 2));
  // The superseded places were never reached: the history never had them.
  const std::vector<std::string> history = HistoryTexts(form);
  for (const char* passed : {"Битие 2:3", "Битие 1:4", "Битие 2:4"})
    EXPECT_EQ(std::count(history.begin(), history.end(), Cp(passed)), 0) << passed;
  EXPECT_EQ(std::count(history.begin(), history.end(), Cp("Битие 2:2")), 1);
  EXPECT_EQ(server.Request(QStringLiteral("SetVerse")).Data, QStringLiteral("Битие стих 7"));
  CloseAndEnd(started);
}

TEST_F(PokedMovesTest, ARequestAmongAFloodOfPokesIsAnsweredAndTheLastPokeWins) {
  TOrvella2Form1& form = Open();
  const QString service = Part<TDdeServerConv>(form, "DdeServerConv1")->Service();
  QDBusMessage answer;
  WhileRunning([&] {
    TOtherProgram other(service, QStringLiteral("flood"));
    const auto flood = [&other] {
      for (int i = 0; i < 2000; ++i)
        other.PokeNoReply(QStringLiteral("SetBook"),
                          i % 2 == 0 ? QStringLiteral("Битие 1:3") : QStringLiteral("Битие 2:4"));
    };
    flood();
    answer = other.Request(QStringLiteral("SetVerse"));
    flood();
    EXPECT_TRUE(other.Poke(QStringLiteral("SetBook"), QStringLiteral("Битие 2:1")));
  });
  ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
  ASSERT_EQ(answer.arguments().size(), 1);
  EXPECT_TRUE(answer.arguments()[0].toString().startsWith(QStringLiteral("Битие стих ")));
  EXPECT_TRUE(WaitForPlace(form, 2, 1));
  CloseAndEnd(started);
}

}  // namespace
