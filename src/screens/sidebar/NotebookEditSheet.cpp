/*
 * Builds a form over copies of a notebook's name and colour and writes both back through the app
 * state on saving. The colour is held twice, as a colour and as its hexadecimal text. A watch
 * carries a change of the colour into the text, while the text becomes the colour only on submit
 * or on saving. When saving fails, the form stays open and its error line tells why.
 */
#include "screens/sidebar/NotebookEditSheet.h"

#include "ui/kit/ColorWell.h"
#include "ui/kit/Kit.h"
#include "ui/kit/ModalWindow.h"
#include "ui/kit/Sheet.h"

#include <QRegularExpression>

namespace penvar {

// Name and colour are copied out of `notebook`, so nothing changes in the state while the user
// types. The id is what leads back to the notebook on saving.
NotebookEditSheet::NotebookEditSheet(AppState& state, const Notebook& notebook)
    : m_state(state)
    , m_id(notebook.id)
    , m_name(notebook.name)
    , m_color(Color::fromHex(notebook.colorHex))
{
    watch(
        this, [this] { return m_color(); }, [this](const QColor& color) { m_hex = Color::hexRGB(color); });

    column({.spacing = 18, .padding = 22, .align = Align::fill}, sheetTitle({"Notizbuch bearbeiten", "Edit Notebook"}),
        field("Name", textField(m_name, "Name").font(Fonts::text, 14, QFont::DemiBold).name("name").boxed()),
        colorRow(), errorLine(m_error),
        row(spacer(), cancelButton(),
            saveButton(false, [this] { save(); }).enabled([this] { return !SeedData::isNameless(m_name()); })))
        .background(&Theme::canvas)
        .width(320)
        .attachTo(this);
}

View NotebookEditSheet::colorRow()
{
    QList<QColor> suggestions;
    for (const QString& hex : SeedData::notebookPalette())
        suggestions << Color::fromHex(hex);
    const Caption title("Farbe", "Colour");
    const View digits = textField(m_hex, "ff2d78")
                            .font(Fonts::mono, 13)
                            .onSubmit([this] { applyHex(); })
                            .name("hex")
                            .accessibleName({"Farbe als Hexadezimalzahl", "Colour as a hexadecimal number"})
                            .width(72);
    return row({.spacing = 12}, label(title).font(Fonts::text, 13, QFont::DemiBold).color(&Theme::textDim),
        ColorWell(m_color, suggestions).accessibleName(title).name("color"), spacer(),
        inputBox(row({.spacing = 3}, label("#").font(Fonts::mono, 13).color(&Theme::textMute), digits), {9, 6}));
}

void NotebookEditSheet::applyHex()
{
    // Takes exactly six digits, with any run of blanks and # signs around them: " #FF2D78 " yields
    // FF2D78, while "fff" or eight digits do not match. \z also refuses a line break at the end,
    // which $ would let pass.
    static const QRegularExpression sixDigits(R"(\A[# ]*([0-9a-fA-F]{6})[# ]*\z)");
    if (const QRegularExpressionMatch match = sixDigits.match(m_hex()); match.hasMatch())
        m_color = Color::fromHex(match.captured(1));
    else
        m_hex = Color::hexRGB(m_color());
}

void NotebookEditSheet::save()
{
    // Digits that were typed without a submit would otherwise be lost. Unusable ones fall back to
    // the current colour and do not stop the saving.
    applyHex();
    // The colour is written only after the rename has succeeded, and the sheet closes only when
    // both calls return true.
    const bool written =
        m_state.renameNotebook(m_id, m_name()) && m_state.setNotebookColor(m_id, Color::hexRGB(m_color()));
    // Otherwise the sheet keeps what was typed, also when a sync has taken the notebook away meanwhile.
    if (written)
        ModalWindow::dismiss(this);
    else if (!m_state.notebook(m_id))
        m_error = loc("Das Notizbuch wurde inzwischen auf einem anderen Gerät gelöscht. Der Name ist nicht gesichert.",
            "The notebook has been deleted on another device meanwhile. The name has not been saved.");
    else
        m_error = storeFailureText();
}

} // namespace penvar
