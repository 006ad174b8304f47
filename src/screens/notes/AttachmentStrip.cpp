/*
 * Builds the row of attachment chips above a divider. The list of attachments in the state drives
 * both the chips and the visibility of the strip. Each chip opens its attachment through
 * `AttachmentActions` and removes it through the state. Its thumbnail starts with a symbol and,
 * for a picture, loads the data in the background.
 */
#include "screens/notes/AttachmentStrip.h"

#include "screens/notes/AttachmentActions.h"
#include "state/AppState.h"
#include "ui/kit/EventHook.h"
#include "ui/kit/Kit.h"

#include <QBuffer>
#include <QImageReader>
#include <QScrollArea>
#include <QScrollBar>

namespace penvar {

namespace {

/// The middle of an attached picture, or a symbol while there is none to show.
class Thumbnail : public Painted<> {
public:
    // Only pictures are fetched. For other types the symbol is final, and their data is not asked
    // for here.
    Thumbnail(AppState& state, const Attachment& attachment)
        : m_isPicture(attachment.mime.startsWith("image/"))
    {
        setFixedSize(edge, edge);
        if (m_isPicture)
            load(state, attachment.id);
    }

private:
    static constexpr int edge = 26;
    static constexpr qreal corner = 6;

    // The id is a copy, since the attachment that the constructor refers to may be gone after the
    // wait. The state is used only before it.
    QCoro::Task<> load(AppState& state, QString id)
    {
        const QPointer alive(this);
        std::optional<QByteArray> data = co_await state.attachmentData(id);
        if (!alive || !data)
            co_return;
        QBuffer buffer(&*data);
        QImageReader reader(&buffer);
        const QSize pixels = size() * devicePixelRatio();
        reader.setAutoTransform(true);
        // The picture is decoded no larger than needed to cover the square. At a pixel ratio of 2
        // the target is 52 × 52, and 4000 × 3000 pixels become 69 × 52. It still covers the square
        // if the orientation then turns it on its side.
        reader.setScaledSize(reader.size().scaled(pixels, Qt::KeepAspectRatioByExpanding));
        // A file that cannot be read gives a null image, with which `paint` stays at the symbol.
        m_picture = reader.read();
    }

    void paint(QPainter& painter, const QRect&) override
    {
        const QImage& picture = m_picture();
        if (picture.isNull()) {
            paintPlate(painter, rect(), corner, theme().surface3);
            MI::paintSymbol(painter, rect(), m_isPicture ? "photo" : "doc.text", 12, theme().cyan);
            return;
        }
        // The shorter side is made to fill the edge, and what the longer one has in excess is cut
        // equally at both ends. A picture of 69 × 52 gets a scale of 0.5 and an excess of 8.5, so
        // it moves left by 4.25.
        const qreal scale = qreal(edge) / std::min(picture.width(), picture.height());
        const QSizeF excess = QSizeF(picture.size()) * scale - size();
        QBrush fill(picture);
        fill.setTransform(QTransform::fromTranslate(-excess.width() / 2, -excess.height() / 2).scale(scale, scale));
        paintPlate(painter, rect(), corner, fill);
    }

    bool m_isPicture;
    Observed<QImage> m_picture;
};

struct AttachmentChip : View {
    AttachmentChip(AppState& state, const Attachment& attachment, Action open, Action remove)
        : View(button(row(new Thumbnail(state, attachment),
                          label(attachment.filename).font(Fonts::text, 12).maxWidth(180), removeButton(remove)),
            std::move(open)))
    {
        // The visible name is limited in width, so the accessible name carries it in full.
        padding({5, 5, 7, 5})
            .plate({.radius = 9, .fill = onHover(&Theme::surface2, &Theme::surface), .stroke = &Theme::border})
            .keepWidth()
            .help({"Öffnen", "Open"})
            .accessibleName(attachment.filename);
    }

    static View removeButton(Action remove)
    {
        return button(Sym("xmark.circle.fill", 11, onHover(&Theme::text, &Theme::textMute)), std::move(remove))
            .padding(2)
            .help({"Anhang entfernen", "Remove attachment"});
    }
};

/// Without a scroll bar, the ordinary wheel has to move the row.
View sidewaysByWheel(View content)
{
    QScrollArea* area = nullptr;
    scrolling(content, Qt::Horizontal).as(area);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    onEvent(area, area->viewport(), {QEvent::Wheel}, [area](QEvent& event) {
        // Both directions are added up, so a sideways turn works as well. One notch of 120 moves
        // the row by 60, and turning down, which is negative, moves it to the right. The scroll
        // bar keeps the value within its range.
        const QPoint turn = static_cast<QWheelEvent&>(event).angleDelta();
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() - (turn.x() + turn.y()) / 2);
        // The event counts as handled, so the area does not scroll a second time by itself.
        return true;
    });
    return area;
}

} // namespace

View attachmentStrip(AppState& state, AttachmentActions& actions)
{
    // The actions run long after this call, so they hold copies of the attachment or its id. The
    // state and `actions` are held by reference and must outlive the strip.
    const auto chip = [&state, &actions](const Attachment& attachment) {
        return AttachmentChip(
            state, attachment, [&actions, attachment] { actions.open(attachment); },
            [&state, id = attachment.id] { state.deleteAttachment(id); });
    };
    const View chips = each(
        row({.padding = {30, 10, 30, 9}}), [&state] { return state.noteAttachments(); }, chip);
    return column({.spacing = 0}, sidewaysByWheel(chips), divider()).name("attachments").visible([&state] {
        return !state.noteAttachments().isEmpty();
    });
}

} // namespace penvar
