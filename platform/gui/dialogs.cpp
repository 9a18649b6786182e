// Dialogs built from resource tables. A dialog's controls live as data in its DialogState; while
// DLGMODAL runs they are real widgets, and what the user did is copied back when it closes.
#include "platform/gui/dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/gui/dialog_line_edit.h"
#include "platform/gui/font_choice.h"
#include "platform/gui/frame_window.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/program_text.h"
#include "platform/gui/session.h"
#include "platform/gui/test_hooks.h"

namespace platform {

// A control's values between runs: while no widget exists, text, checked and enabled are its
// state. While the dialog runs the widget holds them, and read_back copies them back into this
// struct.
struct ControlState {
    ControlResource resource;
    std::string text;
    bool checked = false;
    bool enabled = true;
    int radio_group = -1;  // radio buttons: which group
    DialogRoutine routine;
    QPointer<QWidget> widget;  // while the dialog runs
};

// One dialog's state from DLGINIT to DLGUNINIT, owned by Dialog through reset. The DLG functions
// shown here touch it only inside call_on_gui, on the GUI thread.
class DialogState {
public:
    int resource_id = 0;
    std::string caption;
    QSize size_units;
    std::string font_face;
    int font_points = 8;
    unsigned style = 0;
    std::vector<ControlState> controls;
    QPointer<QDialog> live;   // while DLGMODAL runs
    int closing_id = IDCANCEL;
    Dialog* record = nullptr;  // the program's record, for routines
    int focus_id = IDC_STATIC;  // DLGSETFOCUS; IDC_STATIC: the first in tab order

    // IDC_STATIC never matches, so controls that carry that id cannot be addressed. When ids
    // repeat, the first match in table order wins.
    ControlState* find(int id) {
        if (id == IDC_STATIC) return nullptr;
        for (ControlState& control : controls)
            if (control.resource.id == id) return &control;
        return nullptr;
    }

    // The button Enter presses: the default push button, else the control with id 1.
    ControlState* enter_button() {
        // The first push button in table order that has the default_button style wins; when there
        // is none, find(IDOK) gives the control with id 1, or null.
        for (ControlState& control : controls)
            if (control.resource.kind == ControlKind::push_button &&
                (control.resource.style & control_style::default_button))
                return &control;
        return find(IDOK);
    }
};

namespace {

using detail::call_on_gui;

// The Qt dialog of a running resource dialog: Enter and the close box as the tables ask.
class ResourceDialog : public QDialog {
public:
    ResourceDialog(DialogState& state, QWidget* parent) : QDialog(parent), state_(state) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Enter with any modifier other than the keypad one, and every other key, go to QDialog
        // unchanged.
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            QDialog::keyPressEvent(event);  // Escape rejects: 2
            return;
        }
        ControlState* target = state_.enter_button();
        auto* button = target ? qobject_cast<QPushButton*>(target->widget.data()) : nullptr;
        // Enter presses the target button only when it exists and is enabled. The event is
        // accepted either way, so QDialog's own default-button handling never acts on it.
        if (button != nullptr && button->isEnabled()) button->click();
        event->accept();
    }

    void closeEvent(QCloseEvent* event) override {
        // When the style has no close box, the close request is ignored, and only the dialog's own
        // buttons can end exec.
        if (state_.style & dialog_style::no_close_box) {
            event->ignore();  // no close box: only the dialog's own buttons close it
            return;
        }
        QDialog::closeEvent(event);
    }

private:
    DialogState& state_;
};

// The registry below is reached from the program thread and the GUI thread, so every access takes
// this mutex.
std::mutex registry_mutex;
std::map<int, DialogResource> resources;         // guarded by registry_mutex
std::map<std::string, std::string> image_files;  // guarded by registry_mutex
std::function<void(test_hooks::ModalDialogAccess&)> dialog_handler;  // guarded by registry_mutex

bool is_checkable(ControlKind kind) {
    return kind == ControlKind::check_box || kind == ControlKind::radio_button;
}

// "&Name" shows as "Name" with the N underlined; a label has no key to go to, so just the text.
QString without_access_letter(const std::string& text) {
    QString result = detail::to_qstring(text);
    // "&&" is first swapped for a placeholder character so that it survives the removal of the
    // single '&'. For example, "Save && &Quit" becomes "Save & Quit".
    result.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    result.remove(QLatin1Char('&'));
    result.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return result;
}

