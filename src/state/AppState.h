#pragma once

#include "caldav/CalendarSync.h"
#include "caldav/EventExpansion.h"
#include "cloud/BlobCache.h"
#include "cloud/CloudConnection.h"
#include "markdown/MarkdownFormat.h"
#include "model/Language.h"
#include "model/Look.h"
#include "model/Navigation.h"
#include "model/SyncStatus.h"
#include "platform/Delay.h"
#include "platform/SecretStore.h"
#include "platform/UserDefaults.h"
#include "state/AttachmentResult.h"
#include "state/EditorBridge.h"
#include "state/NoteCache.h"
#include "store/NoteWriter.h"
#include "store/NotebookFile.h"
#include "store/SeedData.h"
#include "ui/theme/Theme.h"

#include <QImage>
#include <QSet>

namespace penvar {

/// Something that the user has to be told.
struct Alert {
    QString title;
    QString message;

    bool operator==(const Alert&) const = default;
};

/// Where files that were opened are shown: a note, with the notebook that is selected for it.
struct FileDestination {
    std::optional<QString> notebookID; ///< Nothing leaves the selected notebook as it is.
    std::optional<QString> noteID;     ///< Nothing keeps the selected note.
};

struct TodoSection {
    TodoGroup group;
    QList<Todo> items;

    bool operator==(const TodoSection&) const = default;
};

/// The one object that views see: the state of the interface, a cache of the store, and the operations that change
/// both. The operations lie in one file per topic.
///
/// An operation that returns `bool` tells whether it was written. When it was not, the cache is as it was and an alert
/// has been raised, except where the result is [[nodiscard]]: there the caller has a sheet to say so in.
class AppState : public QObject {
public:
    /// Opens the store in `baseDir`, but reads nothing from it before `loadOrSeed`.
    AppState(QString baseDir, SecretStore& secrets, UserDefaults& defaults, Clock clock = systemTime,
        HttpDeadlines httpDeadlines = {});
    ~AppState() override;

    /// The user's own base folder.
    static QString standardBaseDir();
    static QString storePath(const QString& baseDir);
    /// Whether `path` leads to the store in `baseDir` or to its log, which nothing may be written over.
    static bool isStoreFile(const QString& path, const QString& baseDir);

    const QString baseDir;
    const Clock clock;
    SecretStore& secrets;
    UserDefaults& defaults;
    /// For every request to a calendar server or to the sync service.
    const HttpDeadlines httpDeadlines;
    Database db;

    // Screens and selection.
    Observed<AppView> view{AppView::notes};
    Observed<QString> selectedNoteID{{}, [this] { selectionAssigned(); }}; ///< Empty for none.
    Observed<std::optional<QString>> selectedNotebookID;                   ///< Nothing for all notebooks.
    Observed<std::optional<QString>> selectedCalendarID;                   ///< Nothing for all enabled calendars.
    Observed<QString> previewBody; ///< The selected note's body, a moment behind the typing.
    Observed<QList<Alert>> alerts; ///< The window shows the first.

    // One-shot requests: the screen opens its editor for a new item and clears the flag.
    Observed<bool> requestNewEvent;
    Observed<bool> requestNewTodo;
    Observed<bool> requestNewPlanner;
    Observed<bool> requestWriting; ///< The source editor takes the keyboard, behind the text of a new note.
    /// Counts the reloads that found the selected note gone and showed another in its place, which the user did not
    /// choose: the editor and the title field give up the keyboard, so that no key meant for the old note changes it.
    Observed<int> selectedNoteTakenAway;

    // The settings record.
    Observed<Appearance> appearance = setting(Appearance::dark);
    Observed<Accent> accent = setting(Accent::magenta);
    Observed<bool> glow = setting(true);
    Observed<Density> density = setting(Density::comfortable);
    Observed<Skin> skin = setting(Skin::neon);
    Observed<AppLanguage> language{AppLanguage::de, [this] { languageAssigned(); }};
    Observed<EditorMode> editorMode = setting(EditorMode::split);
    Observed<SplitCompanion> splitCompanion = setting(SplitCompanion::preview);
    Observed<bool> cheatSheetVisible = setting(true);
    Observed<bool> showEditorStatus = setting(true);
    Observed<bool> navCollapsed = setting(false);
    Observed<bool> noteListCollapsed = setting(false);
    Observed<QString> profileFirstName = setting(QString());
    Observed<QString> profileLastName = setting(QString());
    Observed<BossStyle> bossStyle = setting(BossStyle::spreadsheet);

