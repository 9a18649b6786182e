/*
 * Builds the frame window, a multiple-document area with one child whose scroll area holds the
 * canvas widget. The widget paints the shared canvas image and a dashed selection, and turns left
 * and right mouse input into the programs' mouse events unless a selection drag takes it. The
 * frame registers the widget with the canvas as its view on creation and removes it on
 * destruction. When no window manager does it, the frame maximises itself and keeps the geometry
 * to go back to. One frame at a time lives in the_frame, made and removed by create_frame and
 * destroy_frame; closing it ends the session.
 */
#include "platform/gui/frame_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <algorithm>
#include <utility>

#include "platform/gui/canvas.h"
#include "platform/gui/menu_bar.h"
#include "platform/gui/mouse_events.h"
#include "platform/gui/session.h"
#include "platform/gui/mouse.h"
#include "platform/gui/window_state.h"

namespace platform::detail {
namespace {

// Set only by create_frame and cleared by destroy_frame before the delete.
FrameWindow* the_frame = nullptr;

// Reports the held left and right buttons plus Shift and Control; middle buttons and other
// modifiers are left out.
int key_state(const QMouseEvent* event) {
    int state = 0;
    if (event->buttons() & Qt::LeftButton) state |= MOUSE_KS_LBUTTON;
    if (event->buttons() & Qt::RightButton) state |= MOUSE_KS_RBUTTON;
    if (event->modifiers() & Qt::ShiftModifier) state |= MOUSE_KS_SHIFT;
    if (event->modifiers() & Qt::ControlModifier) state |= MOUSE_KS_CONTROL;
    return state;
}

// The widget has the canvas's fixed size at the top left of its scroll area, so widget coordinates
// are canvas pixels.
QPoint canvas_point(const QMouseEvent* event) {
    return event->position().toPoint();
}

// Only the left and right buttons are the programs' events; a middle or extra button is ignored
// (it must not end a wait for the left button's release).
bool is_program_button(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton;
}

}  // namespace

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);  // moves arrive with no button held too
    setFocusPolicy(Qt::ClickFocus);  // Escape reaches it
    // Each paint covers its whole area from the canvas image, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fit_to_canvas();
}

void CanvasWidget::fit_to_canvas() {
    // A fixed size makes the scroll area scroll over a large canvas instead of squeezing it.
    setFixedSize(Canvas::instance().size());
}

// Only the damaged area is copied from the canvas image. The selection is read in the same read
// call, so picture and outline come from the same state.
void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const std::optional<QRect> selection = Canvas::instance().read([&](const CanvasData& data) {
        painter.drawImage(area, data.image, area);
        return data.selection;
    });
    if (selection) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // Shrinking by one pixel keeps the 1-pixel outline on the selection's first and last
        // pixels rather than one pixel past the right and bottom.
        painter.drawRect(selection->adjusted(0, 0, -1, -1));
    }
}

// While selecting, the left button's drag is the selection's and nothing reaches the program.
bool CanvasWidget::selection_input(QMouseEvent* event) {
    // Returns true when the event is used up. While selecting, moves before the left press and any
    // other button's events are swallowed too.
    if (!selecting_) return false;
    const QPoint at = canvas_point(event);
    const bool left = event->button() == Qt::LeftButton;
    if (event->type() == QEvent::MouseButtonPress && left) {
        selection_start_ = at;
        return true;
    }
    const bool left_release = event->type() == QEvent::MouseButtonRelease && left;
    // Example: a drag from (10, 20) released at (4, 30) selects from (4, 20) to (10, 30), which is
    // 7 by 11 pixels.
    if (!selection_start_ || (event->type() != QEvent::MouseMove && !left_release)) return true;
    // Both corners included, in either order.
    const QRect rect(QPoint(std::min(selection_start_->x(), at.x()), std::min(selection_start_->y(), at.y())),
                     QPoint(std::max(selection_start_->x(), at.x()), std::max(selection_start_->y(), at.y())));
    Canvas::instance().set_selection(rect);
    // The selection stays on the canvas after the release; only the dragging mode ends.
    if (left_release) {
        selecting_ = false;
        selection_start_.reset();
    }
    return true;
}

// Clears the canvas selection as well as the drag state, so the outline disappears.
void CanvasWidget::end_selection() {
    selecting_ = false;
    selection_start_.reset();
    Canvas::instance().set_selection(std::nullopt);
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        // Other keys go to the base class, which passes them on to the parent widgets.
        QWidget::keyPressEvent(event);
        return;
    }
    end_selection();
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    // The button is checked before selection_input, so a middle button can neither start nor end a
    // selection.
    if (!is_program_button(event->button())) return;
    if (selection_input(event)) return;
    const std::optional<QRect> selection =
        Canvas::instance().read([](const CanvasData& data) { return data.selection; });
    // A click inside the selection keeps it. In both cases the press still reaches the program.
    if (selection && !selection->contains(canvas_point(event)))
        Canvas::instance().set_selection(std::nullopt);  // a click outside ends it
    const int kind = event->button() == Qt::RightButton ? MOUSE_RBUTTONDOWN : MOUSE_LBUTTONDOWN;
    const QPoint at = canvas_point(event);
    deliver_mouse_event(kind, key_state(event), at.x(), at.y());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!is_program_button(event->button())) return;
    if (selection_input(event)) return;
    const int kind = event->button() == Qt::RightButton ? MOUSE_RBUTTONUP : MOUSE_LBUTTONUP;
    const QPoint at = canvas_point(event);
    deliver_mouse_event(kind, key_state(event), at.x(), at.y());
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!is_program_button(event->button())) return;
    if (selection_input(event)) return;
    const int kind =
        event->button() == Qt::RightButton ? MOUSE_RBUTTONDBLCLK : MOUSE_LBUTTONDBLCLK;
    const QPoint at = canvas_point(event);
    deliver_mouse_event(kind, key_state(event), at.x(), at.y());
}

