/*
 * Turns a command-line flag into a self-test or a renderer and runs it without a display. findMode
 * picks an entry from allModes and cuts out its arguments, blankSecret uses the position it found
 * to wipe a password from argv, and runMode sets up an application around the call. The request
 * keeps its own copy of the arguments, so the mode still gets the password after the wipe.
 */
#include "tools/Modes.h"

#include "platform/Product.h"
#include "tools/CloudModes.h"
#include "tools/DBTest.h"
#include "tools/ICalTest.h"
#include "tools/Snapshot.h"
#include "ui/kit/Style.h"

#include <QApplication>

namespace penvar {

namespace {

/// Without a desktop Qt warns that there is none, which is no news here.
void silenceOffscreenWarnings()
{
    // The lambda can capture nothing, as Qt takes a plain function pointer, so the previous
    // handler is kept in a static. That also limits the installation to one: a second would get
    // this lambda back as its predecessor, and it would call itself without end.
    static const QtMessageHandler print =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.startsWith("This plugin does not support") && !message.startsWith("QStandardPaths:"))
                print(type, context, message);
        });
}

} // namespace

QList<Mode> allModes()
{
    using Arguments = const QStringList&;
    // The lambdas index their arguments unchecked, so argumentCount has to cover the highest index
    // used. findMode passes on exactly that many.
    return {
        {"--snapshot", 1, [](Arguments arguments) { return Snapshot::run(arguments[0]); }},
        {"--icon", 1, [](Arguments arguments) { return Snapshot::icon(arguments[0]); }},
        {"--dbtest", 1, [](Arguments arguments) { return DBTest::run(arguments[0]); }},
        {"--davsnap", 1, [](Arguments arguments) { return Snapshot::davUI(arguments[0]); }},
        {"--uicheck", 1, [](Arguments arguments) { return Snapshot::uiCheck(arguments[0]); }},
        {"--bosssnap", 1, [](Arguments arguments) { return Snapshot::bossUI(arguments[0]); }},
        {"--icaltest", 0, [](Arguments) { return ICalTest::run(); }},
        {"--e2eetest", 0, [](Arguments) { return CloudCryptoTest::run(); }},
        {"--cloudtest", 1, [](Arguments arguments) { return CloudTest::run(arguments[0]); }},
        {"--e2eecloudtest", 1, [](Arguments arguments) { return CloudE2EETest::run(arguments[0]); }},
        {"--gallery", 2, [](Arguments arguments) { return Snapshot::gallery(arguments[0], arguments[1]); }},
        {.flag = "--seedcloud",
            .argumentCount = 3,
            .run = [](Arguments arguments) { return SeedCloud::run(arguments[0], arguments[1], arguments[2]); },
            .endsWithSecret = true},
    };
}

std::optional<ModeRequest> findMode(const QStringList& commandLine, const QList<Mode>& modes)
{
    for (const Mode& mode : modes) {
        const qsizetype index = commandLine.indexOf(mode.flag);
        // With --gallery at index 1 and two arguments, 1 + 2 = 3 has to be below the size, so at
        // least four entries are needed, the program name included. If too few follow, the search
        // goes on with the next mode.
        if (index >= 0 && index + mode.argumentCount < commandLine.size())
            return ModeRequest{
                .mode = mode, .arguments = commandLine.mid(index + 1, mode.argumentCount), .flagIndex = index};
    }
    return std::nullopt;
}

void blankSecret(const ModeRequest& request, char** argv)
{
    if (!request.mode.endsWithSecret)
        return;
    // This holds only if the command line given to findMode had the same positions as argv. For
    // --seedcloud at index 1 the password is argv[1 + 3]. The fill covers its length and leaves
    // the terminating zero.
    char* secret = argv[request.flagIndex + request.mode.argumentCount];
    std::fill_n(secret, qstrlen(secret), '\0');
}

int runMode(const ModeRequest& request)
{
    // Qt chooses its platform plugin while the QApplication is constructed, so the environment and
    // the message handler have to be in place before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_QPA_PLATFORMTHEME");
    silenceOffscreenWarnings();
    // Qt gets none of the arguments, or it would take "--icon" for an option of its own.
    QByteArray name = Product::name;
    // QApplication keeps referring to argc and argv, so these locals and name are declared before
    // it and outlive it.
    int argc = 1;
    char* argv[] = {name.data(), nullptr};
    const QApplication application(argc, argv);
    installStyle();
    return request.mode.run(request.arguments) ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace penvar