    // These are dragged, so whoever ends the drag calls `persistSettings`.
    static constexpr double defaultSidebarWidth = 250;
    static constexpr double defaultNoteListWidth = 300;
    Observed<double> editorSplitFraction{0.5};
    Observed<double> cheatSplitFraction{0.3};
    Observed<double> sidebarWidth{defaultSidebarWidth};
    Observed<double> noteListWidth{defaultNoteListWidth};

    // Settings of this device.
    static constexpr double defaultEditorFontSize = 14;
    static constexpr double defaultPreviewFontSize = 16;
    Observed<double> editorFontSize{defaultEditorFontSize, [this] { persistDefaults(); }};
    Observed<double> previewFontSize{defaultPreviewFontSize, [this] { persistDefaults(); }};
    Observed<Appearance> previewAppearance{Appearance::dark, [this] { persistDefaults(); }};
    Observed<bool> confirmDeleteNote{true, [this] { persistDefaults(); }};
    Observed<bool> confirmDeleteNotebook{true, [this] { persistDefaults(); }};

    // The window.
    Observed<bool> autoHideNav;
    Observed<bool> autoHideNoteList;
    Observed<bool> bossMode;
    Observed<bool> settingsSecretRevealed;
    /// Runs a change of the screen that the state makes unasked, such as showing the settings after a sign-in. It
    /// would take the place of a screen with an open sheet or dialog, which would close with what was typed into it,
    /// or take the keys typed for a note, so the window has it wait until none is open, the palette and the find bar
    /// are closed and the user has paused typing. Without a window it runs at once.
    std::function<void(std::function<void()> change)> whenUndisturbed = [](const auto& change) { change(); };

    // The search field and its palette. A request is a counter: each step asks once.
    Observed<QString> query{{}, [this] { searchSelection = 0; }};
    Observed<bool> cmdOpen;
    Observed<bool> searchArmed;
    Observed<int> searchSelection;
    Observed<int> searchFocusRequest;
    Observed<int> searchBlurRequest;

    // The cache of the store.
    NoteCache notes;
    Observed<QList<Notebook>> notebooks;
    Observed<QList<Todo>> todos;
    Observed<QList<PlannerEvent>> events;
    Observed<QList<Attachment>> noteAttachments; ///< Of the selected note.
    Observed<QStringList> sidebarTags{SeedData::tags()};
    Observed<std::optional<QString>> lastSavedPath;

    // Calendars.
    Observed<QList<DAVAccount>> davAccounts;
    Observed<QList<DAVCalendar>> davCalendars;
    Observed<QList<CalEvent>> calEvents;                ///< With those whose deletion has yet to reach the server.
    Observed<QHash<QString, DAVSyncStatus>> syncStatus; ///< By account id.
    Observed<bool> isSyncing;                           ///< While any account is being synchronised.

    // The cloud account.
    Observed<QString> cloudBaseURL;
    Observed<std::optional<QString>> cloudEmail; ///< Nothing while signed out.
    Observed<DAVSyncStatus> cloudStatus;
    /// A change was made here that no sync has picked up yet.
    Observed<bool> cloudChangesWaiting;
    Observed<bool> cloudAutoSyncEnabled{true};
    Observed<qint64> cloudUsed;
    Observed<qint64> cloudLimit;
    /// A file that this device owes the account waits for the room that the account refused it, and its row with it.
    Observed<bool> cloudFileWaitsForRoom;
    Observed<bool> pendingE2EEPrompt;
    Observed<int> e2eeRevision;   ///< Counts the changes of the vault and of the master key.
    Observed<QImage> avatarImage; ///< Null for none.

    // The source editor.
    EditorBridge* editorTextView = nullptr;
    Observed<qsizetype> editorSelectionLength;
    Observed<std::optional<MarkdownFormat>> lastMarkdownFormat;
    qsizetype editorCaretLocation = 0;
    QString editorCaretNoteID;

    // Find in note.
    Observed<bool> findVisible;
    Observed<QString> findQuery{{}, [this] { findQueryAssigned(); }};
    Observed<QList<TextRange>> findMatches;
    Observed<qsizetype> findIndex;
    Observed<int> findFocusRequest;

    // Starting, reloading and ending (AppState.cpp).
    /// Loads everything, after seeding the store on the first run. Later calls do nothing.
    void loadOrSeed();
    /// Brings the content up to date after a cloud sync. An unsaved edit is never replaced.
    void reloadContentFromDB();
    void reloadDAV();
    void reloadAttachments();
    /// Writes what is still waiting. False when an edit could not be saved.
    bool prepareToQuit();

