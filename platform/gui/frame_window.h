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
    // Maximised as the programs ask. A window manager does it where there is one; without one
    // (a bare X server, the offscreen platform) the frame takes the screen's free area itself,
    // so that what the programs lay out for a maximised frame is in view.
    void maximise();
    // Back from a maximise, also from one the frame did itself.
    void restore();
    bool maximised() const;
    // The size the frame goes back to from a maximise.
    QSize restored_size() const;
    // The client size of a maximised frame: the screen's free area less the frame's border.
    QSize largest_client_size() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Escape that no child took

private:
    bool window_manager_maximises() const;

    QMdiArea* area_ = nullptr;
    QMdiSubWindow* child_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    CanvasWidget* canvas_widget_ = nullptr;
    bool status_bar_shown_ = true;
    std::optional<QRect> restored_geometry_;  // while the frame is maximised by itself
};

// The frame of the running program (GUI thread), or null.
FrameWindow* frame();
QWidget* frame_window_or_null();
void create_frame();
void destroy_frame();

// The program ends from the window (close box, WINEXIT) with this status.
void end_program_from_window(int status);

}  // namespace platform::detail
