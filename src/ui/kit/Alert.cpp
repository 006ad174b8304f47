/*
 * Builds the small dialogs out of one shared column: a title, a message and the rows that the
 * caller hands in. Their push buttons come from one helper that dismisses the window and then runs
 * the action. The three functions present their dialog themselves and return while it is still
 * open, so whatever its buttons need later is held by their closures. The delete sheet only fills
 * itself with content, and its owner presents it.
 */
#include "ui/kit/Alert.h"

#include "ui/kit/Button.h"
#include "ui/kit/Controls.h"
#include "ui/kit/ModalWindow.h"
#include "ui/kit/Sheet.h"
#include "ui/kit/TextField.h"

namespace penvar {

namespace {

/// The title and the message, and under them the given rows.
View dialog(Caption title, Caption message, const Views& rows)
{
    Views all{sheetTitle(std::move(title)).wrap(),
        label(message).color(&Theme::textDim).wrap().visible([message] { return !message().isEmpty(); })};
    all.insert(all.end(), rows.begin(), rows.end());
    return column({.spacing = 16, .padding = 22, .align = Align::fill}, all).background(&Theme::canvas).width(340);
}

/// Closes its window, and then acts.
View closingButton(View title, Plate plate, Action action)
{
    // The action is built before the button that it has to dismiss, so both share a slot that `as`
    // fills with the widget at the end.
    const auto self = std::make_shared<QWidget*>();
    const auto press = [self, action = std::move(action)] {
        // The dismissal comes first, so whatever the action opens comes after it. An empty action,
        // as behind "OK" in an alert, just closes the window.
        ModalWindow::dismiss(*self);
        if (action)
            action();
    };
    return button(title, press).padding(14, 7).plate(std::move(plate)).as(*self);
}

View filledButton(Caption title, Paint fill, Action action)
{
    return closingButton(label(std::move(title)).font(Fonts::text, 13, QFont::DemiBold).color(Qt::white),
        {.radius = 8, .fill = std::move(fill)}, std::move(action));
}

View outlinedCancelButton(Action onCancel = {})
{
    return closingButton(label({"Abbrechen", "Cancel"}).color(&Theme::textDim), {.radius = 8, .stroke = &Theme::border},
        std::move(onCancel))
        .name("cancel");
}

View okButton(Caption title, Action action)
{
    return ModalWindow::defaultButton(filledButton(std::move(title), &Theme::gradient, std::move(action)))
        .minWidth(72)
        .name("ok");
}

} // namespace

void alert(QWidget* owner, Caption title, Caption message)
{
    ModalWindow::presentOnTop(
        owner, dialog(std::move(title), std::move(message), {row(spacer(), okButton("OK", {}))}).name("alert"));
}

void choose(QWidget* owner, Caption title, Caption message, const std::vector<Choice>& choices)
{
    Views buttons;
    for (const Choice& choice : choices) {
        const View text = label(choice.title)
                              .font(Fonts::text, 13, QFont::DemiBold)
                              .color(choice.destructive ? Paint(Theme::danger) : &Theme::text);
        const Plate plate{.radius = 8, .fill = onHover(&Theme::surface3, &Theme::surface), .stroke = &Theme::border};
        // The name takes the size before the button is added, so the first choice gets 0 and the
        // second 1. "Cancel" follows after the loop and shifts no number.
        buttons.push_back(closingButton(text, plate, choice.action).name(QString("choice%1").arg(buttons.size())));
    }
    buttons.push_back(outlinedCancelButton());
    ModalWindow::presentOnTop(
        owner, dialog(std::move(title), std::move(message), {column({.align = Align::fill}, buttons)}));
}

void prompt(QWidget* owner, const Prompt& prompt)
{
    // Shared by the field and the confirming button, because this function returns long before the
    // user has finished typing.
    const auto text = std::make_shared<Observed<QString>>(prompt.text);
    const Binding<QString> binding([text] { return (*text)(); }, [text](const QString& next) { *text = next; });
    // Reads the text when the button is pressed, not when the dialog is built. `onConfirm` is
    // copied, as the caller's `Prompt` may be gone by then, and has to be set, since it is called
    // untested.
    const auto confirm = [text, onConfirm = prompt.onConfirm] { onConfirm(text->peek()); };
    ModalWindow::presentOnTop(owner,
        dialog(prompt.title, prompt.message,
            {textField(binding, prompt.placeholder).name("text").boxed(),
                row(spacer(), outlinedCancelButton(), okButton(prompt.confirmTitle, confirm))}));
}

ConfirmDeleteSheet::ConfirmDeleteSheet(
    Caption title, Caption message, Binding<bool> dontAskAgain, Action onCancel, Action onConfirm)
{
    dialog(std::move(title), std::move(message),
        {row(checkbox({"Nicht mehr fragen", "Don't ask again"}, std::move(dontAskAgain)).name("dontAskAgain")),
            row(spacer(), outlinedCancelButton(std::move(onCancel)),
                ModalWindow::defaultButton(filledButton({"Löschen", "Delete"}, Theme::danger, std::move(onConfirm)))
                    .name("delete"))})
        .attachTo(this);
}

} // namespace penvar
