#pragma once

#include "ui/kit/View.h"

/// Application-modal windows, without a nested event loop. Escape closes one; closing it deletes its content, so
/// whatever answers late must hold its sheet by `QPointer`.
namespace penvar::ModalWindow {

/// Shows the sheet over the main window, in place of the sheet that is open. It closes when `owner` is destroyed, so
/// pass the screen whose members the sheet uses, not a row that a sync may replace. Its first input gets the focus.
void present(QWidget* owner, View sheet);

/// Shows an alert over the window of `owner`, or over the open sheet, which stays.
void presentOnTop(QWidget* owner, View alert);

/// Closes the modal window that `inside` belongs to, and no other. Outside a modal window it does nothing.
void dismiss(const QWidget* inside);

/// Until `cover` has gone, a modal window that is presented waits, unseen, and shows afterwards: the cover keeps the
/// keyboard. Those that are open stay as they are, under it.
void waitBehind(QWidget* cover);

/// Counts a dialog of the desktop's own, such as a file dialog, as a modal window until it is hidden: it is the one
/// that `current` gives, and what waits for no modal window to be open waits for it too. Call it before it shows.
void adopt(QWidget* dialog);

/// Runs `action` once no modal window is open: at once when none is, else after the last has closed. It does not run
/// once `context` has gone.
void whenNoneOpen(QObject* context, Action action);

/// Closes the menus and popovers that are open.
void closePopups();

/// The modal window that takes the input now, if there is one.
QWidget* current();

/// Makes Return press this button, wherever in its window the focus is, except on another button.
View defaultButton(View button);

} // namespace penvar::ModalWindow
