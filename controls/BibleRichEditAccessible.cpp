// SPDX-License-Identifier: GPL-2.0-or-later
#include "BibleRichEditAccessible.h"

#include <QAccessibleWidget>

#include <algorithm>

#include "BibleRichEdit.h"

namespace {

bool IsLineBreak(char c) {
  return c == '\r' || c == '\n';
}

class TBibleRichEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  // Reported as editable text while state() marks it read-only, so readers offer text navigation.
  explicit TBibleRichEditAccessible(TBibleRichEdit1* view)
      : QAccessibleWidget(view, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The text interface is this same object, seen through its second base.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.selectableText = true;
    s.focusable = true;
    return s;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Map().Text;
    return QAccessibleWidget::text(t);
  }

  // --- selection ---
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    const TBibleRichText& doc = View()->Doc();
    // Only selection 0 exists; an empty selection reports 0 to 0.
    if (selectionIndex != 0 || doc.SelLength <= 0) return;
    *startOffset = OffsetOf(doc.SelStart);
    *endOffset = OffsetOf(doc.SelStart + doc.SelLength);
  }
  int selectionCount() const override { return View()->Doc().SelLength > 0 ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    // The view has a single selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex != 0) return;
    View()->SetSelLength(0);
    View()->Paint();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex != 0) return;
    // Offsets may come in either order; example: 10 and 4 select from the position of offset 4 to
    // that of offset 10.
    const int from = PositionOf(std::min(startOffset, endOffset));
    const int to = PositionOf(std::max(startOffset, endOffset));
    View()->Doc().SelStart = from;
    View()->SetSelLength(to - from);
    View()->Paint();
  }

  // --- cursor: the start of the current verse ---
  int cursorPosition() const override {
    const TBibleRichText& doc = View()->Doc();
    size_t o = static_cast<size_t>(
        std::clamp<int>(doc.CurStart, 0, static_cast<int>(doc.ViewText.size())));
    // Skipping line breaks puts the cursor on the verse's first character rather than on the break
    // before it.
    while (o < doc.ViewText.size() && IsLineBreak(doc.ViewText[o]))
      ++o;
    return Map().OffsetOfView[o];
  }
  // Moving the cursor only scrolls; CurStart is left as it is.
  void setCursorPosition(int position) override { scrollToSubstring(position, position); }

  // --- text ---
  QString text(int startOffset, int endOffset) const override {
    const QString& all = Map().Text;
    const int from = std::clamp<int>(startOffset, 0, static_cast<int>(all.size()));
    // to is at least from, so a reversed range gives an empty string.
    const int to = std::clamp<int>(endOffset, from, static_cast<int>(all.size()));
    return all.mid(from, to - from);
  }
  int characterCount() const override { return static_cast<int>(Map().Text.size()); }

  // --- geometry ---
  QRect characterRect(int offset) const override {
    const TAccessibleTextMap& map = Map();
    // A line break has no box of its own, so it and out-of-range offsets get an empty rectangle.
    if (offset < 0 || offset >= map.Text.size() || map.Text[offset] == QLatin1Char('\n')) return {};
    const int position = PositionOf(offset);
    TBibleRichEdit1* view = View();
    const TBibleRichText& doc = view->Doc();
    int k = 0;
    for (const TTextBox& box : doc.Boxes) {
      // k is the number of positions in earlier boxes; the character lies in the first box whose
      // end passes its position.
      if (position < k + box.Length) {
        const std::string_view t = doc.BoxText(box);
        const size_t i = static_cast<size_t>(position - k);
        TQtTextMeasurer& m = view->Measurer();
        // x is the box's left edge plus the width of the box's characters before it; the top is
        // moved by the scroll position before mapping to the screen.
        const int x = box.Left + m.TextWidth(doc.BoxFont(box), t.substr(0, i));
        const int w = m.TextWidth(doc.BoxFont(box), t.substr(i, 1));
        const QPoint topLeft = view->mapToGlobal(QPoint(x, box.Top - view->ScrollPos()));
        return {topLeft, QSize(w, box.Bottom - box.Top)};
      }
      k += box.Length;
    }
    return {};
  }
  int offsetAtPoint(const QPoint& point) const override {
    TBibleRichEdit1* view = View();
    const QPoint local = view->mapFromGlobal(point);
    // Points outside the view or over the scroll bar give -1.
    if (!view->rect().contains(local) || local.x() >= view->TextRight()) return -1;
    const int position =
        view->Doc().CharAt(view->Measurer(), local.x(), local.y(), view->ScrollPos());
    return OffsetOf(position);
  }
  void scrollToSubstring(int startIndex, int /*endIndex*/) override {
    TBibleRichEdit1* view = View();
    const int position = PositionOf(startIndex);
    int k = 0;
    for (const TTextBox& box : view->Doc().Boxes) {
      // A position past every box uses the last box. Nothing happens when there are no boxes.
      if (position < k + box.Length || &box == &view->Doc().Boxes.back()) {
        const int top = view->ScrollPos();
        // The scroll is the least that shows the box: up to its top, or down until its bottom
        // meets the view's bottom.
        if (box.Top < top)
          view->SetScrollPos(box.Top);
        else if (box.Bottom > top + view->height())
          view->SetScrollPos(box.Bottom - view->height());
        return;
      }
      k += box.Length;
    }
  }

  // The font and colour of the fragment at the offset, as "name:value;" pairs.
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    const TAccessibleTextMap& map = Map();
    *startOffset = *endOffset = offset;
    const TBibleRichText& doc = View()->Doc();
    // Out-of-range offsets return no attributes and a range of just the offset.
    if (offset < 0 || offset >= map.Text.size()) return {};
    size_t viewStart = 0;
    // viewStart is the fragment's start in ViewText; OffsetOfView turns both ends into accessible
    // offsets, and the returned range covers the whole fragment.
    for (const TTextFrag& frag : doc.Frags) {
      const size_t viewEnd = viewStart + frag.Text.size();
      const int from = map.OffsetOfView[viewStart];
      const int to = map.OffsetOfView[viewEnd];
      if (offset >= from && offset < to) {
        *startOffset = from;
        *endOffset = to;
        const QColor color = ViewColor(frag.Font.Color, View()->palette());
        QString s = QStringLiteral("font-family:%1;font-size:%2pt;")
                        .arg(View()->Measurer().QtFont(frag.Font).family())
                        .arg(frag.Font.Size);
        if (frag.Font.Style & fsBold) s += QStringLiteral("font-weight:bold;");
        if (frag.Font.Style & fsItalic) s += QStringLiteral("font-style:italic;");
        s += QStringLiteral("color:rgb(%1,%2,%3);")
                 .arg(color.red())
                 .arg(color.green())
                 .arg(color.blue());
        return s;
      }
      viewStart = viewEnd;
    }
    return {};
  }

 private:
  TBibleRichEdit1* View() const { return static_cast<TBibleRichEdit1*>(widget()); }
  const TAccessibleTextMap& Map() const { return View()->AccessibleMap(); }
  int OffsetOf(int position) const {
    const std::vector<int>& v = Map().OffsetOfPosition;
    // Clamping keeps any index inside the map; the last entry stands for the end of the text.
    return v[static_cast<size_t>(std::clamp<int>(position, 0, static_cast<int>(v.size()) - 1))];
  }
  int PositionOf(int offset) const {
    const std::vector<int>& v = Map().PositionOfOffset;
    return v[static_cast<size_t>(std::clamp<int>(offset, 0, static_cast<int>(v.size()) - 1))];
  }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  // Answers only for this view class; every other object is left to other factories.
  if (className == QLatin1String("TBibleRichEdit1") && object->isWidgetType())
    return new TBibleRichEditAccessible(static_cast<TBibleRichEdit1*>(object));
  return nullptr;
}

}  // namespace