QPixmap image_for(const std::string& name, QSize size) {
    std::string file = name;
    {
        std::lock_guard lock(registry_mutex);
        // A registered name maps to its file; an unregistered name is used as a file path itself.
        if (auto it = image_files.find(name); it != image_files.end()) file = it->second;
    }
    QPixmap pixmap(QString::fromStdString(file));
    // A file that does not load gives an empty pixmap. Otherwise the image is scaled to the
    // label's size, keeping its aspect ratio.
    if (pixmap.isNull()) return {};
    return pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The table's face, or where it is not installed Arial's stand-in: the tables were laid out for
// a sans face of Arial's widths ("MS Sans Serif"), and the window system's own pick for an
// unknown name may be a much wider face, whose texts no longer fit their controls.
QString dialog_family(const std::string& face) {
    QString family;
    // find_font_family reports a match with a value of 0 or more and fills `family`; when neither
    // the face nor Arial is found, the face's own name goes to Qt as given.
    if (detail::find_font_family(face, family) >= 0 || detail::find_font_family("arial", family) >= 0)
        return family;
    return QString::fromStdString(face);
}

// Consecutive radio buttons form a group; the `group` style starts a new one.
void assign_radio_groups(DialogState& state) {
    // Traced: radio, radio, edit, radio, radio (group style) gives groups 0, 0, -1, 1, 2. The
    // first radio button of each group is checked; controls that are not radio buttons keep -1.
    int group = -1;
    bool in_group = false;
    for (ControlState& control : state.controls) {
        if (control.resource.kind != ControlKind::radio_button) {
            in_group = false;
            continue;
        }
        if (!in_group || (control.resource.style & control_style::group)) {
            ++group;
            control.checked = true;  // the first of each group starts selected
        }
        in_group = true;
        control.radio_group = group;
    }
}

// --- While the dialog runs -------------------------------------------------------------------

void read_back(ControlState& control) {
    QWidget* widget = control.widget;
    // With no widget (the dialog is not running) the stored values are already current and are
    // kept.
    if (!widget) return;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) control.text = edit->text().toStdString();
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) control.text = text->toPlainText().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable())
        control.checked = button->isChecked();
    control.enabled = widget->isEnabled();
}

void show_text(ControlState& control) {
    QWidget* widget = control.widget;
    if (!widget) return;
    const QString text = detail::to_qstring(control.text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
        // The cursor is put at the start, so a long text shows its beginning rather than its end.
        edit->setCursorPosition(0);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->setPlainText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (control.resource.kind == ControlKind::static_text)
            label->setText(without_access_letter(control.text));
        else
            label->setPixmap(image_for(control.text, label->size()));
    }
}

void sync_checked(DialogState& state) {
    // Copies each checkable control's stored state into its widget, the opposite direction to
    // read_back.
    for (ControlState& c : state.controls)
        if (auto* button = qobject_cast<QAbstractButton*>(c.widget.data()); button && button->isCheckable())
            button->setChecked(c.checked);
}

// A radio button checked unchecks the others of its group.
void show_checked(DialogState& state, ControlState& control) {
    // Only the stored data is changed here, and sync_checked then shows it all. Unchecking a radio
    // button leaves the others of its group as they are.
    if (control.checked && control.radio_group >= 0) {
        for (ControlState& other : state.controls)
            if (&other != &control && other.radio_group == control.radio_group) other.checked = false;
    }
    sync_checked(state);
}

