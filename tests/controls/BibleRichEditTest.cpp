// SPDX-License-Identifier: GPL-2.0-or-later
// The verse text view as a widget, offscreen: painting, mouse, keys, wheel, clipboard and the
// accessibility interface.

#include "BibleRichEdit.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <random>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "ProgramValues.h"
#include "RecordingBoxes.h"

namespace {

// The button stays held in `buttons()` for press, move and double-click, and is empty on release,
// as Qt reports it after a button goes up. The global point is mapped from the widget so that
// either coordinate the view reads agrees.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButton button = Qt::LeftButton) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, held, modifiers);
  QApplication::sendEvent(widget, &event);
}

// Only a key release is sent. The tests below show the view and its scroll bar acting on the
// release.
void SendKeyUp(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = {}) {
  QKeyEvent event(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(widget, &event);
}

// The fixture gives the view a 400 x 200 size and a Cyrillic-charset font. It points
// MarkedWordList at `marked` with MarkFound on, so every "земята" in a chapter is drawn as a found
// word.
class BibleRichEditTest : public ::testing::Test {
 protected:
  BibleRichEditTest() {
    view.Doc().MarkedWordList = &marked;
    view.Doc().MarkFound = true;
    view.Doc().Font = {"DejaVu Sans", 10, 0, RUSSIAN_CHARSET, 0};
    view.resize(400, 200);
  }

  // A chapter as the Bible window builds it: title, chapter line, then each verse on a row of its
  // own with a bold number; verse `current` in green.
  void AppendChapter(int verses, int current = 0) {
    // The colour is set before each AddHeadAndBody so that only the current verse's head and body
    // take CurrentVerseColor. CurStart is taken before the append and CurEnd after it, so the
    // current range covers the verse's line break, number and body. The body carries the italic,
    // bold and footnote marks.
    TBibleRichText& doc = view.Doc();
    view.Clear();
    view.AddHeadAndBody(Cp("Битие\r\n"), "");
    view.AddHeadAndBody(Cp("Глава 1\r\n"), "");
    for (int k = 1; k <= verses; ++k) {
      doc.Font.Color = k == current ? CurrentVerseColor : 0;
      if (k == current) {
        doc.CurVerse = k;
        doc.CurStart = static_cast<int>(doc.ViewText.size());
      }
      view.AddHeadAndBody(
          "\r\n" + std::to_string(k) + " ",
          Cp("В начало |Бог| сътвори \\небето\\ и земята {бел.} ") + std::to_string(k));
      if (k == current) doc.CurEnd = static_cast<int>(doc.ViewText.size());
    }
  }

  // The x of the middle of character `index` of box `b`.
  QPoint CharPoint(const TTextBox& box, int index) {
    // The prefix width gives the character's left edge, and half its own width gives the middle.
    // Subtracting ScrollPos turns document y into widget y, so the point stays right after
    // scrolling.
    const std::string_view t = view.Doc().BoxText(box);
    TQtTextMeasurer& m = view.Measurer();
    const int left = m.TextWidth(view.Doc().BoxFont(box), t.substr(0, static_cast<size_t>(index)));
    const int width = m.TextWidth(view.Doc().BoxFont(box), t.substr(static_cast<size_t>(index), 1));
    return {box.Left + left + width / 2, (box.Top + box.Bottom) / 2 - view.ScrollPos()};
  }

  // The first box whose text is `text`.
  const TTextBox& BoxOf(const std::string& text) {
    // A miss records a test failure and falls back to the first box, so the calling test still
    // runs to its end.
    for (const TTextBox& box : view.Doc().Boxes)
      if (view.Doc().BoxText(box) == text) return box;
    ADD_FAILURE() << "no box " << text;
    return view.Doc().Boxes.front();
  }

  std::vector<std::string> marked{Cp("земята")};
  TBibleRichEdit1 view;
};

// Alpha is ignored; only the three colour channels are compared.
bool IsBackground(QRgb pixel, const QColor& back) {
  return qRed(pixel) == back.red() && qGreen(pixel) == back.green() && qBlue(pixel) == back.blue();
}

// Ink (not background) pixels in a rectangle of device pixels.
int InkIn(const QImage& image, const QRect& rect, const QColor& back) {
  int ink = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (!IsBackground(image.pixel(x, y), back)) ++ink;
  return ink;
}

// The image has ratio times the widget's pixels and carries the ratio, so render draws in logical
// coordinates at device resolution.
QImage Render(QWidget& widget, qreal ratio) {
  QImage image(widget.size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  widget.render(&image);
  return image;
}

}  // namespace

// With no text, the area left of TextRight holds background only, and the scroll bar has nothing
// to scroll.
TEST_F(BibleRichEditTest, EmptyViewPaintsItsBackground) {
  view.SetColor(QColor(0x20, 0x40, 0x60));
  view.Paint();
  const QImage image = view.grab().toImage();
  EXPECT_EQ(InkIn(image, QRect(0, 0, view.TextRight(), view.height()), view.Color()), 0);
  EXPECT_FALSE(view.ScrollBar->isEnabled());
}

// Boxes below the view or holding only blanks are skipped. For each box, the ink at ratio 2 is
// compared with the ink at ratio 1. A plain 2x enlargement would give exactly four times the ink
// and only uniform 2 x 2 blocks. The bounds 2x to 6x and the block scan detect text drawn at the
// higher resolution instead.
TEST_F(BibleRichEditTest, ChapterPaintsTextWhereItsBoxesStandSharpAtEveryPixelRatio) {
  AppendChapter(3);
  view.Paint();
  const TBibleRichText& doc = view.Doc();
  ASSERT_TRUE(doc.LaidOut());
  EXPECT_EQ(doc.TotalChars, view.CharCount());
  const QColor back = view.Color();
  const QImage one = Render(view, 1);
  const QImage two = Render(view, 2);
  int boxesWithText = 0;
  for (const TTextBox& box : doc.Boxes) {
    if (box.Bottom > view.height()) break;
    const std::string_view t = doc.BoxText(box);
    if (t.find_first_not_of(' ') == std::string_view::npos) continue;
    ++boxesWithText;
    const QRect rect(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);
    const int ink1 = InkIn(one, rect, back);
    const int ink2 = InkIn(two, QRect(rect.topLeft() * 2, rect.size() * 2), back);
    EXPECT_GT(ink1, 0) << t;
    // Drawn at the device's resolution, not enlarged: four times the pixels, and not every 2 x 2
    // block of one colour.
    EXPECT_GT(ink2, 2 * ink1) << t;
    EXPECT_LT(ink2, 6 * ink1) << t;
  }
  // Three verses give six boxes with text, from their numbers and bodies, before title and chapter
  // are counted.
  EXPECT_GE(boxesWithText, 6);
  bool blocky = true;
  for (int y = 0; y + 1 < two.height() && blocky; y += 2)
    for (int x = 0; x + 1 < 2 * view.TextRight() && blocky; x += 2)
      blocky = two.pixel(x, y) == two.pixel(x + 1, y) && two.pixel(x, y) == two.pixel(x, y + 1) &&
               two.pixel(x, y) == two.pixel(x + 1, y + 1);
  EXPECT_FALSE(blocky);

  // Right of the last box of the title row, and below the text: background only.
  const TTextBox& title = doc.Boxes.front();
  const int titleEnd = view.Measurer().TextWidth(doc.BoxFont(title), doc.BoxText(title));
  EXPECT_EQ(InkIn(one, QRect(titleEnd + 2, title.Top, 100, title.Bottom - title.Top), back), 0);
  const int bottom = doc.Boxes.back().Bottom + 2;
  if (bottom < view.height()) {
    EXPECT_EQ(InkIn(one, QRect(0, bottom, view.TextRight(), view.height() - bottom), back), 0);
  }
}

// Marking happens per fragment: both verses' "земята" and footnotes get their colours, even inside
// the green current verse.
TEST_F(BibleRichEditTest, FoundWordsFootnotesAndTheCurrentVerseHaveTheirColours) {
  AppendChapter(2, 2);
  view.Paint();
  const TBibleRichText& doc = view.Doc();
  std::vector<uint32_t> found, notes;
  for (const TTextFrag& frag : doc.Frags) {
    if (frag.Text == Cp("земята")) found.push_back(frag.Font.Color);
    if (frag.Text == Cp("{бел.}")) notes.push_back(frag.Font.Color);
  }
  EXPECT_EQ(found, (std::vector<uint32_t>{FoundWordColor, FoundWordColor}));
  EXPECT_EQ(notes, (std::vector<uint32_t>{FootntColor, FootntColor}));

  // The pixels of the found word are red, those of the current verse's number green.
  const QImage image = view.grab().toImage();
  // A tolerance of 40 per channel lets antialiased edge pixels count as the colour.
  auto hasColour = [&](const TTextBox& box, QColor colour) {
    for (int y = box.Top; y < box.Bottom; ++y)
      for (int x = box.Left; x < box.Right && x < view.TextRight(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
            std::abs(c.blue() - colour.blue()) < 40)
          return true;
      }
    return false;
  };
  EXPECT_TRUE(hasColour(BoxOf(Cp("земята")), Qt::red));
  EXPECT_TRUE(hasColour(BoxOf("2 "), QColor(0, 0x80, 0)));
  EXPECT_FALSE(hasColour(BoxOf("1 "), QColor(0, 0x80, 0)));
}

// The copy button and the global CopySource follow whether a selection exists. Both are reset at
// the end because `copy` dies with the test while CopySource outlives it.
TEST_F(BibleRichEditTest, MouseSelectsByDragShiftClickAndWordClick) {
  QToolButton copy;
  view.CopyBtn = &copy;
  AppendChapter(2);
  view.Paint();
  const TTextBox& verse = BoxOf(Cp("В начало "));
  // Drag left to right from "н" to "о" of "начало": the character under the release is left out.
  SendMouse(&view, QEvent::MouseButtonPress, CharPoint(verse, 2));
  // During the drag the selection runs from character 2 up to, not including, character 4: "на".
  SendMouse(&view, QEvent::MouseMove, CharPoint(verse, 4));
  EXPECT_EQ(view.SelText(), Cp("на"));
  SendMouse(&view, QEvent::MouseButtonRelease, CharPoint(verse, 7));
  EXPECT_EQ(view.SelText(), Cp("начал"));
  EXPECT_TRUE(copy.isEnabled());
  EXPECT_EQ(CopySource, &view);
  // Shift-click before the selection extends it from its far end.
  SendMouse(&view, QEvent::MouseButtonPress, CharPoint(verse, 0), Qt::ShiftModifier);
  SendMouse(&view, QEvent::MouseButtonRelease, CharPoint(verse, 0), Qt::ShiftModifier);
  EXPECT_EQ(view.SelText(), Cp("В начал"));
  // A click without AutoMark empties the selection.
  SendMouse(&view, QEvent::MouseButtonPress, CharPoint(verse, 3));
  SendMouse(&view, QEvent::MouseButtonRelease, CharPoint(verse, 3));
  EXPECT_EQ(view.SelText(), "");
  EXPECT_FALSE(copy.isEnabled());
  EXPECT_EQ(CopySource, nullptr);
  // With AutoMark a click selects the word.
  view.SetAutoMark(true);
  SendMouse(&view, QEvent::MouseButtonPress, CharPoint(verse, 4));
  SendMouse(&view, QEvent::MouseButtonRelease, CharPoint(verse, 4));
  EXPECT_EQ(view.SelText(), Cp("начало"));
  view.CopyBtn = nullptr;
  CopySource = nullptr;
}

// A right press calls Enable0 with the selected text and updates the menu's items. Item 2,
// disabled beforehand, is enabled again. The left press later passes an empty selection, so
// Enable0 returns false and item 0 is disabled.
TEST_F(BibleRichEditTest, PressEnablesPopupItemsAndRaisesItsEvents) {
  QMenu menu;
  for (const char* name : {"Copy1", "Translate1", "Navigate1", "Find1", "Picture1"})
    menu.addAction(QString::fromLatin1(name));
  view.PopupMenu = &menu;
  std::vector<std::string> seen;
  view.Enable0 = [&](const std::string& s) {
    seen.push_back(s);
    return !s.empty();
  };
  view.Enable2 = [](const std::string&) { return true; };
  menu.actions()[2]->setEnabled(false);
  int downs = 0, doubles = 0, dblClicks = 0;
  QObject::connect(&view, &TBibleRichEdit1::OnMouseDown,
                   [&](Qt::MouseButton, Qt::KeyboardModifiers, QPoint, bool doubleClick) {
                     ++downs;
                     doubles += doubleClick;
                   });
  QObject::connect(&view, &TBibleRichEdit1::OnDblClick, [&] { ++dblClicks; });
  view.AddText("ab cd");
  view.Paint();
  view.Doc().SelStart = 0;
  view.SetSelLength(2);
  SendMouse(&view, QEvent::MouseButtonPress, QPoint(2, 5), {}, Qt::RightButton);
  EXPECT_EQ(seen, (std::vector<std::string>{"ab"}));
  EXPECT_TRUE(menu.actions()[0]->isEnabled());
  EXPECT_TRUE(menu.actions()[2]->isEnabled());
  SendMouse(&view, QEvent::MouseButtonRelease, QPoint(2, 5), {}, Qt::RightButton);
  EXPECT_EQ(view.SelText(), "ab");  // the right button leaves the selection alone
  view.SetSelLength(0);
  SendMouse(&view, QEvent::MouseButtonPress, QPoint(2, 5));
  SendMouse(&view, QEvent::MouseButtonDblClick, QPoint(2, 5));
  EXPECT_FALSE(menu.actions()[0]->isEnabled());
  // The double click also raises OnMouseDown, with doubleClick true: the right press, the left
  // press and the double click make three downs.
  EXPECT_EQ(downs, 3);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(dblClicks, 1);
}

// Verse 30 of 40 lies below the first screen, so ScrollToCurrent must scroll down to bring its
// rows into view.
TEST_F(BibleRichEditTest, KeysWheelAndScrollToCurrentMoveTheScrollPosition) {
  AppendChapter(40, 30);
  view.ScrollToCurrent();
  QScrollBar* bar = view.ScrollBar;
  ASSERT_TRUE(bar->isEnabled());
  const TBibleRichText& doc = view.Doc();
  // The current verse's rows are in view.
  int top = -1, bottom = 0;
  // Character offsets are rebuilt from the box lengths. A "\r\n" after a box adds 2, so only boxes
  // whose text lies wholly in CurStart..CurEnd count as the verse's rows.
  size_t o = 0;
  for (const TTextBox& box : doc.Boxes) {
    const size_t before = o;
    o += static_cast<size_t>(box.Length);
    if (o < doc.ViewText.size() && doc.ViewText[o] == '\r') o += 2;
    if (before >= static_cast<size_t>(doc.CurStart) && o <= static_cast<size_t>(doc.CurEnd) &&
        box.Length > 0) {
      if (top < 0) top = box.Top;
      bottom = box.Bottom;
    }
  }
  ASSERT_GT(top, 0);
  EXPECT_LE(bar->value(), top);
  EXPECT_GE(bar->value() + view.height(), bottom);
  EXPECT_GT(bar->value(), 0);

  const int small = bar->singleStep(), large = bar->pageStep();
  // The small step is twice the average box height, and a page is the view's height less one small
  // step.
  EXPECT_EQ(small, 2 * doc.Boxes.back().Bottom / static_cast<int>(doc.Boxes.size()));
  EXPECT_EQ(large, view.height() - small);
  bar->setValue(100);
  SendKeyUp(&view, Qt::Key_PageDown);
  EXPECT_EQ(bar->value(), 100 + large);
  SendKeyUp(&view, Qt::Key_Up);
  EXPECT_EQ(bar->value(), 100 + large - small);
  // Keys reach the view through its scroll bar, which moves on the release only.
  bar->setValue(100);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(bar, &press);
  EXPECT_EQ(bar->value(), 100);
  SendKeyUp(bar, Qt::Key_Down);
  EXPECT_EQ(bar->value(), 100 + small);

  bar->setValue(100);
  // A -120 delta is one wheel notch downward and moves by one small step.
  QWheelEvent wheel(QPointF(5, 5), view.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&view, &wheel);
  EXPECT_EQ(bar->value(), 100 + small);
  QWheelEvent half(QPointF(5, 5), view.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 60),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // Half notches add up: the first +60 leaves the bar, and the second completes a notch and moves
  // up one step.
  QApplication::sendEvent(&view, &half);
  EXPECT_EQ(bar->value(), 100 + small);
  QApplication::sendEvent(&view, &half);
  EXPECT_EQ(bar->value(), 100);
  QApplication::sendEvent(bar, &wheel);  // over the scroll bar: the same step
  EXPECT_EQ(bar->value(), 100 + small);

  // For verse 1, scrolling goes back to the top.
  view.Doc().CurVerse = 1;
  view.ScrollToCurrent();
  EXPECT_EQ(bar->value(), 0);
}

// While the copy writes the clipboard, the global AcceptClipboardChange is false, so the program's
// own dataChanged handler can tell its copy apart. The flag is true again afterwards. The same RTF
// goes out under both RTF MIME types, with the bold head followed by the body's escaped bytes.
TEST_F(BibleRichEditTest, CtrlAAndCtrlCCopyRtfAndUnicodeWithClipboardWatchingOff) {
  view.Clear();
  view.AddHeadAndBody("1 ", Cp("Да"));
  view.Paint();
  std::vector<bool> acceptedDuringChange;
  QClipboard* clipboard = QGuiApplication::clipboard();
  const auto connection = QObject::connect(clipboard, &QClipboard::dataChanged, [&] {
    acceptedDuringChange.push_back(AcceptClipboardChange);
  });
  SendKeyUp(&view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view.SelText(), Cp("1 Да"));
  SendKeyUp(&view, Qt::Key_C, Qt::ControlModifier);
  QObject::disconnect(connection);
  EXPECT_EQ(acceptedDuringChange, std::vector<bool>{false});
  EXPECT_TRUE(AcceptClipboardChange);
  const QMimeData* data = clipboard->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text(), QString::fromUtf8("1 Да"));
  const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
  EXPECT_TRUE(rtf.endsWith("\\f2 \\b 1 \\b0 \\'c4\\'e0}")) << rtf.toStdString();
  EXPECT_EQ(data->data(QStringLiteral("application/rtf")), rtf);
}