// Builds three maps. OffsetOfView gives each ViewText byte an accessible offset, PositionOfOffset
// gives each accessible character a view position, and OffsetOfPosition gives each position an
// accessible offset. Each map has one extra entry for the end. Example: ViewText "a\r\nb" gives
// Text "a\nb", OffsetOfView [0,1,2,2,3], PositionOfOffset [0,1,1,2] and OffsetOfPosition [0,2,3].
TAccessibleTextMap BuildAccessibleTextMap(const TBibleRichText& text) {
  const std::string& v = text.ViewText;
  TAccessibleTextMap map;
  map.Text.reserve(static_cast<qsizetype>(v.size()));
  map.OffsetOfView.resize(v.size() + 1);
  // Fragments know their character sets; ViewText is their texts one after another.
  size_t i = 0;
  int position = 0;
  for (const TTextFrag& frag : text.Frags) {
    const TCodePage codePage = CharsetCodePage(frag.Font.Charset);
    // Bytes are converted with the code page of their own fragment's character set. The i bound
    // stops the walk at the end of ViewText.
    for (size_t j = 0; j < frag.Text.size() && i < v.size(); ++j, ++i) {
      const char c = v[i];
      map.OffsetOfView[i] = static_cast<int>(map.Text.size());
      // The LF of a CR LF adds nothing and gets the offset just after the line feed added for the
      // CR.
      if (c == '\n' && i > 0 && v[i - 1] == '\r') continue;  // one line feed for CR LF
      map.PositionOfOffset.push_back(position);
      // Line breaks take an offset but no position, as in TextAtPositions.
      if (IsLineBreak(c)) {
        map.Text += QLatin1Char('\n');
      } else {
        map.OffsetOfPosition.push_back(static_cast<int>(map.Text.size()));
        map.Text +=
            QChar(static_cast<char16_t>(CodePageChar(static_cast<unsigned char>(c), codePage)));
        ++position;
      }
    }
  }
  map.OffsetOfView[i] = static_cast<int>(map.Text.size());
  map.OffsetOfPosition.push_back(static_cast<int>(map.Text.size()));
  map.PositionOfOffset.push_back(position);
  return map;
}

void InstallBibleRichEditAccessibility() {
  // A function-local static is initialised once, even from several threads, so however many views
  // are built the factory is installed a single time.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}
