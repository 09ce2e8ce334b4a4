// SPDX-License-Identifier: GPL-2.0-or-later
#include "MyCheckBox.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

#include "MouseClicks.h"

namespace {

// The centre of the widget's own rectangle, in its local coordinates, which is the form of
// position that ClickAt and SendMouse expect.
QPoint Middle(const QWidget* widget) {
  return widget->rect().center();
}

// The control's own text is blanks only, and just enough of them to span the label's text.
void ExpectBlanksSpanTheLabel(const QAbstractButton& control, const QLabel& label) {
  // Together, the two bounds make the blank count the fewest blanks whose width covers the label.
  // For example, with blanks 4 px wide and a label 30 px wide, only 8 blanks pass: 8*4 = 32 is at
  // least 30, and 7*4 = 28 is at most 30.
  const QString text = control.text();
  EXPECT_EQ(text.trimmed(), QString()) << text.toStdString();
  const int blank = control.fontMetrics().horizontalAdvance(QLatin1Char(' '));
  const int labelWidth = label.fontMetrics().horizontalAdvance(label.text());
  EXPECT_GE(text.size() * blank, labelWidth);
  EXPECT_LE((text.size() - 1) * blank, labelWidth);
}

}  // namespace

// Each caption is checked on both a check box and a radio. The empty caption and the one with
// markup show that the label keeps the caption text exactly as given.
TEST(MyCheckBoxTest, TheCaptionShowsInTheLabelOverBlanksOfItsWidth) {
  QWidget form;
  const QString captions[] = {QString(), QStringLiteral("Да"),
                              QStringLiteral("Показвай числата на Стронг"),
                              QStringLiteral("<b>не е HTML</b>")};
  for (const QString& caption : captions) {
    SCOPED_TRACE(caption.toStdString());
    TMyCheckBox box(&form);
    TMyRadio radio(&form);
    box.SetCaption(caption);
    radio.SetCaption(caption);
    for (QAbstractButton* control :
         {static_cast<QAbstractButton*>(&box), static_cast<QAbstractButton*>(&radio)}) {
      // The label is picked by comparing the control with the box, because Label() belongs to the
      // concrete classes and not to QAbstractButton.
      const QLabel* label = control == &box ? box.Label() : radio.Label();
      EXPECT_EQ(control->property("Caption").toString(), caption);
      EXPECT_EQ(label->text(), caption);
      // The label must be a child of the control itself, so it moves and is hidden together with
      // it.
      EXPECT_EQ(label->parentWidget(), control);
      ExpectBlanksSpanTheLabel(*control, *label);
      // A larger font makes the label wider; the blanks follow.
      QFont large = control->font();
      // Only the control's font is set here. The label's pixel size of 30 shows that it took the
      // change as well, and the blank count is then checked again against the wider label.
      large.setPixelSize(30);
      control->setFont(large);
      EXPECT_EQ(label->font().pixelSize(), 30);
      ExpectBlanksSpanTheLabel(*control, *label);
    }
  }
}

// The double click must toggle the box only once: after click, click and double click the box is
// checked and clicked has fired three times.
TEST(MyCheckBoxTest, AClickOnTheLabelTogglesTheBoxOnceAndCountsAsItsClick) {
  QWidget form;
  TMyCheckBox box(QStringLiteral("Звук при стартиране"), &form);
  box.resize(200, 17);
  int clicks = 0;
  QObject::connect(&box, &QCheckBox::clicked, [&clicks] { ++clicks; });
  QLabel* label = box.Label();

  ClickAt(label, Middle(label));
  EXPECT_TRUE(box.isChecked());
  ClickAt(label, Middle(label));
  EXPECT_FALSE(box.isChecked());
  DoubleClickAt(label, Middle(label));
  EXPECT_TRUE(box.isChecked());
  EXPECT_EQ(clicks, 3);

  // None of the next three gestures may toggle the box or emit clicked: a right click, a left
  // press released at a point outside the label, and a click on a disabled box.
  ClickAt(label, Middle(label), Qt::RightButton);
  // Released outside the label: the press is taken back.
  SendMouse(label, QEvent::MouseButtonPress, Middle(label), Qt::LeftButton);
  SendMouse(label, QEvent::MouseButtonRelease, QPoint(-5, -5), Qt::LeftButton);
  box.setEnabled(false);
  ClickAt(label, Middle(label));
  EXPECT_TRUE(box.isChecked());
  EXPECT_EQ(clicks, 3);
}

