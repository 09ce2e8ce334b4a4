// SPDX-License-Identifier: GPL-2.0-or-later
// Verse text view benchmark: Psalm 119 (176 verses) of the KJV data set read, appended with the
// heads, bold, italic, footnotes and found words a Bible window gives it, laid out and painted
// into an image of a window's size; beside it the same chapter as HTML through QTextDocument,
// what a Qt program would otherwise use. Prints the median of each step.
//
// usage: verse_view_bench DATASET_DIR [--runs N] [--width W] [--height H] [--png FILE]
//   DATASET_DIR: a KJVSN data set. --png writes the painted view (at device-pixel ratio 2 too,
//   as FILE with "@2x" before the extension), so that the result can be looked at.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "BibleRichEdit.h"
#include "BibleUnit.h"
#include "CodePages.h"
#include "ProgramValues.h"
#include "Settings.h"
#include "TempDir.h"
#include "VersionTable.h"

namespace {

// The temporary program folder links the data set in as this version's folder, and TBible opens
// the same number, so the two must agree.
constexpr int KjvVersion = 8;
// Psalms indexes bible.Books and bible.BookPosition directly. Chapter counts from 1, so its verse
// count is ChapterSizes[Chapter - 1].
constexpr int Psalms = 22, Chapter = 119;

// Strong's numbers hidden, as a Bible window shows the text by default: "<...>" and "(...)"
// groups go, with the blank before them.
std::string WithoutStrongNumbers(const std::string& text) {
  // The loop keeps one skip flag: '<' or '(' starts a skip and drops a single blank already
  // written, and '>' or ')' ends it. For example, "word <1234> more" gives "word", then the digits
  // are skipped, then " more" gives "word more". Nesting is not counted, so the first closing
  // character ends the skip.
  std::string out;
  bool skip = false;
  for (char c : text) {
    if (c == '<' || c == '(') {
      skip = true;
      if (!out.empty() && out.back() == ' ') out.pop_back();
    } else if (c == '>' || c == ')') {
      skip = false;
    } else if (!skip) {
      out += c;
    }
  }
  return out;
}

// The chapter as a Bible window appends it: title and chapter lines, then each verse on a row of
// its own with a bold number; verse 10 is the current one.
void AppendChapter(TBibleRichEdit1& view, const TBible& bible,
                   const std::vector<std::string>& verses) {
  TBibleRichText& doc = view.Doc();
  // The view is emptied first, so each timed run appends the chapter to a blank document rather
  // than after the last run's text.
  view.Clear(false);
  view.AddHeadAndBody(bible.Books[Psalms].Title + "\r\n", "");
  view.AddHeadAndBody(bible.ChapterWord(Psalms) + std::to_string(Chapter) + "\r\n", "");
  for (size_t k = 1; k <= verses.size(); ++k) {
    const bool current = k == 10;
    // The colour is set before each verse is appended, so only verse 10 gets CurrentVerseColor and
    // every other verse goes back to 0.
    doc.Font.Color = current ? CurrentVerseColor : 0;
    if (current) {
      doc.CurVerse = static_cast<int>(k);
      // CurStart and CurEnd bracket verse 10 in ViewText, from before its line break and number to
      // the end of its text.
      doc.CurStart = static_cast<int>(doc.ViewText.size());
    }
    std::string text = verses[k - 1];
    // A leading 0xB6 byte marks a new paragraph. It is dropped from the text and the verse's head
    // gets four spaces after the line break; ChapterHtml renders the same byte as four no-break
    // spaces.
    const bool paragraph = !text.empty() && text[0] == '\xB6';
    if (paragraph) text.erase(0, 1);
    view.AddHeadAndBody((paragraph ? "\r\n    " : "\r\n") + std::to_string(k) + " ", text);
    if (current) doc.CurEnd = static_cast<int>(doc.ViewText.size());
  }
}

QString Text1252(const std::string& text) {
  // The data set's text is Windows-1252 bytes, so it goes through UTF-8 before becoming a QString.
  return QString::fromStdString(CodePageToUtf8(text, TCodePage::Windows1252));
}

QString HtmlColor(uint32_t bgr) {
  // Colours keep red in the low byte. For example, 0x0000FF gives "#ff0000" and 0xFF0000 gives
  // "#0000ff".
  return QString::asprintf("#%02x%02x%02x", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The same chapter as HTML with the same marks: bold, italic, coloured footnotes and found words.
QString ChapterHtml(const TBible& bible, const std::vector<std::string>& verses,
                    const std::vector<std::string>& marked) {
  QString html = QStringLiteral("<html><body style=\"font-family:'Verdana'; font-size:10pt\">");
  html +=
      QStringLiteral("<b>") + Text1252(bible.Books[Psalms].Title) + QStringLiteral("</b><br><b>") +
      Text1252(bible.ChapterWord(Psalms) + std::to_string(Chapter)) + QStringLiteral("</b><br>");
  const QString footnote = QStringLiteral("<span style=\"color:%1\">").arg(HtmlColor(FootntColor));
  const QString found = QStringLiteral("<span style=\"color:%1\">").arg(HtmlColor(FoundWordColor));
  for (size_t k = 1; k <= verses.size(); ++k) {
    const std::string& text = verses[k - 1];
    // Verse 10 is coloured as the current verse, as in AppendChapter, so both paths draw the same
    // marks.
    html +=
        (k == 10 ? QStringLiteral("<br><span style=\"color:%1\">").arg(HtmlColor(CurrentVerseColor))
                 : QStringLiteral("<br><span>")) +
        QStringLiteral("<b>") + QString::number(k) + QStringLiteral(" </b>");
    // Bold and italic start off for each verse; any left open are closed after the verse, so the
    // tags stay balanced verse by verse.
    bool bold = false, italic = false;
    std::string word;
    auto flushWord = [&] {
      if (word.empty()) return;
      const QString w = Text1252(word);
      std::string lower = word;
      for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // A word is a run of bytes that std::isalnum accepts. It is lower-cased and must equal a
      // marked entry exactly, so "laws" is not found when the list holds "law".
      const bool isFound = std::find(marked.begin(), marked.end(), lower) != marked.end();
      html += isFound ? found + w + QStringLiteral("</span>") : w;
      word.clear();
    };
    for (char c : text) {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        word += c;
        continue;
      }
      flushWord();
      switch (c) {
        // A backslash toggles bold and '|' toggles italic. Each byte opens or closes according to
        // the current state, and the state then flips.
        case '\\':
          html += bold ? QStringLiteral("</b>") : QStringLiteral("<b>");
          bold = !bold;
          break;
        case '|':
          html += italic ? QStringLiteral("</i>") : QStringLiteral("<i>");
          italic = !italic;
          break;
        case '{':
          html += footnote + QLatin1Char('{');
          break;
        case '}':
          html += QStringLiteral("}</span>");
          break;
        // Text goes through setHtml, so '<', '>' and '&' from the verse must be escaped or they
        // would be read as markup.
        case '<':
          html += QStringLiteral("&lt;");
          break;
        case '>':
          html += QStringLiteral("&gt;");
          break;
        case '&':
          html += QStringLiteral("&amp;");
          break;
        case '\xB6':
          html += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
          break;
        default:
          // Every other byte is mapped through the Windows-1252 table to a single UTF-16 code
          // unit.
          html += QChar(static_cast<char16_t>(
              CodePageChar(static_cast<unsigned char>(c), TCodePage::Windows1252)));
      }
    }
    flushWord();
    if (italic) html += QStringLiteral("</i>");
    if (bold) html += QStringLiteral("</b>");
    html += QStringLiteral("</span>");
  }
  return html + QStringLiteral("</body></html>");
}

int Usage() {
  std::cerr << "usage: verse_view_bench DATASET_DIR [--runs N] [--width W] [--height H] "
               "[--png FILE]\n";
  // main returns this value as the exit status for any bad command line.
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::string dataSet, png;
  // There are runs + 1 iterations, because iteration 0 is thrown away as a warm-up; the medians
  // therefore rest on exactly `runs` samples.
  int runs = 51, width = 800, height = 600;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    // A number option must be followed by its value. atoi turns a non-numeric value into 0, which
    // is below 1 and leads to the usage message.
    if ((arg == "--runs" || arg == "--width" || arg == "--height") && k + 1 < argc) {
      const int n = std::atoi(argv[++k]);
      if (n < 1) return Usage();
      (arg == "--runs" ? runs : arg == "--width" ? width : height) = n;
    } else if (arg == "--png" && k + 1 < argc) {
      png = argv[++k];
    } else if (!arg.empty() && arg[0] != '-' && dataSet.empty()) {
      dataSet = arg;
    } else {
      return Usage();
    }
  }
  if (dataSet.empty()) return Usage();

  try {
    TTempDir program;
    const std::string versionDir = program.Path() + VersionFolder(KjvVersion);
    // Linking the data set as a version folder of a temporary program folder lets TBible find it
    // without copying. DisableWrites keeps the settings from writing into that folder.
    std::filesystem::create_directory_symlink(std::filesystem::absolute(dataSet), versionDir);
    TSettingsOptions options;
    options.ProgramDir = program.Path();
    options.DisableWrites = true;
    CreateSettings(options);
    {
      TBible bible(KjvVersion);
      const int position = bible.BookPosition[Psalms];
      // A BookPosition of 0 means the version has no book of Psalms. ChapterSizes must reach 119
      // entries before ChapterSizes[Chapter - 1] is read.
      if (!bible.Found() || position == 0 ||
          bible.Books[Psalms].ChapterSizes.size() < static_cast<size_t>(Chapter)) {
        std::cerr << "verse_view_bench: no Psalm 119 in " << dataSet << '\n';
        DestroySettings();
        return 1;
      }
      const int first = bible.VerseIndex(position, Chapter, 1);
      const int count = bible.Books[Psalms].ChapterSizes[Chapter - 1];
      const std::vector<std::string> marked = {"law", "statutes", "precepts"};

      TBibleRichEdit1 view;
      view.resize(width, height);
      // The view keeps a pointer to `marked`, which lives until the end of this block. Its entries
      // are lower case, as the HTML path's comparison needs.
      view.Doc().MarkedWordList = &marked;
      view.Doc().MarkFound = true;
      // Verdana at 10 points is also the HTML body's font, so both paths lay out comparable text.
      view.Doc().Font = {"Verdana", 10, 0, ANSI_CHARSET, 0};
      QImage image(width, height, QImage::Format_RGB32);

      // `verses` is sized once, and each run's read overwrites every element in place.
      std::vector<std::string> verses(static_cast<size_t>(count));
      std::vector<double> read, append, layout, paint, whole;
      std::vector<double> html, setHtml, docLayout, draw, docWhole;
      auto readChapter = [&] {
        // One reader serves all 176 verses of a run, hence "one open" in the report.
        TVerseReader reader = bible.VerseReader();
        for (int k = 0; k < count; ++k)
          verses[static_cast<size_t>(k)] = WithoutStrongNumbers(reader.VerseText(first + k));
      };
      auto paintView = [&] {
        QPainter painter(&image);
        TPaintArea area;
        // The paint area takes the view's scroll position, text edge, height, colour and palette,
        // but it paints into `image` and not into the widget.
        area.Top = view.ScrollPos();
        area.TextRight = view.TextRight();
        area.Height = view.height();
        area.Back = view.Color();
        area.Palette = view.palette();
        area.Highlight = area.Palette.color(QPalette::Highlight);
        area.HighlightText = area.Palette.color(QPalette::HighlightedText);
        PaintRichText(painter, view.Doc(), view.Measurer(), area);
      };
      for (int r = 0; r <= runs; ++r) {
        double t[4];
        t[0] = MillisecondsOf(readChapter);
        t[1] = MillisecondsOf([&] { AppendChapter(view, bible, verses); });
        t[2] = MillisecondsOf([&] { view.Layout(); });
        t[3] = MillisecondsOf(paintView);

        QString chapterHtml;
        // A fresh QTextDocument in each run means setHtml never works on a document already filled
        // by the run before.
        QTextDocument document;
        double d[4];
        d[0] = MillisecondsOf([&] { chapterHtml = ChapterHtml(bible, verses, marked); });
        d[1] = MillisecondsOf([&] { document.setHtml(chapterHtml); });
        d[2] = MillisecondsOf([&] {
          // The document wraps at the view's text edge, so both layouts use the same width; size()
          // forces the layout.
          document.setTextWidth(view.TextRight());
          (void)document.size();  // lays the document out
        });
        d[3] = MillisecondsOf([&] {
          QPainter painter(&image);
          // The image is cleared to white because it still holds the verse view painted a moment
          // earlier.
          painter.fillRect(image.rect(), Qt::white);
          document.drawContents(&painter, QRectF(0, 0, view.TextRight(), height));
        });
        if (r == 0) continue;  // warms the file cache and the font tables
        read.push_back(t[0]);
        append.push_back(t[1]);
        layout.push_back(t[2]);
        paint.push_back(t[3]);
        whole.push_back(t[0] + t[1] + t[2] + t[3]);
        html.push_back(d[0]);
        setHtml.push_back(d[1]);
        docLayout.push_back(d[2]);
        draw.push_back(d[3]);
        // The document's whole path includes t[0], because the HTML is built from the same verses
        // that were read.
        docWhole.push_back(t[0] + d[0] + d[1] + d[2] + d[3]);
      }

      // The character, fragment and box counts come from the document left by the last run.
      std::printf(
          "Psalm 119: %d verses, %zu characters, %zu fragments, %zu boxes; view %d x %d; "
          "%d runs\n\n",
          count, view.Doc().ViewText.size(), view.Doc().Frags.size(), view.Doc().Boxes.size(),
          width, height, runs);
      std::printf("%-28s %10s   %-34s %10s\n", "verse text view", "median ms", "QTextDocument",
                  "median ms");
      std::printf("%-28s %10.3f   %-34s %10.3f\n", "read (one open)", Median(read),
                  "read (the same)", Median(read));
      std::printf("%-28s %10.3f   %-34s %10.3f\n", "append (AddHeadAndBody)", Median(append),
                  "build HTML + setHtml", Median(html) + Median(setHtml));
      std::printf("%-28s %10.3f   %-34s %10.3f\n", "layout", Median(layout),
                  "layout (setTextWidth, size)", Median(docLayout));
      std::printf("%-28s %10.3f   %-34s %10.3f\n", "paint the view", Median(paint),
                  "drawContents of the view", Median(draw));
      const double ours = Median(whole), theirs = Median(docWhole);
      std::printf("%-28s %10.3f   %-34s %10.3f\n", "whole path", ours, "whole path", theirs);
      // For example, 4 ms for the view path against 16 ms for QTextDocument prints 25.0 %.
      std::printf("\nours / QTextDocument: %.1f %% (goal: under 8 ms and at most 33 %%)\n",
                  100.0 * ours / theirs);

      if (!png.empty()) {
        // The current verse in view, its first 60 characters selected.
        view.ScrollToCurrent();
        const std::string& text = view.ViewText();
        // Only characters other than CR and LF are counted, up to two past CurStart, which takes
        // in the line break that starts verse 10's head. SelStart is thus an offset in which line
        // breaks do not count.
        view.Doc().SelStart =
            static_cast<int>(std::count_if(text.begin(), text.begin() + view.Doc().CurStart + 2,
                                           [](char c) { return c != '\r' && c != '\n'; }));
        view.SetSelLength(60);
        for (qreal ratio : {1.0, 2.0}) {
          // The image has ratio times the pixels, and setDevicePixelRatio makes render draw at the
          // view's logical size.
          QImage shot(view.size() * ratio, QImage::Format_RGB32);
          shot.setDevicePixelRatio(ratio);
          view.render(&shot);
          std::string file = png;
          if (ratio != 1.0) {
            const size_t dot = file.rfind('.');
            file.insert(dot == std::string::npos ? file.size() : dot, "@2x");
          }
          shot.save(QString::fromStdString(file));
          std::printf("wrote %s\n", file.c_str());
        }
      }
    }
    DestroySettings();
  } catch (const std::exception& e) {
    std::cerr << "verse_view_bench: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
