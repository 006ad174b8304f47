/*
 * Runs the work of a sheet's primary button and reflects its progress in two observed values, one
 * for waiting and one for the error.
 */
#include "screens/settings/WaitingSheet.h"

#include "ui/kit/Kit.h"
#include "ui/kit/ModalWindow.h"

#include <QPointer>

namespace penvar {

View WaitingSheet::submitButton(Caption title, Bound<bool> ready, Action action, Caption waitingTitle)
{
    // `m_working` overrides `ready`, so a second click cannot start the work again while the first
    // is running.
    return GradientButton(
        [this, title, waitingTitle] { return m_working() ? waitingTitle() : title(); }, std::move(action), m_working)
        .enabled([this, ready] { return ready() && !m_working(); })
        .name("submit");
}

QCoro::Task<> WaitingSheet::closeAfter(QCoro::Task<std::optional<Wording>> work, Action onSuccess)
{
    m_working = true;
    m_error = Wording();
    // The user may close the sheet during the wait, so no member may be touched after it before
    // this pointer is checked.
    const QPointer open(this);
    const std::optional<Wording> failure = co_await std::move(work);
    if (!open)
        co_return;

    m_working = false;
    if (failure) {
        m_error = *failure;
        co_return;
    }
    // Runs while the sheet still exists, and not after a failure.
    if (onSuccess)
        onSuccess();
    ModalWindow::dismiss(this);
}

View formRows(const Views& rows)
{
    return column({.spacing = 14, .align = Align::fill}, rows);
}

View hintText(Caption text)
{
    return label(std::move(text)).font(Fonts::mono, 10).color(&Theme::textMute).lineSpacing(3).wrap();
}

} // namespace penvar
