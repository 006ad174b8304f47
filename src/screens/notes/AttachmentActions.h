#pragma once

#include "model/Note.h"
#include "platform/Observed.h"
#include "platform/Wording.h"

#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

class QWidget;

namespace penvar {

class AppState;

/// Adds and opens attachments, and tells of failures in one alert. What is under way when the screen goes is finished,
/// but no longer reported.
class AttachmentActions : public QObject {
public:
    using Launcher = std::function<bool(const QUrl&)>;

    /// `launch` hands a file to the application that shows it.
    AttachmentActions(AppState& state, QWidget* screen, Launcher launch = QDesktopServices::openUrl);

    /// Asks for a file, provided that the cloud account can take one.
    void attachFile(const QString& noteID);
    QCoro::Task<> open(Attachment attachment);

private:
    QCoro::Task<> upload(QString path, QString noteID);
    void report(const Wording& message);

    AppState& m_state;
    QWidget* m_screen;
    Launcher m_launch;
    Observed<Wording> m_message;
    QPointer<QWidget> m_alert;
};

} // namespace penvar
