#pragma once

#include "ui/kit/Bound.h"
#include "ui/kit/View.h"

// Short questions and messages. They open over the sheet that is open, which stays, and return at once.

namespace penvar {

/// A message with an "OK" button, named "ok".
void alert(QWidget* owner, Caption title, Caption message);

struct Choice {
    Caption title;
    bool destructive = false;
    Action action;
};

/// A button for each choice, named "choice0", "choice1" and so on, and "Cancel". The message may be empty.
void choose(QWidget* owner, Caption title, Caption message, const std::vector<Choice>& choices);

struct Prompt {
    Caption title;
    Caption message;
    Caption placeholder;
    QString text;
    Caption confirmTitle;
    std::function<void(const QString&)> onConfirm;
};

/// Asks for one line of text. The field is named "text" and the confirming button "ok".
void prompt(QWidget* owner, const Prompt& prompt);

/// Asks before something is deleted. Present it with `ModalWindow::present`; either button closes it. Its check box
/// shows and writes the owner's "Don't ask again" flag at once, and what that flag means is for the owner to decide in
/// `onConfirm`. The buttons are named "dontAskAgain", "cancel" and "delete".
class ConfirmDeleteSheet : public QWidget {
public:
    ConfirmDeleteSheet(Caption title, Caption message, Binding<bool> dontAskAgain, Action onCancel, Action onConfirm);
};

} // namespace penvar