// The form is shown so that resizing lays the label out. At every height, including 9, the space
// above the label and the space below it may differ by at most one pixel.
TEST(MyCheckBoxTest, TheLabelIsCentredVerticallyAndTheWholeRowAnswersAClick) {
  QWidget form;
  TMyCheckBox box(QStringLiteral("Да"), &form);
  form.show();
  for (const int height : {17, 40, 9}) {
    SCOPED_TRACE(height);
    box.resize(220, height);
    const QRect label = box.Label()->geometry();
    EXPECT_LE(std::abs(label.top() - (height - 1 - label.bottom())), 1);
  }
  // Far to the right of the short caption, still on the label.
  QWidget* under = box.childAt(box.width() - 3, box.height() / 2);
  ASSERT_EQ(under, box.Label());
  ClickAt(under, under->mapFrom(&box, QPoint(box.width() - 3, box.height() / 2)));
  EXPECT_TRUE(box.isChecked());
}

// Checking the second radio unchecks the first, its sibling under the same form. A second click on
// a checked radio leaves it checked but still emits clicked, so the count reaches 2.
TEST(MyRadioTest, AClickOnTheLabelChecksTheRadioAndASecondLeavesItChecked) {
  QWidget form;
  TMyRadio first(QStringLiteral("Първи"), &form);
  TMyRadio second(QStringLiteral("Втори"), &form);
  first.setChecked(true);
  int clicks = 0;
  QObject::connect(&second, &QRadioButton::clicked, [&clicks] { ++clicks; });

  ClickAt(second.Label(), Middle(second.Label()));
  EXPECT_TRUE(second.isChecked());
  EXPECT_FALSE(first.isChecked());
  ClickAt(second.Label(), Middle(second.Label()));
  EXPECT_TRUE(second.isChecked());
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(second.focusPolicy(), Qt::StrongFocus);
}

// Without a parent, the text given to the constructor stays as the caption. Only after setParent
// does the text become blanks that span the label.
TEST(MyRadioTest, TheInitialTextBecomesTheCaptionAndTurnsToBlanksOnceParented) {
  QWidget form;
  auto radio = std::make_unique<TMyRadio>(QStringLiteral("Нов завет"));
  EXPECT_EQ(radio->Caption(), QStringLiteral("Нов завет"));
  radio->setParent(&form);
  ExpectBlanksSpanTheLabel(*radio, *radio->Label());
}

// Loaded() fills an empty caption with the object name. A radio that is never loaded by hand gets
// this only once the form is shown, and a radio that already has a caption keeps it.
TEST(MyRadioTest, ARadioLeftWithoutCaptionShowsItsNameOnceLoaded) {
  QWidget form;
  TMyRadio named(&form);
  named.setObjectName(QStringLiteral("MyRadio1"));
  TMyRadio captioned(QStringLiteral("Стар завет"), &form);
  captioned.setObjectName(QStringLiteral("MyRadio2"));
  TMyRadio loadedByHand(&form);
  loadedByHand.setObjectName(QStringLiteral("MyRadio3"));
  loadedByHand.Loaded();
  EXPECT_EQ(loadedByHand.Caption(), QStringLiteral("MyRadio3"));
  EXPECT_EQ(named.Caption(), QString());

  form.show();
  EXPECT_EQ(named.Caption(), QStringLiteral("MyRadio1"));
  ExpectBlanksSpanTheLabel(named, *named.Label());
  EXPECT_EQ(captioned.Caption(), QStringLiteral("Стар завет"));
}