    // The window (AppStateWindow.cpp).
    Theme theme() const;
    Theme previewTheme() const;
    /// Whether the signed-in account is the one that is offered the boss key.
    bool isOwner() const;
    /// Observed, so that what is marked as today moves on after midnight.
    QDate today() const;
    void toggleSettings();
    void toggleSkin();
    void toggleAppearance();
    void updateAvailableWidth(double width);
    void closeSearch();
    std::optional<qsizetype> savedCaret(const QString& noteID) const;
    void raiseAlert(const Alert& alert);
    void reportFailedWrite();
    void dismissAlert();

    // Settings (AppStateSettings.cpp).
    void persistSettings();

    // Editing a note (AppStateEditing.cpp). An edit shows at once and stays pending until the store has taken it.
    void updateSelectedBody(const QString& text);
    void updateNoteTitle(const QString& id, const QString& title);
    void setNoteHidden(const QString& id, bool hidden);
    void moveNote(const QString& id, const QString& notebookID);
    /// Writes the pending edits now. False while one of them remains.
    bool flushNotePersist();
    /// Writes the pending edits, a large one in the background.
    void saveNotes();
    void recomputeSidebarTags();

    // The note list (AppStateNotes.cpp).
    const Note* selectedNote() const;
    /// The notes of the selected notebook, or all.
    QStringList filteredNoteIDs() const;
    /// Selects the note and shows the notes screen.
    void showNote(const QString& id);
    bool createNote(const QString& type = NoteType::markdown);
    bool duplicateNote(const QString& id);
    /// Puts the dragged note just before the target.
    bool reorderNote(const QString& draggedID, const QString& targetID);
    bool deleteNote(const QString& id);
    /// Makes a note of each readable file and shows the last. False when there was none. A file that is too large is
    /// named in an alert.
    bool importMarkdownFiles(const QStringList& paths);

    // Notebooks (AppStateNotebooks.cpp).
    std::optional<Notebook> notebook(const QString& id) const;
    QString notebookName(const QString& id) const;
    /// The selected notebook, else that of the selected note, else the first.
    std::optional<Notebook> activeNotebook() const;
    bool addNotebook(const QString& name);
    bool renameNotebook(const QString& id, const QString& name);
    bool setNotebookColor(const QString& id, const QString& hex);
    /// The notes move to the first notebook that is left.
    bool deleteNotebook(const QString& id);

    // Notebook files (AppStateNotebookFiles.cpp).
    bool exportNotebook(const QString& id, const QString& path);
    /// False, with an alert that says why, when the file cannot be taken: the store itself, a file that cannot be read
    /// or is too large, or one that holds no notebook.
    bool importNotebook(const QString& path);
    /// What the command line or a second start hands over: a notebook file is opened as a notebook, and any other file
    /// becomes a note. Then the last is shown.
    void openFiles(const QStringList& paths);
    /// Takes the files as `openFiles` does, but leaves showing them to `showOpened`, which may wait. A text file joins
    /// a notebook file of the same list, else `shownNotebook`, the notebook that files taken before wait to show, else
    /// the selected one. Nothing when no file was taken.
    std::optional<FileDestination> takeFiles(
        const QStringList& paths, const std::optional<QString>& shownNotebook = std::nullopt);
    /// Selects what `takeFiles` gave, as far as it is still there, and shows the notes screen.
    void showOpened(const FileDestination& destination);

    // Tasks and planner entries (AppStateTasks.cpp). Adding gives the item an id of its own.
    const QList<TodoSection>& groupedTodos() const { return m_todoSections(); }
    int openTodosCount() const;
    int doneCount() const;
    int progressPct() const;
    bool toggleTodo(const QString& id);
    [[nodiscard]] bool addTodo(Todo todo);
    /// A task that has gone meanwhile is added again.
    [[nodiscard]] bool updateTodo(const Todo& todo);
    [[nodiscard]] bool deleteTodo(const QString& id);
    [[nodiscard]] bool addPlannerEvent(PlannerEvent event);
    [[nodiscard]] bool updatePlannerEvent(const PlannerEvent& event);
    [[nodiscard]] bool deletePlannerEvent(const QString& id);

