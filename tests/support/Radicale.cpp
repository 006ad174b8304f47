/*
 * Starts a Radicale server in a temporary folder and puts a relay before it. Clients use the
 * relay's address, where `intercept` may answer first and `forward` passes on the rest. The
 * helpers that prepare or read calendars go straight to the server's own port, so `intercept` does
 * not see them. The constructor returns only when the server is listening and the user's home
 * collection exists.
 */
#include "support/Radicale.h"

#include "state/AppState.h"
#include "support/Wait.h"

#include <QRegularExpression>
#include <QTcpSocket>

#include <csignal>
#include <sys/prctl.h>

namespace penvar {
namespace {

// The first section that matches decides. The pattern of the last one also fits anna/shared, so
// the read-only section must stand before it.
constexpr auto rights = R"([others who write]
user: admin
collection: .*
permissions: RrWw
[read-only]
user: anna
collection: anna/shared
permissions: r
[own]
user: anna
collection: (anna(/.*)?)?
permissions: RrWw
)";

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

Radicale::Radicale()
    : relay([this](const HttpRequest& request) {
        const auto answer = intercept ? intercept(request) : std::nullopt;
        return answer ? *answer : forward(request);
    })
{
    writeFile(m_folder.filePath("users"), QByteArray("admin:admin\n") + user + ':' + password + '\n');
    writeFile(m_folder.filePath("rights"), rights);
    // Port 0 lets the system choose a free one, which is then read from the log; that needs the
    // level info. The file names are relative, and hold only because the working directory is set
    // to the folder below.
    writeFile(m_folder.filePath("config"),
        "[server]\nhosts = 127.0.0.1:0\n[auth]\ntype = htpasswd\nhtpasswd_filename = users\n"
        "htpasswd_encryption = plain\ndelay = 0\n[rights]\ntype = from_file\nfile = rights\n"
        "[storage]\nfilesystem_folder = data\n[logging]\nlevel = info\n");
    m_process.setWorkingDirectory(m_folder.path());
    m_process.setStandardErrorFile(m_folder.filePath("log"));
    // Runs in the child before the program starts, and has the kernel kill the server if the tests
    // die without reaching the destructor.
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start("radicale", {"--config", "config"});

    QString log;
    const bool ready = waitUntil([&] {
        QFile file(m_folder.filePath("log"));
        log = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        // A server that has exited also ends the wait, so that a failed start is reported at once
        // with its log.
        return log.contains("server ready") || m_process.state() == QProcess::NotRunning;
    });
    // Without a match the captured text is empty and the port becomes 0, which counts as a failed
    // start.
    m_port = QRegularExpression(R"(Listening on \S+:(\d+))").match(log).captured(1).toUShort();
    if (!ready || m_port == 0)
        throw std::runtime_error("Radicale did not start: " + log.toStdString());
    // The empty path stands for the user's home, the parent of the calendars added later.
    request("MKCOL", "");
}

Radicale::~Radicale()
{
    // The server must be gone before the members are destroyed, since the folder it writes to is
    // deleted with them.
    m_process.kill();
    m_process.waitForFinished();
}

void Radicale::connect(AppState& state)
{
    finish(state.addAccount({}, url(), user, password));
}

void Radicale::addCalendar(const QString& name, const QString& displayName, const QString& component)
{
    const QString body = R"(<c:mkcalendar xmlns="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><set><prop>
        <displayname>%1</displayname><calendar-color xmlns="http://apple.com/ns/ical/">#22e6ffff</calendar-color>
        <c:supported-calendar-component-set><c:comp name="%2"/></c:supported-calendar-component-set>
        </prop></set></c:mkcalendar>)";
    // Both values are filled in together, so a display name that contains "%2" stays as it is.
    request("MKCALENDAR", name + '/', body.arg(displayName, component).toUtf8());
}

void Radicale::put(const QString& path, const QString& text)
{
    request("PUT", path, text.toUtf8());
}

void Radicale::remove(const QString& path)
{
    request("DELETE", path);
}

QString Radicale::contents(const QString& calendar)
{
    return QString::fromUtf8(request("GET", calendar + '/'));
}

QByteArray Radicale::forward(HttpRequest request) const
{
    // The reading loop below ends when the server closes the connection, so keeping it open would
    // stall each request until the wait times out.
    request.headers.insert("connection", "close");
    request.headers.insert("content-length", QByteArray::number(request.body.size()));
    QByteArray bytes = request.method + ' ' + request.url.toEncoded() + " HTTP/1.0\r\n";
    for (const auto& [name, value] : request.headers.asKeyValueRange())
        bytes += name + ": " + value + "\r\n";

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    socket.write(bytes + "\r\n" + request.body);
    QByteArray answer;
    while (socket.waitForReadyRead())
        answer += socket.readAll();
    return answer;
}

QByteArray Radicale::request(const QByteArray& method, const QString& path, const QByteArray& body)
{
    // Signs in as admin, who may also write to the calendar that the user may only read. The path
    // "work/a.ics" becomes "/anna/work/a.ics".
    const QByteArray answer = forward({.method = method,
        .url = QUrl(QString("/%1/%2").arg(user, path)),
        .headers = {{"authorization", "Basic " + QByteArray("admin:admin").toBase64()}},
        .body = body});
    if (!answer.startsWith("HTTP/1.0 2"))
        throw std::runtime_error("Radicale refused " + method.toStdString() + ": " + answer.toStdString());
    return answer.mid(answer.indexOf("\r\n\r\n"));
}

} // namespace penvar