QWidget* make_widget(DialogState& state, ControlState& control, QDialog& dialog,
                     std::map<int, QButtonGroup*>& groups) {
    const ControlResource& r = control.resource;
    switch (r.kind) {
    case ControlKind::push_button: {
        auto* button = new QPushButton(&dialog);
        // Auto-default is turned off so that focus moving onto a button does not make it the
        // default. Enter goes through ResourceDialog::keyPressEvent to enter_button.
        button->setAutoDefault(false);
        button->setDefault((r.style & control_style::default_button) != 0);
        const int id = r.id;
        DialogState* owner = &state;
        // The control is looked up by id when it is clicked, so a routine set later by DLGSETSUB
        // still takes effect. The routine is copied before the call, so it stays alive even if the
        // call replaces the control's routine. Without a routine, the button's id becomes the
        // closing id and ends exec.
        QObject::connect(button, &QPushButton::clicked, &dialog, [owner, id, &dialog] {
            ControlState* pressed = owner->find(id);
            if (pressed && pressed->routine) {
                // The routine runs inside the modal loop; the dialog stays open.
                DialogRoutine routine = pressed->routine;
                detail::Session::instance().run_callback(
                    [&] { routine(*owner->record, id, DLG_CLICKED); });
                return;
            }
            owner->closing_id = id;
            dialog.done(id);
        });
        return button;
    }
    case ControlKind::edit:
        if (r.style & control_style::multi_line) {
            auto* text = new QPlainTextEdit(&dialog);
            text->setReadOnly((r.style & control_style::read_only) != 0);
            text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            return text;
        } else {
            auto* edit = new detail::DialogLineEdit(&dialog);  // scrolls as the text grows
            edit->setReadOnly((r.style & control_style::read_only) != 0);
            return edit;
        }
    case ControlKind::check_box: return new QCheckBox(&dialog);
    case ControlKind::radio_button: {
        auto* radio = new QRadioButton(&dialog);
        // Exclusivity comes from one QButtonGroup per radio_group index (exclusive by default in
        // Qt). Auto-exclusive is turned off because that would instead group every radio button
        // that shares the dialog as parent.
        radio->setAutoExclusive(false);
        QButtonGroup*& group = groups[control.radio_group];
        if (group == nullptr) group = new QButtonGroup(&dialog);
        group->addButton(radio);
        return radio;
    }
    case ControlKind::group_box: return new QGroupBox(&dialog);
    case ControlKind::static_text: {
        auto* label = new QLabel(&dialog);
        label->setTextFormat(Qt::PlainText);
        if (r.style & control_style::centre) label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // When both are set, right beats centre and border beats sunken, because each later call
        // replaces the earlier setting.
        if (r.style & control_style::right) label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        if (r.style & control_style::sunken) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (r.style & control_style::border) label->setFrameStyle(QFrame::Box | QFrame::Plain);
        return label;
    }
    case ControlKind::icon:
    case ControlKind::picture: {
        auto* label = new QLabel(&dialog);
        label->setAlignment(Qt::AlignCenter);
        if (r.style & control_style::sunken) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (r.style & control_style::border) label->setFrameStyle(QFrame::Box | QFrame::Plain);
        return label;
    }
    }
    return nullptr;
}

void build_dialog(DialogState& state, QDialog& dialog) {
    dialog.setWindowTitle(detail::to_qstring(state.caption));
    // Custom hints let the flags choose exactly the title bar and, unless the style forbids it,
    // the close button.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if ((state.style & dialog_style::no_close_box) == 0) flags |= Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
    dialog.setWindowModality(Qt::ApplicationModal);
    QFont font(dialog_family(state.font_face));
    // The size is clamped to at least 1 point, because QFont does not accept a size of 0 or less.
    font.setPointSize(std::max(state.font_points, 1));
    dialog.setFont(font);

    // Dialog units: a quarter of the average character width, an eighth of the character cell
    // in whole pixels above and below the baseline, so that a text 8 units high holds a line.
    const QFontMetricsF metrics(font);
    // base_x is the average width of the 52 letters. For example, if they measure 260 px, base_x
    // is 5, and a width of 100 units gives lround(100 × 5 / 4) = 125 px.
    const double base_x =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    // Ascent and descent are each rounded up. For example, 11.2 and 2.4 give 12 + 3 = 15, so a
    // height of 8 units is lround(8 × 15 / 8) = 15 px.
    const double base_y = std::ceil(metrics.ascent()) + std::ceil(metrics.descent());
    const auto px = [&](int units) { return static_cast<int>(std::lround(units * base_x / 4.0)); };
    const auto py = [&](int units) { return static_cast<int>(std::lround(units * base_y / 8.0)); };
    dialog.setFixedSize(px(state.size_units.width()), py(state.size_units.height()));

    std::map<int, QButtonGroup*> groups;
    std::vector<QWidget*> boxes;
    for (ControlState& control : state.controls) {
        const ControlResource& r = control.resource;
        QWidget* widget = make_widget(state, control, dialog, groups);
        // The geometry is set before show_text, so picture labels are scaled to their final size.
        widget->setGeometry(px(r.x), py(r.y), px(r.width), py(r.height));
        control.widget = widget;
        show_text(control);
        // The stored enabled state comes from the control_style::disabled bit at DLGINIT, or from
        // a later DLGSET.
        widget->setEnabled(control.enabled);
        if (r.kind == ControlKind::group_box) boxes.push_back(widget);
    }
    // Checks are applied after every widget exists, so that button groups do not override the
    // stored state while they are still being filled.
    sync_checked(state);
    // Group boxes are lowered after all controls exist, so that a frame made earlier than the
    // controls it holds does not cover them.
    for (QWidget* box : boxes) box->lower();  // frames lie behind the controls they hold
}