// Charset 186 makes the copy fail. Each attempt, by call or by Ctrl+C, shows one error, leaves the
// earlier clipboard text, and still restores AcceptClipboardChange.
TEST_F(BibleRichEditTest, UnknownCharacterSetShowsTheErrorAndLeavesTheClipboard) {
  TRecordingBoxes boxes;
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  view.Doc().Font.Charset = 186;
  view.Clear();
  view.AddHeadAndBody("", "\xE0\xE1");
  view.Paint();
  view.SelectAll();
  view.CopyToClipboard();
  EXPECT_EQ(boxes.Errors, std::vector<QString>{QStringLiteral("Unknown charset 186")});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  SendKeyUp(&view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(boxes.Errors.size(), 2u);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  EXPECT_TRUE(AcceptClipboardChange);
}

// Paint lays out even a hidden view. SelLength is 4 because CR LF is no position, while SelText
// keeps the line break.
TEST_F(BibleRichEditTest, ViewNeverShownLaysOutSelectsAndCopies) {
  TBibleRichEdit1 hidden;
  hidden.Doc().MarkedWordList = &marked;
  hidden.AddText("ab\r\ncd");
  hidden.Paint();
  hidden.SelectAll();
  EXPECT_EQ(hidden.Doc().SelLength, 4);
  EXPECT_EQ(hidden.SelText(), "ab\r\ncd");
  hidden.CopyToClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ab\r\ncd"));
  EXPECT_FALSE(hidden.isVisible());
}

// On a shown view, a repaint paints the background only, and layout happens once queued events
// run. Text appended after layout waits: TotalChars stays at 13 until the resize lays out all 18
// characters.
TEST_F(BibleRichEditTest, TextAppendedToAShownViewIsLaidOutOutsideThePaintEvent) {
  view.show();
  view.Clear();
  view.AddText("one two three");
  EXPECT_FALSE(view.Doc().LaidOut());
  view.repaint();  // paints the background, lays out nothing
  EXPECT_FALSE(view.Doc().LaidOut());
  QCoreApplication::processEvents();
  EXPECT_TRUE(view.Doc().LaidOut());
  view.AddText(" four");  // appended while boxes exist: waits for the next clear or resize
  QCoreApplication::processEvents();
  EXPECT_EQ(view.Doc().TotalChars, 13);
  view.resize(300, 200);
  EXPECT_EQ(view.Doc().TotalChars, 18);
}

// The accessible text uses "\n" for each "\r\n" and drops the italic and bold marks, so an empty
// line stands between the chapter line and verse 1.
TEST_F(BibleRichEditTest, AccessibleTextSelectionAndCurrentVerse) {
  AppendChapter(2, 2);
  view.Paint();
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&view);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::EditableText);
  EXPECT_TRUE(iface->state().readOnly);
  EXPECT_TRUE(iface->state().multiLine);
  QAccessibleTextInterface* text = iface->textInterface();
  ASSERT_NE(text, nullptr);
  const QString verse = QString::fromUtf8("В начало Бог сътвори небето и земята {бел.} ");
  const QString all = QString::fromUtf8("Битие\nГлава 1\n\n1 ") + verse + QStringLiteral("1\n2 ") +
                      verse + QStringLiteral("2");
  EXPECT_EQ(text->characterCount(), all.size());
  EXPECT_EQ(text->text(0, text->characterCount()), all);
  EXPECT_EQ(iface->text(QAccessible::Value), all);
  // The cursor stands at the current verse's number.
  EXPECT_EQ(text->text(text->cursorPosition(), text->cursorPosition() + 2), QStringLiteral("2 "));
  int start = 0, end = 0;
  QString line =
      text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
  EXPECT_TRUE(line.startsWith(QStringLiteral("2 ") + verse.left(8))) << line.toStdString();

  // The selection both ways.
  EXPECT_EQ(text->selectionCount(), 0);
  view.SelectAll();
  EXPECT_EQ(text->selectionCount(), 1);
  text->selection(0, &start, &end);
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, static_cast<int>(all.size())));
  const int bog = static_cast<int>(all.indexOf(QString::fromUtf8("Бог")));
  text->setSelection(0, bog, bog + 3);
  EXPECT_EQ(view.SelText(), Cp("Бог"));
  text->removeSelection(0);
  EXPECT_EQ(view.Doc().SelLength, 0);

  // Geometry: the rectangle of a character leads back to it.
  const QRect rect = text->characterRect(bog + 1);
  ASSERT_TRUE(rect.isValid());
  EXPECT_EQ(text->offsetAtPoint(rect.center()), bog + 1);
  int from = 0, to = 0;
  EXPECT_TRUE(text->attributes(bog, &from, &to).contains(QStringLiteral("font-style:italic")));
  EXPECT_EQ(text->text(from, to), QString::fromUtf8("Бог"));
}