    // Formatting (AppStateMarkdown.cpp). Without an editor on screen these do nothing.
    void insertMarkdown(MarkdownFormat format);
    /// For text that a dialog has prepared. A block begins on a line of its own.
    void insertMarkdownText(const QString& text, bool isBlock);
    /// Only while the editor has the keyboard focus.
    void repeatLastMarkdown();

    // Find in note (AppStateFind.cpp).
    /// False when no editor is on screen.
    bool showFindBar();
    void closeFindBar();
    void recomputeFindMatches();
    /// After another version of the text came into the editor: the matches of the new text, without moving the caret.
    void followFindMatches();
    void findNext();
    void findPrev();
    QString findStatus() const;

    // CalDAV accounts and their calendars (AppStateCalendars.cpp).
    std::optional<DAVCalendar> calendar(const QString& id) const;
    QList<DAVCalendar> writableCalendars() const;
    bool isWritable(const QString& calendarID) const;
    /// Finds the account on its server, stores it and runs its first sync. Throws `HttpError`, and has then stored
    /// nothing.
    QCoro::Task<> addAccount(QString label, QString serverURL, QString username, QString password);
    /// On this device only.
    bool removeAccount(const QString& id);
    /// Synchronises every account, each at the pace of its own server, and returns when all are done. An account that
    /// is being synchronised gets one more pass after the one that runs. Failures show in `syncStatus`.
    QCoro::Task<> syncNow();
    /// The same for one account.
    QCoro::Task<> syncAccount(DAVAccount account);
    bool setCalendarEnabled(const QString& id, bool enabled);
    /// The server is told afterwards.
    bool renameCalendar(const QString& id, const QString& name);

    // Calendar events (AppStateCalendarEvents.cpp). An event names its row by its id: a change is applied to what that
    // row holds now, and a sync follows. Nothing in a read-only calendar can be changed.
    /// Of the selected calendar, or else of all that are enabled.
    QList<CalEvent> visibleCalEvents() const;
    /// The visible events and occurrences that overlap the window.
    QList<CalEvent> expandedEvents(TimeWindow window) const;
    /// The stored event or series that `event` is a copy or an occurrence of, or what is left of it in that copy.
    CalEvent masterOf(const CalEvent& event) const;
    [[nodiscard]] bool createEvent(const CalEvent& draft);
    /// With another `calendarID` the event is created in that calendar and deleted in its own.
    [[nodiscard]] bool saveEvent(const CalEvent& edited);
    [[nodiscard]] bool saveOccurrence(const CalEvent& master, Timestamp recurrenceID, const CalEvent& edited);
    [[nodiscard]] bool deleteEvent(const CalEvent& event);
    [[nodiscard]] bool deleteOccurrence(const CalEvent& master, Timestamp recurrenceID);

    // The cloud account (AppStateCloud.cpp). Signing out unwinds every operation that still waits for the service,
    // and whoever awaits it, with `Cancelled`.
    /// What to tell the user, worded in both languages. Nothing when it worked.
    using Failure = std::optional<Wording>;
    /// Ends before the first sync does, which it starts.
    QCoro::Task<Failure> connectCloud(QString baseURL, QString email, QString password, bool registering);
    void cancelCloudSignIn();
    /// What a registration with an address that is taken says, so that the sheet can offer to sign in instead.
    static Wording addressTaken();
    /// What a device whose vault is locked says wherever it tells how the account stands.
    static Wording lockedDevice();
    /// The vault and the master key stay.
    void logoutCloud();
    /// Called after every local change of content.
    void scheduleCloudSync();
    /// Ends at once while signed out, or while another sync runs, after which it starts again. The outcome shows in
    /// `cloudStatus`.
    QCoro::Task<> syncCloud();
    /// What the timer does every 20 seconds.
    void pollCloud();
    bool isCloudSyncing() const;
    QCoro::Task<> refreshCloudAccount();

    // End-to-end encryption (AppStateEncryption.cpp).
    E2EEState e2eeState() const;
    bool e2eeUnlocked() const;
    /// Only a successful sync shows that the account has no vault yet.
    bool canSetUpE2EE() const;
    QCoro::Task<Failure> activateE2EE(CloudCrypto::NewVault created);
    /// An account without a vault sends no content until the user has set one up or chosen this. The choice lasts
    /// until the sign-out.
    [[nodiscard]] Failure syncUnencrypted();
    /// Signed in, and nothing has been sent because the user has not chosen yet.
    bool awaitsEncryptionChoice() const;
    /// Takes the passphrase or the recovery key.
    QCoro::Task<Failure> unlockE2EE(QString secret);
    [[nodiscard]] Failure changeE2EEPassphrase(const QString& passphrase);
    /// Does nothing unless there is a vault to unlock again.
    void lockE2EE();