// The control the program named takes the focus before the dialog shows, which keeps it when the
// window becomes active (an edit then selects its text, as every edit the dialog gives the
// focus to does).
void give_first_focus(DialogState& state) {
    // With focus_id still IDC_STATIC, find returns null and Qt's normal first-in-tab-order focus
    // applies.
    ControlState* control = state.find(state.focus_id);
    if (control == nullptr || !control->widget) return;
    control->widget->setFocus(Qt::OtherFocusReason);
}

// A running dialog, for the test driver.
class LiveDialogAccess : public test_hooks::ModalDialogAccess {
public:
    // The test driver's view of a running dialog. Its reads go through read_back, so they show
    // what the widgets hold right now, not what they held when the dialog opened.
    explicit LiveDialogAccess(DialogState& state) : state_(state) {}
    int resource_id() const override { return state_.resource_id; }
    std::string caption() const override { return state_.caption; }
    bool has_control(int id) const override { return state_.find(id) != nullptr; }
    std::string text(int id) const override {
        ControlState* c = control(id);
        if (c == nullptr) return {};
        read_back(*c);
        return c->text;
    }
    bool checked(int id) const override {
        ControlState* c = control(id);
        if (c == nullptr) return false;
        read_back(*c);
        return c->checked;
    }
    bool enabled(int id) const override {
        ControlState* c = control(id);
        return c != nullptr && c->widget && c->widget->isEnabled();
    }
    void set_text(int id, const std::string& text) override {
        ControlState* c = control(id);
        if (c == nullptr) return;
        if (auto* edit = qobject_cast<QLineEdit*>(c->widget.data())) {
            // Selecting the whole text and then inserting replaces it as typing would, so the
            // edit's textEdited and textChanged signals fire. Other kinds of control just take the
            // text and redisplay it.
            edit->selectAll();
            edit->insert(detail::to_qstring(text));  // as typed: the edit's own signals fire
        } else {
            c->text = text;
            show_text(*c);
        }
    }
    void set_checked(int id, bool checked) override {
        ControlState* c = control(id);
        auto* button = c ? qobject_cast<QAbstractButton*>(c->widget.data()) : nullptr;
        if (button == nullptr || !button->isEnabled()) return;
        // The button is clicked only when its state must change, which keeps exclusive groups
        // consistent. All controls are then read back so that the data of siblings unchecked by
        // the group follows.
        if (button->isChecked() != checked) button->click();
        for (ControlState& other : state_.controls) read_back(other);
    }
    void press(int id) override {
        ControlState* c = control(id);
        if (auto* button = c ? qobject_cast<QPushButton*>(c->widget.data()) : nullptr) button->click();
    }
    void escape() override {
        // Reject ends exec with closing_id left at IDCANCEL, as Escape does.
        if (state_.live) state_.live->reject();
    }
    void close_box() override {
        if (state_.live) state_.live->close();
    }
    bool is_open() const override { return state_.live && state_.live->isVisible(); }
    std::string describe() const override {
        std::ostringstream out;
        out << "dialog " << state_.resource_id << " \"" << state_.caption << "\"";
        for (ControlState& c : state_.controls) {
            read_back(c);
            out << "\n  " << c.resource.id << " \"" << c.text << "\"";
            if (is_checkable(c.resource.kind)) out << (c.checked ? " [x]" : " [ ]");
            if (!c.enabled) out << " (greyed)";
        }
        return out.str();
    }
    std::vector<QWidget*> control_widgets() const override {
        std::vector<QWidget*> widgets;
        for (const ControlState& c : state_.controls) widgets.push_back(c.widget);
        return widgets;
    }
    int focused_control() const override {
        for (const ControlState& c : state_.controls)
            if (c.widget && c.widget == QApplication::focusWidget()) return c.resource.id;
        // The result is 0 when the focus is on no control of this dialog.
        return 0;
    }

private:
    ControlState* control(int id) const { return state_.find(id); }
    DialogState& state_;
};