// The seeded generator makes each run repeat. Random bytes at widths down to one pixel must still
// lay out every position and render at full scroll without changing the image width.
TEST_F(BibleRichEditTest, AnyTextPaintsAtAnyWidth) {
  std::mt19937 rng(5);
  for (int width : {1, 20, 60, 400}) {
    view.resize(width, 50);
    view.Clear();
    std::string s;
    for (int n = 0; n < 300; ++n)
      s += static_cast<char>(rng() % 256);
    view.AddText(s);
    view.Paint();
    view.SelectAll();
    EXPECT_EQ(view.Doc().TotalChars, view.CharCount()) << width;
    view.SetScrollPos(view.ScrollBar->maximum());
    const QImage image = Render(view, 1);
    EXPECT_EQ(image.width(), width);
  }
}
// setActiveWindow lets the click move focus. A click over scrollable text hands focus to the
// scroll bar, and Ctrl+A released on the bar still selects the whole view.
TEST_F(BibleRichEditTest, ReleaseOverAScrollingTextGivesTheScrollBarTheKeys) {
  AppendChapter(40, 30);
  view.show();
  QApplication::setActiveWindow(&view);
  view.Paint();
  ASSERT_TRUE(view.ScrollBar->isEnabled());
  SendMouse(&view, QEvent::MouseButtonPress, QPoint(5, 5));
  SendMouse(&view, QEvent::MouseButtonRelease, QPoint(5, 5));
  ASSERT_EQ(QApplication::focusWidget(), view.ScrollBar);
  SendKeyUp(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(view.Doc().SelLength, view.CharCount());
}
