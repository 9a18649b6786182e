/*
 * Checks whether the texts of a live dialog show whole. texts_cut_off pairs each widget from the
 * driver with its control in the table by index, and place_of turns a label, check box or radio
 * button into a TextPlace: its text, the room its widget leaves, the size its font needs and the
 * rectangle where it is drawn. A text is reported once when its needed size exceeds its room in
 * width or height, and once more for each other widget (group boxes aside) that its drawn
 * rectangle overlaps. Rooms follow the label's margin and indent and, for buttons, the style's
 * contents rectangle beside the indicator.
 */
#include "platform/testing/dialog_text_fit.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>
#include <optional>
#include <sstream>

namespace platform::testing {
namespace {

// Where a text is drawn and the room its control leaves it, in the dialog's coordinates.
struct TextPlace {
    QString text;
    // The rectangle the control leaves for the text; after place_of it is in the coordinates of
    // the widget's parent.
    QRect room;
    // Pixel size the text needs in the widget's font, each side rounded up.
    QSize needed;
    QRect drawn;  // clipped to its own widget, as the painting is
};

// Rounds each side up, so a text 100.2 px wide counts as 101 and a fractional overflow of its room
// is still reported.
QSize text_size(const QFont& font, const QString& text, int flags) {
    const QSizeF size = QFontMetricsF(font).size(flags, text);
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

// The rectangle of `size` placed in `room` as the alignment puts it.
QRect aligned(QSize size, const QRect& room, Qt::Alignment alignment) {
    // right() and bottom() are one short of the far edge, hence the +1: in a room from x 10, 100
    // wide, a 30 px text right-aligned starts at 109 + 1 - 30 = 80 and ends on the room's last
    // pixel; centred it starts at 10 + 70 / 2 = 45. With no horizontal flag it starts at the left
    // edge.
    int x = room.left();
    if (alignment & Qt::AlignRight) x = room.right() + 1 - size.width();
    if (alignment & Qt::AlignHCenter) x = room.left() + (room.width() - size.width()) / 2;
    int y = room.top();
    if (alignment & Qt::AlignBottom) y = room.bottom() + 1 - size.height();
    if (alignment & Qt::AlignVCenter) y = room.top() + (room.height() - size.height()) / 2;
    return {QPoint(x, y), size};
}

// The label's text room as QLabel lays it out: the contents less the margin and, beside a frame,
// the indent of half an x on the aligned side.
QRect label_room(const QLabel& label) {
    const int margin = label.margin();
    QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    // A negative indent with a frame becomes half the advance of 'x' less the margin: an advance
    // of 7 and margin 0 give 3 by integer division. Without a frame a negative indent adds
    // nothing.
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    // The indent narrows only the sides named by the alignment, so a centred label keeps its whole
    // width.
    if (indent > 0) {
        const Qt::Alignment alignment = label.alignment();
        if (alignment & Qt::AlignLeft) room.setLeft(room.left() + indent);
        if (alignment & Qt::AlignRight) room.setRight(room.right() - indent);
        if (alignment & Qt::AlignTop) room.setTop(room.top() + indent);
        if (alignment & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
    }
    return room;
}

std::optional<TextPlace> label_place(const QLabel& label) {
    if (label.text().isEmpty()) return std::nullopt;  // a picture
    TextPlace place;
    place.text = label.text();
    place.room = label_room(label);
    // Measured without wrapping, so a text wider than its room counts as cut off rather than as
    // wrapped to a second line.
    place.needed = text_size(label.font(), label.text(), 0);  // the layer's labels do not wrap
    place.drawn = aligned(place.needed, place.room, label.alignment());
    return place;
}

// A check box or radio label lies in the contents rectangle the style leaves beside the
// indicator, left-aligned and centred vertically.
std::optional<TextPlace> button_place(const QAbstractButton& button, bool radio) {
    QStyleOptionButton option;
    // The option takes the button's state, font and text so the style computes the contents
    // rectangle for this very button.
    option.initFrom(&button);
    option.text = button.text();
    const QStyle::SubElement contents =
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
    TextPlace place;
    place.text = button.text();  // as the program wrote it, with its "&"
    place.room = button.style()->subElementRect(contents, &option, &button);
    // TextShowMnemonic measures the "&" as the underline it draws, taking no width, while
    // place.text keeps it for naming the control.
    place.needed = text_size(button.font(), button.text(), Qt::TextShowMnemonic);
    place.drawn = aligned(place.needed, place.room, Qt::AlignLeft | Qt::AlignVCenter);
    return place;
}

std::optional<TextPlace> place_of(const QWidget& widget) {
    std::optional<TextPlace> place;
    // Only labels, check boxes and radio buttons yield a place; edits, push buttons, group boxes
    // and other widgets are not measured. A text of blanks only is skipped too.
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) place = label_place(*label);
    if (const auto* box = qobject_cast<const QCheckBox*>(&widget))
        place = button_place(*box, false);
    if (const auto* radio = qobject_cast<const QRadioButton*>(&widget))
        place = button_place(*radio, true);
    if (!place || place->text.trimmed().isEmpty()) return std::nullopt;
    // Clipped to the widget before moving, as painting cannot leave the widget; then room and
    // drawn move by pos() into the parent's coordinates, the ones other widgets' geometry() uses
    // in the overlap test.
    place->drawn = place->drawn.intersected(widget.rect());
    place->room.translate(widget.pos());
    place->drawn.translate(widget.pos());
    return place;
}

const char* kind_name(ControlKind kind) {
    switch (kind) {
    case ControlKind::push_button: return "push button";
    case ControlKind::edit: return "edit";
    case ControlKind::check_box: return "check box";
    case ControlKind::radio_button: return "radio button";
    case ControlKind::group_box: return "group box";
    case ControlKind::static_text: return "static text";
    case ControlKind::icon: return "icon";
    case ControlKind::picture: return "picture";
    }
    // Reached only for a value outside the named kinds.
    return "control";
}

// "edit 1009" or "static text \"Final\"": the control as its table gives it.
std::string control_name(const ControlResource& control, const QString& shown) {
    std::ostringstream out;
    out << kind_name(control.kind);
    // A control with the id IDC_STATIC is named by its kind and text alone.
    if (control.id != IDC_STATIC) out << " " << control.id;
    if (!shown.isEmpty()) out << " \"" << shown.toStdString() << "\"";
    return out.str();
}

// The text that names a neighbour in a report: labels and every kind of button have one, other
// widgets give "" and are named by kind and id only.
std::string shown_text(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().toStdString();
    return {};
}

}  // namespace

std::vector<std::string> texts_cut_off(const DialogDriver& dialog, const DialogResource& table) {
    const std::vector<QWidget*> widgets = dialog.control_widgets();
    const std::string in_dialog =
        "dialog " + std::to_string(table.id) + " \"" + table.caption + "\": ";
    // Widgets and table rows are paired by index, so with different counts no pairing holds: one
    // line reports it and nothing is measured.
    if (widgets.size() != table.controls.size())
        return {in_dialog + "its controls are not those of the table"};
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        // A null widget in the list is skipped, both as a text and as a neighbour.
        const std::optional<TextPlace> place = widgets[i] ? place_of(*widgets[i]) : std::nullopt;
        if (!place) continue;
        const std::string text = in_dialog + control_name(table.controls[i], place->text);
        const QSize needed = place->needed;
        // Each side is checked on its own: a text needing 120 x 16 in a room of 100 x 16 gives
        // "needs 120 x 16 px, has 100 x 16".
        if (needed.width() > place->room.width() || needed.height() > place->room.height()) {
            std::ostringstream out;
            out << text << " needs " << needed.width() << " x " << needed.height() << " px, has "
                << place->room.width() << " x " << place->room.height();
            faults.push_back(out.str());
        }
        // Every other widget is checked, before and after i, so two texts overlapping each other
        // yield two lines, one from each side; widgets without text, such as edits, still count as
        // neighbours.
        for (std::size_t j = 0; j < widgets.size(); ++j) {
            const QWidget* other = widgets[j];
            // Group boxes are passed over because a group box's rectangle encloses the controls
            // inside it and would overlap every one of them.
            if (j == i || other == nullptr || qobject_cast<const QGroupBox*>(other)) continue;
            const QRect under = place->drawn.intersected(other->geometry());
            if (under.isEmpty()) continue;
            const QString neighbour = QString::fromStdString(shown_text(other));
            std::ostringstream out;
            out << text << " (x " << place->drawn.left() << " to " << place->drawn.right()
                << ") runs " << under.width() << " px under "
                << control_name(table.controls[j], neighbour) << " (from x "
                << other->geometry().left() << ")";
            faults.push_back(out.str());
        }
    }
    return faults;
}

}  // namespace platform::testing