int run_modal(DialogState& state, Dialog& record) {
    // The dialog lives on this stack frame. Its widgets are its children and die with it, which is
    // why every widget pointer is cleared after exec.
    ResourceDialog dialog(state, detail::frame_window_or_null());
    state.live = &dialog;
    state.record = &record;
    // Reset on each run, so that a run ended by Escape or the close box does not return an earlier
    // run's button id.
    state.closing_id = IDCANCEL;  // Escape and the close box
    build_dialog(state, dialog);
    give_first_focus(state);
    // The dialog is centred over its owner by moving it by the difference between their centres.
    if (QWidget* owner = dialog.parentWidget())
        dialog.move(owner->geometry().center() - dialog.rect().center());

    std::function<void(test_hooks::ModalDialogAccess&)> handler;
    {
        std::lock_guard lock(registry_mutex);
        handler = dialog_handler;
    }
    if (handler) {
        // The zero-delay timer fires inside exec's event loop once the dialog is shown, so the
        // handler sees it live.
        QTimer::singleShot(0, &dialog, [&state, &dialog, handler] {
            LiveDialogAccess access(state);
            handler(access);
            // If the handler leaves the dialog open, it is rejected, so that exec returns instead
            // of waiting for a user.
            if (dialog.isVisible()) dialog.reject();  // never left hanging
        });
    }
    dialog.exec();
    for (ControlState& control : state.controls) {
        // The final widget values are saved into the state before the widgets are destroyed, so
        // DLGGET after DLGMODAL sees what the user left.
        read_back(control);
        control.widget = nullptr;
    }
    state.live = nullptr;
    return state.closing_id;
}

}  // namespace

Dialog::Dialog() = default;
Dialog::~Dialog() = default;
Dialog::Dialog(Dialog&&) noexcept = default;
Dialog& Dialog::operator=(Dialog&&) noexcept = default;

void Dialog::reset(std::unique_ptr<DialogState> state) {
    state_ = std::move(state);
}

void register_dialog_resources(std::span<const DialogResource> tables) {
    std::lock_guard lock(registry_mutex);
    // A later table with the same id replaces the earlier one.
    for (const DialogResource& table : tables) resources[table.id] = table;
}

void register_resource_image(std::string_view name, std::string_view file) {
    std::lock_guard lock(registry_mutex);
    image_files[std::string(name)] = std::string(file);
}

bool DLGINIT(int resource_id, Dialog& dlg) {
    DialogResource table;
    {
        std::lock_guard lock(registry_mutex);
        // The table is copied under the lock and built after it is released; an unknown id returns
        // false.
        const auto it = resources.find(resource_id);
        if (it == resources.end()) return false;
        table = it->second;
    }
    return DLGINIT(table, dlg);
}

bool DLGINIT(const DialogResource& resource, Dialog& dlg) {
    // The state is built off the GUI thread and handed over only when complete, on the GUI thread,
    // replacing any state the Dialog held.
    auto state = std::make_unique<DialogState>();
    state->resource_id = resource.id;
    state->caption = resource.caption;
    state->size_units = QSize(resource.width, resource.height);
    state->font_face = resource.font_face;
    state->font_points = resource.font_points;
    state->style = resource.style;
    for (const ControlResource& control : resource.controls) {
        ControlState c;
        c.resource = control;
        c.text = control.text;
        c.enabled = (control.style & control_style::disabled) == 0;
        state->controls.push_back(std::move(c));
    }
    assign_radio_groups(*state);
    call_on_gui([&] { dlg.reset(std::move(state)); });
    return true;
}

bool DLGSET(Dialog& dlg, int control_id, std::string_view text, int index) {
    return call_on_gui([&] {
        ControlState* c = dlg.state() ? dlg.state()->find(control_id) : nullptr;
        // Text has no enabled form, so DLG_ENABLE is refused; any other index sets the text.
        if (c == nullptr || index == DLG_ENABLE) return false;
        c->text = std::string(text);
        show_text(*c);
        return true;
    });
}

bool DLGSET(Dialog& dlg, int control_id, const char* text, int index) {
    return DLGSET(dlg, control_id, std::string_view(text ? text : ""), index);
}

