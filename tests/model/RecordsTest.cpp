#include "model/Language.h"
#include "model/SyncStatus.h"
#include "model/Todo.h"
#include "platform/Dates.h"

namespace penvar {
namespace {

TEST(Todo, JsonIsReadStrictlyExceptForTheHiddenFlag)
{
    const Todo todo{"t", "Text", true, TodoGroup::uebermorgen, "Do", Priority::hoch, "tag", true};
    // Starts from valid JSON and changes one key, so a refusal can be due to that key alone.
    // Inserting an undefined value removes the key.
    const auto readWith = [&](const QString& key, const QJsonValue& value) {
        QJsonObject json = todo.toJson();
        json.insert(key, value);
        return Todo::fromJson(json);
    };
    EXPECT_EQ(readWith("group", "Übermorgen"), todo);
    EXPECT_FALSE(readWith("hidePreview", QJsonValue::Undefined).value().hidePreview);
    EXPECT_FALSE(readWith("group", "übermorgen"));
    EXPECT_FALSE(readWith("done", 1));
    EXPECT_FALSE(readWith("tag", QJsonValue::Undefined));
}

TEST(DAVSyncStatus, TheTimeOfTheLastSyncIsWrittenInTheInterfaceLanguage)
{
    DAVSyncStatus status{.state = DAVSyncStatus::State::ok};
    EXPECT_EQ(status.message(), "Aktualisiert");
    status.lastSync = Dates::at({2026, 12, 13}, {15, 41});
    EXPECT_EQ(status.message(), "Aktualisiert 13.12.26, 15:41");
    // This is process-wide, and is set back to German before the next test starts.
    LocState::effective = Loc::en;
    EXPECT_EQ(status.message(), "Updated 12/13/26, 3:41 PM");
}

} // namespace
} // namespace penvar
