/*
 * Drives a device through sign-in, encryption, sync, attachment, export and forced failures, then
 * searches what the run left behind for the secrets that went in. filesIn gathers the files and
 * placesOf names those that hold a secret in one of several encodings; the log and the bodies sent
 * to the service join the same map as further places. Before it trusts an empty result, the test
 * checks that the search finds content known to be there. A second test checks that a client does
 * not follow a redirect to another server.
 */
#include "cloud/CloudError.h"
#include "platform/Files.h"
#include "support/CloudDevice.h"
#include "support/Radicale.h"
#include "support/Wait.h"

#include <QDirIterator>

namespace penvar {
namespace {

/// Every file below the folder, by its path.
QMap<QString, QByteArray> filesIn(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    for (QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = files.next();
        contents[path] = Files::read(path).value_or("");
    }
    return contents;
}

/// The names of the places that hold the secret in one of the spellings that the program knows.
QStringList placesOf(const QByteArray& secret, const QMap<QString, QByteArray>& places)
{
    const QString text = QString::fromUtf8(secret);
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), 2 * text.size());
    // A secret must not be empty, since an empty spelling is contained in any content. The UTF-16
    // length is doubled because size() counts 16-bit units, not bytes.
    const QByteArrayList spellings{secret, utf16, secret.toBase64(), secret.toHex(), secret.toPercentEncoding()};
    QStringList found;
    for (const auto& [name, content] : places.asKeyValueRange()) {
        if (std::ranges::any_of(spellings, [&](const QByteArray& spelling) { return content.contains(spelling); }))
            found.append(name);
    }
    return found;
}

QString withUserInfo(const QString& address, const QString& user, const QString& password)
{
    QUrl url(address);
    url.setUserName(user);
    url.setPassword(password);
    return url.toString(QUrl::FullyEncoded);
}

TEST(Secrets, NoneReachesAFileOrTheLogAndNoKeyReachesTheService)
{
    const QString newPassphrase = "a second passphrase";
    Radicale calendars;
    calendars.addCalendar("home", "Home");
    StandInCloud cloud;
    QByteArray sent;
    cloud.tamper = [&](const CloudService::Request& request, CloudService::Answer&) { sent += request.body; };

    // The store, the defaults and the temporary files all lie in the home folder.
    const TemporaryFolder home;
    const QByteArray usualTemporaryFolder = QDir::tempPath().toUtf8();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    qputenv("TMPDIR", home.path().toUtf8());
    // The guard puts the variable back even when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", usualTemporaryFolder); });
    CloudDevice device(cloud);
    device.defaults = UserDefaults(home.filePath("defaults.json"));
    device.restart();

    // People paste addresses with their credentials in them.
    const QString calendarAddress = withUserInfo(calendars.url(), Radicale::user, Radicale::password);
    finish(device->addAccount({}, calendarAddress, Radicale::user, Radicale::password));
    const QString cloudAddress = withUserInfo(cloud.url(), "ada", CloudDevice::password);
    EXPECT_EQ(
        finish(device->connectCloud(cloudAddress, CloudDevice::email, CloudDevice::password, true)), std::nullopt);
    EXPECT_TRUE(waitUntil([&] { return device->pendingE2EEPrompt(); }));
    const CloudCrypto::NewVault created = device.encrypt();
    // Locking and unlocking again puts the recovery key to use, so that it passes through the
    // program just as the passphrases do.
    device->lockE2EE();
    device.unlock(created.recoveryKey);
    EXPECT_EQ(device->changeE2EEPassphrase(newPassphrase), std::nullopt);
    device.waitForSync();
    const QString attached = home.filePath("defaults.json");
    EXPECT_EQ(finish(device->addAttachment(attached, device->selectedNoteID())), AttachmentResult::success);
    EXPECT_TRUE(device.sync() && device->exportNotebook("nb-arbeit", home.filePath("export.penvar")));

    // Failures are what gets logged.
    device.setStoreWritable(false);
    EXPECT_TRUE(finish(device->connectCloud(cloud.url(), CloudDevice::email, CloudDevice::password, false)));
    EXPECT_THROW(calendars.connect(device.state()), HttpError);

    QMap<QString, QByteArray> places = filesIn(home.path());
    places.insert(filesIn(QDir::homePath()));
    places["log"] =
        QByteArray::fromStdString(testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr());
    ASSERT_FALSE(placesOf(CloudDevice::email.toUtf8(), places).isEmpty()) << "the search sees the store";
    // Without a logged store failure, the search of the log below would pass for lack of anything
    // to search.
    ASSERT_TRUE(places["log"].contains("[db]"));

    // Basic authentication encodes name and password together, and the Base64 of the pair need not
    // contain that of the password alone, so the pair is searched for as a secret of its own.
    const QString basicCredentials = QString(Radicale::user) + ':' + Radicale::password;
    const QString inAddress = QUrl(calendarAddress).password(QUrl::FullyEncoded);
    const QStringList signIns{Radicale::password, basicCredentials, inAddress, CloudDevice::password};
    for (const QString& secret : signIns + cloud.sessions.keys())
        EXPECT_EQ(placesOf(secret.toUtf8(), places), QStringList()) << secret.toStdString();

    // The sent bodies join the places only now: signing in has to send the password to the
    // service, whereas the encryption keys must not turn up there either.
    places["service"] = sent;
    for (const QByteArray& key :
        {CloudDevice::passphrase.toUtf8(), newPassphrase.toUtf8(), created.recoveryKey.toUtf8(), created.mk})
        EXPECT_EQ(placesOf(key, places), QStringList()) << key.toPercentEncoding().toStdString();
}

TEST(Secrets, ARedirectCarriesNeitherThePasswordNorANoteToAnotherServer)
{
    // The stranger answers like a working sign-in, so a client that followed the redirect would
    // get a token and not throw. Status 307 keeps the method and the body, so following it would
    // also hand over the password or the note.
    ScriptedServer stranger([](const HttpRequest&) { return ScriptedServer::answer(200, R"({"token":"theirs"})"); });
    ScriptedServer service([&](const HttpRequest&) {
        return ScriptedServer::answer(307, {}, "Location: " + stranger.url().toEncoded() + "\r\n");
    });
    CloudClient client(service.url().toString());
    EXPECT_THROW(finish(client.login(CloudDevice::email, CloudDevice::password, "device")), CloudError);
    EXPECT_THROW(finish(client.sync("token", 0, {{.kind = "note", .id = "private"}})), CloudError);
    EXPECT_TRUE(stranger.requests.isEmpty());
}

} // namespace
} // namespace penvar