bool DLGSET(Dialog& dlg, int control_id, bool value, int index) {
    return call_on_gui([&] {
        DialogState* state = dlg.state();
        ControlState* c = state ? state->find(control_id) : nullptr;
        if (c == nullptr) return false;
        const bool checkable = is_checkable(c->resource.kind);
        // DLG_ENABLE always sets enabled; DLG_DEFAULT does so only for controls that are not
        // checkable. For a check box or radio button DLG_DEFAULT sets the check, and any other
        // index on other kinds returns false.
        if (index == DLG_ENABLE || (index == DLG_DEFAULT && !checkable)) {
            c->enabled = value;
            if (c->widget) c->widget->setEnabled(value);
            return true;
        }
        if (!checkable) return false;
        // Every control is first read back from its widget, because show_checked pushes all the
        // stored checks back out; otherwise choices the user made in a running dialog would be
        // lost.
        for (ControlState& other : state->controls) read_back(other);
        c->checked = value;
        show_checked(*state, *c);
        return true;
    });
}

bool DLGGET(Dialog& dlg, int control_id, std::string& text, int index) {
    return call_on_gui([&] {
        ControlState* c = dlg.state() ? dlg.state()->find(control_id) : nullptr;
        if (c == nullptr || index == DLG_ENABLE) return false;
        // read_back runs first, so during a routine this returns what the edit holds now.
        read_back(*c);
        text = c->text;
        return true;
    });
}

bool DLGGET(Dialog& dlg, int control_id, bool& value, int index) {
    return call_on_gui([&] {
        ControlState* c = dlg.state() ? dlg.state()->find(control_id) : nullptr;
        if (c == nullptr) return false;
        read_back(*c);
        const bool checkable = is_checkable(c->resource.kind);
        // The index is mapped as DLGSET maps it, so each set has a matching get.
        if (index == DLG_ENABLE || (index == DLG_DEFAULT && !checkable)) {
            value = c->enabled;
            return true;
        }
        if (!checkable) return false;
        value = c->checked;
        return true;
    });
}

bool DLGSETSUB(Dialog& dlg, int control_id, DialogRoutine routine) {
    return call_on_gui([&] {
        ControlState* c = dlg.state() ? dlg.state()->find(control_id) : nullptr;
        if (c == nullptr) return false;
        // Here only a push button's click calls a stored routine; once one is set, that button no
        // longer closes the dialog.
        c->routine = std::move(routine);
        return true;
    });
}

bool DLGSETFOCUS(Dialog& dlg, int control_id) {
    return call_on_gui([&] {
        DialogState* state = dlg.state();
        // An unknown id returns false and keeps the earlier choice. The focus is applied at the
        // next DLGMODAL.
        if (state == nullptr || state->find(control_id) == nullptr) return false;
        state->focus_id = control_id;
        return true;
    });
}

int DLGMODAL(Dialog& dlg) {
    detail::Session& session = detail::Session::instance();
    session.throw_if_ended();
    const int closing = call_on_gui([&] {
        DialogState* state = dlg.state();
        // A Dialog with no state (before DLGINIT or after DLGUNINIT) returns -1 without showing
        // anything.
        return state ? run_modal(*state, dlg) : -1;
    });
    // The program may have ended while the dialog was open, so the session is checked again before
    // the result is returned.
    session.throw_if_ended();
    return closing;
}

void DLGUNINIT(Dialog& dlg) {
    // The state and any routines it holds are dropped on the GUI thread; the DLG calls made
    // afterwards find no state.
    call_on_gui([&] { dlg.reset(nullptr); });
}

namespace test_hooks {
void set_dialog_handler(std::function<void(ModalDialogAccess&)> handler) {
    std::lock_guard lock(registry_mutex);
    dialog_handler = std::move(handler);
}

std::vector<DialogResource> dialog_resources() {
    std::lock_guard lock(registry_mutex);
    std::vector<DialogResource> tables;
    // The tables come back in ascending id order, because that is the map's order.
    for (const auto& [id, table] : resources) tables.push_back(table);
    return tables;
}

void forget_dialog_resources() {
    std::lock_guard lock(registry_mutex);
    // Only the dialog tables are cleared; registered image names stay.
    resources.clear();
}
}  // namespace test_hooks

}  // namespace platform
