#pragma once
// The frame window: menu bar, status bar and a multiple-document area holding the one child
// window, whose scrolled view shows the canvas.
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <optional>

class QMdiArea;
class QMdiSubWindow;
class QScrollArea;

namespace platform::detail {

// Shows the canvas and turns mouse input into the programs' mouse events.
class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(QWidget* parent);
    void fit_to_canvas();
    // The next left-button drag selects a rectangle (the predefined select command). The
    // selection ends with Escape, a click outside it or any drawing into the canvas.
    void start_selection() { selecting_ = true; }
    // Escape: ends the selection, or the selecting of one.
    void end_selection();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool selection_input(QMouseEvent* event);

    bool selecting_ = false;
    std::optional<QPoint> selection_start_;
};

class FrameWindow : public QMainWindow {
    Q_OBJECT
public:
    FrameWindow();
    ~FrameWindow() override;

    CanvasWidget* canvas_widget() const { return canvas_widget_; }
    QMdiArea* area() const { return area_; }
    QMdiSubWindow* child() const { return child_; }
    void set_child_title(const QString& title);
    void toggle_status_bar();
    bool status_bar_shown() const { return status_bar_shown_; }
    // Sizes the child window to show the whole canvas when it fits.
    void size_child_to_canvas();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Escape that no child took

private:
    QMdiArea* area_ = nullptr;
    QMdiSubWindow* child_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    CanvasWidget* canvas_widget_ = nullptr;
    bool status_bar_shown_ = true;
};

// The frame of the running program (GUI thread), or null.
FrameWindow* frame();
QWidget* frame_window_or_null();
void create_frame();
void destroy_frame();

// The program ends from the window (close box, WINEXIT) with this status.
void end_program_from_window(int status);

}  // namespace platform::detail
