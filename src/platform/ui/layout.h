// Private to the window layer: turns the places that callers give into Qt's geometry.
#pragma once

#include <QRect>

#include "platform/ui/peer.h"

namespace kv2ed::ui {

// The one place where y is turned over. `parentHeight` and the result are in pixels.
QRect Flip(Rect place, int parentHeight, double scale = 1);

// The size of a top-level window's inside, given its size with the frame, and the other way round.
QSize InsideFrame(QSize outer);
QSize OutsideFrame(QSize inner);

// Scales the dialog by the smallest factor of at least 1 that clips nothing, and never shrinks it. True if it grew.
bool FitDialog(Window::Peer& dialog);

// Puts the dialog at its place over the main window, and wholly on the screen.
void PositionDialog(const Window::Peer& dialog);

// Sets the tab order to the reading order, and names each control after its label for screen readers. Returns the
// first control that takes the focus, if any.
QWidget* ConnectControls(const Window::Peer& dialog);

}  // namespace kv2ed::ui
