#pragma once

#include "model/Calendar.h"
#include "ui/kit/View.h"

namespace penvar {

class AppState;

/// The sheet that creates, changes or deletes an event, one occurrence or a whole series. It edits a copy, and stays
/// open when that could not be stored.
class EventEditor : public QWidget {
public:
    EventEditor(AppState& state, bool isNew, CalEvent event);

private:
    Views form();
    Binding<Timestamp> endField();
    View calendarPicker();
    QList<UBItem> calendarChoices();
    bool isReadOnly(const QString& calendarID) const;

    /// The user's edits on top of what is stored now, ready to be saved.
    CalEvent normalizedDraft() const;
    void save();
    /// The event as a whole: a single one, or the whole series of an occurrence.
    void saveWhole();
    void requestDelete();
    void finish(bool stored);

    AppState& m_state;
    const bool m_isNew;
    const CalEvent m_opened;
    Observed<CalEvent> m_draft;
    Observed<QString> m_error;
    QWidget* m_picker = nullptr;
};

} // namespace penvar