    // Attachments (AppStateAttachments.cpp) and the profile picture (AppStateAvatar.cpp).
    QCoro::Task<AttachmentResult> addAttachment(QString path, QString noteID);
    /// From the cache, else from the service.
    QCoro::Task<std::optional<QByteArray>> attachmentData(QString id);
    QCoro::Task<> deleteAttachment(QString id);
    QCoro::Task<AttachmentResult> setProfilePicture(QString path);
    QCoro::Task<> refreshAvatar();

private:
    template <typename T>
    Observed<T> setting(T initial)
    {
        return Observed<T>(std::move(initial), [this] { persistSettings(); });
    }

    /// Takes the result of a load into the cache. A failed one leaves the cache as it is.
    template <typename T>
    static bool refill(Observed<T>& cache, std::optional<T> loaded)
    {
        if (loaded)
            cache = std::move(*loaded);
        return loaded.has_value();
    }

    bool loadContent();
    bool reloadNotes();
    void repairSelection();
    /// The prefix and the current time in milliseconds, or the next id after it that no row has.
    std::optional<QString> newID(Database::Table table, const QString& prefix);
    /// Ends an operation: schedules the sync if it was written, and raises the alert if not.
    bool finishWrite(bool written);

    void visitSettings(auto required, auto optional);
    void visitDefaults(auto visit);
    enum class SettingsRead { failed, keptInitial, applied };
    SettingsRead loadSettings();
    void loadDefaults();
    void persistDefaults();
    void languageAssigned();

    void editNote(Note note);
    Timestamp editedAt(const Note& note) const;
    void selectionAssigned();
    void refreshPreview();
    void noteListChanged();
    QString notebookForNewNotes() const;
    /// Above every note in the list, and `wanted` where that is so.
    qint64 topPosition(qint64 wanted) const;
    /// Stores the note under a free id that begins like its own, and gives that id.
    std::optional<QString> insertNote(Note note, qint64 position);
    bool addAndShowNote(Note note);

    std::optional<QString> insertNotebook(const QString& name);
    bool saveNotebook(const Notebook& notebook);
    void rememberDocumentPath(const QString& path);
    /// Each file that was not opened, with the reason.
    using NotOpened = QList<std::pair<QString, Wording>>;
    /// Makes a note in the notebook of each readable file, and gives the id of the last. Names the files that it leaves
    /// out in one alert, together with those already in `notOpened`.
    std::optional<QString> takeMarkdownFiles(const QStringList& paths, NotOpened notOpened, const QString& notebookID);
    /// Nothing when the file was refused, and then `refusal` says why, or when the store could not be written.
    std::optional<FileDestination> takeNotebook(const QString& path, std::optional<NotebookFile::Failure>& refusal);

    CalendarSync::Hooks calendarSyncHooks();
    std::optional<DAVAccount> accountOf(const QString& calendarID) const;
    /// Nothing when the event has gone, or is about to.
    std::optional<CalEvent> storedEvent(const QString& id) const;
    bool discardEvent(CalEvent row);
    /// Stores the row, shows it and has it sent.
    bool submitEvent(const CalEvent& row);
    void syncAfterEdit(const QString& calendarID);

    QList<TodoSection> groupTodos() const;

    void followDate();

    void findQueryAssigned();
    /// Searches the editor's text, from the match at or after the caret on.
    void searchEditorText();
    void stepMatch(int step);

    QCoro::Task<> loadCloudAccount();
    void openCloudConnection(const QString& email, const QString& token);
    QCoro::Task<> followUpSignIn();
    QCoro::Task<> performCloudSync();
    void showMerged(const MergeReport& report);
    /// Names what the connection has refused.
    Wording refusedFailure() const;
    /// A record as the user knows it: by the title of its note or task where it has one.
    Wording recordName(const QString& kind, const QString& id) const;
    void showQuota(const CloudQuota& quota);
    static Wording keychainFailure();
    static Wording storeFailure();

    QCoro::Task<bool> keepMasterKey(QByteArray masterKey);
    void bumpE2EERevision();

