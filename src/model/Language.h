#pragma once

#include "model/RawValue.h"
#include "platform/Observed.h"
#include "platform/Wording.h"

#include <QLocale>
#include <QStringList>

namespace penvar {

/// The user's choice.
enum class AppLanguage { system, de, en };
template <>
inline constexpr std::array rawValues<AppLanguage>{"system", "de", "en"};

/// The language that the interface speaks.
enum class Loc { de, en };

namespace LocState {

/// Observed, so every bound text follows a change of language.
inline Observed<Loc> effective{Loc::de};

Loc resolve(AppLanguage language, const QStringList& preferred = QLocale::system().uiLanguages());

/// The locale for dates and numbers: German or US English, whatever the system's is.
QLocale locale();

} // namespace LocState

/// The text in the interface language.
inline QString loc(const QString& german, const QString& english)
{
    return LocState::effective() == Loc::de ? german : english;
}

/// The wording in the interface language. Read inside a binding or a paint, it follows a change of language.
inline QString loc(const Wording& wording)
{
    return loc(wording.german, wording.english);
}

/// How the Control key together with `key` is written for the user.
inline QString shortcutHint(const QString& key)
{
    return loc("Strg+", "Ctrl+") + key;
}

} // namespace penvar
