// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Hints (tool tips) of a window and of everything in it, on or off.

class QWidget;

void SetHintsShown(QWidget* window, bool shown);
bool HintsShown(const QWidget* window);