    QCoro::Task<> removeAttachments(QStringList ids);
    /// Deletes the files of a note that is being deleted, in the same transaction.
    [[nodiscard]] bool deleteAttachmentsWithNote(const QString& noteID);
    /// Adding or removing a file is an edit of its note, so that it counts against a deletion made elsewhere as typing
    /// does.
    void editedThroughItsFiles(const QStringList& noteIDs);
    /// Brings the cache in line with what a merge did to the attachment rows.
    QCoro::Task<> settleAttachments(MergeReport report);
    /// Fetches the copies of live files that are missing here, each again after a wait that grows with its failures.
    QCoro::Task<> fetchMissingCopies();
    QCoro::Task<AttachmentResult> uploadBlob(QString id, QByteArray bytes);
    /// Uploads the blob of a file to the signed-in account, and owes that account its deletion first, so that a
    /// failure, a lost answer or a quit leaves no blob that no file owns. The debt lapses once the file's row has gone
    /// out live to the account.
    QCoro::Task<AttachmentResult> uploadFileBlob(QString id, QByteArray bytes);
    /// Whether the service holds the blob. Nothing when it could not be asked.
    QCoro::Task<std::optional<bool>> serviceHoldsBlob(QString id);
    QCoro::Task<std::optional<QByteArray>> downloadBlob(QString id);
    /// Whether the service no longer holds the blob.
    QCoro::Task<bool> deleteBlob(QString id);
    /// Pays what this device owes the signed-in account (`OwedBlobs`): the blobs of files that it brought back or that
    /// the account lacks are uploaded from the copies here, checked once their rows have been confirmed, and those of
    /// files whose deletion the account has confirmed are deleted. What fails stays owed, and an upload that failed
    /// waits a while before it is tried again.
    QCoro::Task<> payOwedBlobs();
    /// Each gives the ids that are settled. `stillPaying` turns false once the account is no longer signed in.
    QCoro::Task<QStringList> payOwedUploads(QString account, std::function<bool()> stillPaying);
    QCoro::Task<QStringList> checkUploadedBlobs(QString account, std::function<bool()> stillPaying);
    QCoro::Task<QStringList> payOwedDeletions(QString account, std::function<bool()> stillPaying);
    void keepAvatar(const QByteArray& jpeg);
    void loadAvatarFromCache();
    void clearAvatar();

    static inline const QString& fallbackNotebookName = SeedData::fallbackNotebookName;

    bool m_loadBegun = false;
    /// The settings record is not written before it has been read, nor the defaults before they have.
    bool m_settingsLoaded = false;
    bool m_defaultsLoaded = false;
    /// The calls of `syncAccount` that have not returned.
    int m_accountSyncs = 0;
    AppView m_viewBeforeSettings = AppView::notes;
    Observed<QDate> m_lastSeenDate;
    /// A timer set for midnight would be misled by sleep and by a change of time zone.
    Delay m_dateCheck{std::chrono::minutes(5), [this] { followDate(); }};
    QString m_searchedQuery;
    QString m_searchedText;
    Computed<QList<TodoSection>> m_todoSections{[this] { return groupTodos(); }};

    QSet<QString> m_unsavedNoteIDs;
    bool m_unsavedReported = false;
    /// Typing pauses for neither: a large note is written in the background.
    Delay m_saveDelay{std::chrono::milliseconds(400), [this] { saveNotes(); }};
    /// Typing does not put this one off, and it comes again for as long as the store refuses.
    Delay m_saveDeadline{std::chrono::seconds(2), [this] { saveNotes(); }};
    NoteWriter m_noteWriter{db.path()};
    bool settleSaving(bool failed);
    Delay m_previewDelay{std::chrono::milliseconds(700), [this] { refreshPreview(); }};
    Delay m_tagDelay{std::chrono::milliseconds(700), [this] { recomputeSidebarTags(); }};

    LocalVault m_vault{db, secrets};
    BlobCache m_blobs{baseDir + "/Attachments"};
    Delay m_cloudDelay{std::chrono::milliseconds(1200), [this] { syncCloud(); }};
    Delay m_cloudPoll{std::chrono::seconds(20), [this] { pollCloud(); }};
    /// Shared only so that a sign-in can tell, after waiting for the keyring, that it has been given up.
    std::shared_ptr<CloudClient> m_signInClient;
    std::unique_ptr<CloudClient> m_logoutClient;
    std::unique_ptr<CloudConnection> m_cloud; ///< Null while signed out.

    mutable EventExpansion m_expansion;
    /// Behind everything that its operations use, because it unwinds them when it goes.
    CalendarSync m_calendarSync{db, secrets, calendarSyncHooks(), httpDeadlines};
};

} // namespace penvar