// Moves are not filtered by button, and they arrive with no button held as well (mouse tracking).
void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    if (selection_input(event)) return;
    const QPoint at = canvas_point(event);
    deliver_mouse_event(MOUSE_MOVE, key_state(event), at.x(), at.y());
}

FrameWindow::FrameWindow() {
    // The program's own frame title, or the application name when it gives none.
    setWindowTitle(program_frame_title().value_or(QApplication::applicationName()));
    setWindowIcon(program_frame_icon());
    area_ = new QMdiArea(this);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);

    scroll_ = new QScrollArea;
    scroll_->setBackgroundRole(QPalette::Dark);
    canvas_widget_ = new CanvasWidget(scroll_);
    scroll_->setWidget(canvas_widget_);
    child_ = area_->addSubWindow(scroll_);
    child_->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    child_->setWindowIcon(program_child_icon());
    child_->show();
    // Lets the canvas know which widget to repaint.
    Canvas::instance().set_view(canvas_widget_);

    statusBar()->showMessage(QStringLiteral("Ready"));
    statusBar()->show();

    const QSize screen = available_screen_size();
    // The frame starts at three quarters of the free screen area, and tiling makes the one child
    // fill the area.
    resize(screen.width() * 3 / 4, screen.height() * 3 / 4);
    area_->tileSubWindows();
}

// Children are deleted only after this body, so the canvas drops its view while the widget still
// exists.
FrameWindow::~FrameWindow() {
    Canvas::instance().set_view(nullptr);
}

void FrameWindow::set_child_title(const QString& title) {
    child_->setWindowTitle(title);
}

void FrameWindow::toggle_status_bar() {
    status_bar_shown_ = !status_bar_shown_;
    statusBar()->setVisible(status_bar_shown_);
}

void FrameWindow::size_child_to_canvas() {
    // The child's decorations and the scroll area's margins around the viewport. Example: child
    // 640x480 with viewport 620x440 and canvas 800x600 sizes the child to 820x640.
    const QSize frame_extra = child_->size() - scroll_->viewport()->size();
    child_->resize(canvas_widget_->size() + frame_extra);
}

QSize FrameWindow::largest_client_size() const {
    return available_screen_size() - (frameGeometry().size() - geometry().size());
}

bool FrameWindow::window_manager_maximises() const {
    // The offscreen platform maximises to a fixed screen of its own, not the platform's.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
    // Equal geometries mean the frame has no decorations, so no window manager is drawing its
    // border.
    return frameGeometry() != geometry();  // a border: a window manager looks after the frame
}

void FrameWindow::maximise() {
    if (window_manager_maximises()) {
        showMaximized();
        return;
    }
    // Only the first self-maximise stores the geometry, so maximising twice still goes back to the
    // original.
    if (!restored_geometry_) restored_geometry_ = geometry();
    // Offsetting by the border puts the frame's outer corner at the free area's top left.
    const QPoint border = geometry().topLeft() - frameGeometry().topLeft();
    setGeometry(QRect(available_screen_area().topLeft() + border, largest_client_size()));
}

void FrameWindow::restore() {
    // std::exchange clears the stored geometry, so maximised() turns false. showNormal also undoes
    // a maximise done by the window manager.
    if (restored_geometry_) setGeometry(*std::exchange(restored_geometry_, std::nullopt));
    showNormal();
}

QSize FrameWindow::restored_size() const {
    return restored_geometry_ ? restored_geometry_->size() : normalGeometry().size();
}

bool FrameWindow::maximised() const {
    return restored_geometry_.has_value() || isMaximized();
}

void FrameWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        canvas_widget_->end_selection();
    else
        QMainWindow::keyPressEvent(event);
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // The close is accepted at once; the session decides what follows.
    event->accept();
    end_program_from_window(0);
}

FrameWindow* frame() {
    return the_frame;
}

QWidget* frame_window_or_null() {
    return the_frame;
}

void create_frame() {
    // A second call keeps the existing frame.
    if (the_frame != nullptr) return;
    the_frame = new FrameWindow;
    attach_menu_bar(the_frame->menuBar());
    the_frame->show();
}

void destroy_frame() {
    if (the_frame == nullptr) return;
    // The menu bar is detached while the frame still exists, and the_frame is cleared before the
    // delete so that frame() returns null during destruction.
    detach_menu_bar();
    FrameWindow* frame = the_frame;
    the_frame = nullptr;
    delete frame;
}

void end_program_from_window(int status) {
    Session& session = Session::instance();
    session.mark_ended(status);
    // In test mode the end is only recorded and the event loop keeps running for the test.
    if (!session.test_mode()) QCoreApplication::exit(status);
}

}  // namespace platform::detail
