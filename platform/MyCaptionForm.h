// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The base of the program's own dialogs and companion windows, and the caption state any window
// can carry. The window system draws the captions here; a window keeps only whether it was last
// shown active, as the windows built on it expect.

#include <QDialog>
#include <QFont>
#include <QList>
#include <QObject>
#include <QRect>

#include <string_view>

#include "FontSpec.h"

// Whether a window's caption was last drawn as active: follows the window's activation (a
// top-level window's, or a subwindow's inside a QMdiArea). A child of the window it watches.
class TCaptionActive : public QObject {
  Q_OBJECT

 public:
  explicit TCaptionActive(QWidget* window);

  bool Active() const { return active_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool active_ = false;
};

class TMyCaptionForm1 : public QDialog {
  Q_OBJECT

 public:
  explicit TMyCaptionForm1(QWidget* parent = nullptr);

  // Whether the caption was last drawn as active. Owned by the form.
  TCaptionActive* const CaptionActive;
};

// A font of a form's design: family and height in pixels. Faces the system lacks ("Tahoma",
// "Verdana") fall back to its sans-serif face.
QFont DesignedFont(const QString& family, int pixelSize);

// A font of the settings (face, points, style); Qt fonts have no character set, and the colour
// is the caller's.
QFont QFontFromSpec(const TFontSpec& spec);

// Centres a top-level window on the screen it is on (the primary screen before it is shown).
void CentreOnScreen(QWidget* window);

// A window's saved place (its position and size) brought within reach of the screens whose
// available areas are `screens` (the primary first): on the screen it overlaps most, no wider or
// higher than that screen's area and moved into it; on none of them, centred on the first. A
// settings file from a larger screen, or a window that a long text once widened, would
// otherwise open out of sight or larger than the screen. Empty `screens`: `saved` as it is.
QRect WithinScreens(const QRect& saved, const QList<QRect>& screens);
// The available areas of the attached screens, the primary first.
QList<QRect> AvailableScreenAreas();
// A shown window (neither maximised nor minimised) whose frame reaches past the screens is moved
// as WithinScreens moves a saved place: a frame that fits goes whole onto the screen, a larger
// one to its top left corner, so that the title bar stays within reach. The size stays (the
// saved size was brought within the screen before); the frame is known only once the window is
// on the screen.
void KeepFrameWithinScreens(QWidget* window);

// How a window reads its placement: the smallest stored sides that are not damage, whether it
// takes the stored state (maximised, minimised), and where it goes without a stored place.
struct TPlacementRules {
  int MinWidth = 50;
  int MinHeight = 50;
  bool TakesState = true;
  // Without "Top": centred on the screen, else where the window system puts it.
  bool CentreWithoutPlace = true;
};

// A window's placement in a settings section ("WindowState", "Top", "Left", "Width", "Height"),
// the one way every window reads and writes it. Reading takes the stored state (when the rules
// say so); unless it is maximised, the stored size (each side within the rules' minimum to 16384,
// else the window's own) and position brought within the screens (WithinScreens). Writing stores
// the normal geometry of a minimised or maximised window.
void ReadFormPlacement(QWidget* window, std::string_view section,
                       const TPlacementRules& rules = {});
void WriteFormPlacement(const QWidget* window, std::string_view section);
