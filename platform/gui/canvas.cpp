/*
 * Holds one shared drawing surface, a 32-bit RGB image with its drawing state and optional
 * selection, plus the pixel routines that draw lines, rectangles and ellipses into it. Image,
 * selection and view are read and changed only under mutex_, while repaint requests and selection
 * notices are sent after that lock is released. Repaints are coalesced: one atomic flag admits a
 * single posted GUI-thread update until that update runs. before_drawing stops on an ended session
 * and waits out a pause, and an optional journal sink receives drawing records.
 */
#include "platform/gui/canvas.h"

#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/gui/gui_thread.h"
#include "platform/gui/session.h"

namespace platform::detail {

Palette default_palette() {
    // The sixteen standard colours, 0xBBGGRR; the other entries start black.
    Palette palette{};
    const std::int32_t standard[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::copy(std::begin(standard), std::end(standard), palette.begin());
    return palette;
}

Canvas& Canvas::instance() {
    // Function-local static, built on first call and shared by every caller.
    static Canvas canvas;
    return canvas;
}

void Canvas::reset(QSize size) {
    bool selection_ended = false;
    {
        std::lock_guard lock(mutex_);
        // The selection goes with the old image; its notice is sent only once the lock is
        // released.
        selection_ended = end_selection_locked();
        // A fresh CanvasData also resets the drawing state, so the fill below uses the default
        // background colour.
        data_ = CanvasData{};
        data_.image = QImage(size, QImage::Format_RGB32);
        data_.image.fill(to_qrgb(data_.state.background_rgb));
        paused_ = false;
    }
    if (selection_ended) selection_changed();
}

void Canvas::resize(QSize size) {
    bool selection_ended = false;
    {
        std::lock_guard lock(mutex_);
        // Same size: nothing changes, and the selection survives.
        if (data_.image.size() == size) return;
        selection_ended = end_selection_locked();
        QImage image(size, QImage::Format_RGB32);
        image.fill(to_qrgb(data_.state.background_rgb));
        {
            QPainter painter(&image);
            // The old picture keeps its top-left corner: growing adds background, shrinking crops
            // the right and bottom.
            painter.drawImage(QPoint(0, 0), data_.image);
        }
        data_.image = std::move(image);
    }
    if (selection_ended) selection_changed();
}

void Canvas::set_selection(std::optional<QRect> rect) {
    {
        std::lock_guard lock(mutex_);
        // Clipped to the image: QRect(-5, 0, 10, 10) on a 100x100 image keeps only columns 0 to 4.
        if (rect) rect = *rect & data_.image.rect();
        if (rect && rect->isEmpty()) rect.reset();
        // An unchanged selection sends neither a repaint nor a notice.
        if (rect == data_.selection) return;
        data_.selection = rect;
    }
    schedule_repaint();
    selection_changed();
}

bool Canvas::has_selection() const {
    std::lock_guard lock(mutex_);
    return data_.selection.has_value();
}

// Needs mutex_ held; returns whether a selection existed, so the caller notifies after unlocking.
bool Canvas::end_selection_locked() {
    if (!data_.selection) return false;
    data_.selection.reset();
    return true;
}

void Canvas::after_drawing(bool repaint, bool selection_ended) {
    if (repaint) schedule_repaint();
    if (selection_ended) selection_changed();
}

QSize Canvas::size() const {
    std::lock_guard lock(mutex_);
    return data_.image.size();
}

void Canvas::set_view(QWidget* view) {
    std::lock_guard lock(mutex_);
    view_ = view;
    repaint_pending_ = false;
}

void Canvas::schedule_repaint() {
    // exchange returns the earlier value, so while one update is queued further requests are
    // absorbed.
    if (repaint_pending_.exchange(true)) return;
    {
        std::lock_guard lock(mutex_);
        if (view_.isNull()) {
            // Without a view the flag is cleared, so a request after set_view is not swallowed.
            repaint_pending_ = false;
            return;
        }
    }
    // The view is looked up again on the GUI thread, where it lives and may have gone meanwhile.
    post_to_gui([this] {
        // Cleared before the update, so drawing from here on queues a fresh repaint.
        repaint_pending_ = false;
        QWidget* view = nullptr;
        {
            std::lock_guard lock(mutex_);
            view = view_.data();
        }
        if (view != nullptr) view->update();
    });
}

void Canvas::set_paused(bool paused) {
    paused_ = paused;
}

void Canvas::before_drawing() {
    Session& session = Session::instance();
    session.throw_if_ended();
    // Only the program thread pauses: the GUI thread must never wait for itself.
    while (paused_ && session.on_program_thread() && !session.ended())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Checked again because the session can end during the wait.
    session.throw_if_ended();
}

void Canvas::set_journal(std::function<void(const test_hooks::DrawingRecord&)> sink) {
    std::lock_guard lock(journal_mutex_);
    journal_sink_ = std::move(sink);
    journal_on_ = static_cast<bool>(journal_sink_);
}

void Canvas::journal(test_hooks::DrawingRecord record) {
    std::function<void(const test_hooks::DrawingRecord&)> sink;
    {
        std::lock_guard lock(journal_mutex_);
        // Copied and called outside the lock, so the sink can run while set_journal replaces it.
        sink = journal_sink_;
    }
    if (sink) sink(record);
}

namespace {

void plot(QImage& image, int x, int y, QRgb colour) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    // Writes whole 32-bit pixels, the format reset and resize create.
    reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
}

void fill_span(QImage& image, int y, int x1, int x2, QRgb colour) {
    if (y < 0 || y >= image.height()) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, image.width() - 1);
    if (x1 > x2) return;
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(row + x1, row + x2 + 1, colour);
}

// Pixel span [left, right] of the ellipse inscribed in the box on row y; false when the row
// misses it. A pixel belongs to the ellipse when its centre lies inside.
bool ellipse_span(double cx, double cy, double a, double b, int y, int& left, int& right) {
    const double dy = (y + 0.5 - cy) / b;
    if (dy * dy > 1.0) return false;
    const double half = a * std::sqrt(1.0 - dy * dy);
    // With centre 2 and a = b = 2, row 0 gives dy = -0.75, half about 1.32, span 1 to 2; row 1
    // gives half about 1.94, span 0 to 3.
    left = static_cast<int>(std::ceil(cx - half - 0.5));
    right = static_cast<int>(std::floor(cx + half - 0.5));
    return left <= right;
}

}  // namespace

void draw_line(CanvasData& canvas, int x1, int y1, int x2, int y2) {
    const QRgb colour = to_qrgb(canvas.colour());
    const std::uint16_t pattern = canvas.state.line_style;
    // The style is read from its top bit down, one bit per position, end point included; after bit
    // 0 it wraps to 15.
    int bit = 15;
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // Bresenham's error term: doubling it decides whether x, y or both step toward the end point.
    int error = dx + dy;
    for (;;) {
        if ((pattern >> bit) & 1u) plot(canvas.image, x1, y1, colour);
        bit = (bit + 15) % 16;
        if (x1 == x2 && y1 == y2) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

void draw_rectangle(CanvasData& canvas, bool filled, int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (filled) {
        const QRgb colour = to_qrgb(canvas.colour());
        const int top = std::max(y1, 0), bottom = std::min(y2, canvas.image.height() - 1);
        for (int y = top; y <= bottom; ++y) fill_span(canvas.image, y, x1, x2, colour);
        return;
    }
    // Each side restarts the style at bit 15, and every corner is plotted by two sides.
    draw_line(canvas, x1, y1, x2, y1);
    draw_line(canvas, x2, y1, x2, y2);
    draw_line(canvas, x2, y2, x1, y2);
    draw_line(canvas, x1, y2, x1, y1);
}

void draw_ellipse(CanvasData& canvas, bool filled, int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const QRgb colour = to_qrgb(canvas.colour());
    // The box includes x2 and y2: for columns 0 to 3 the centre is 2.0 and the half-width 2.0.
    const double cx = (x1 + x2 + 1) / 2.0, cy = (y1 + y2 + 1) / 2.0;
    const double a = (x2 - x1 + 1) / 2.0, b = (y2 - y1 + 1) / 2.0;
    const int top = std::max(y1, 0), bottom = std::min(y2, canvas.image.height() - 1);
    for (int y = top; y <= bottom; ++y) {
        int left = 0, right = 0;
        if (!ellipse_span(cx, cy, a, b, y, left, right)) continue;
        if (filled) {
            fill_span(canvas.image, y, left, right, colour);
            continue;
        }
        // Outline: the pixels of this row with a neighbour outside the ellipse.
        int above_left = 0, above_right = -1, below_left = 0, below_right = -1;
        // A neighbour row outside the ellipse gets an empty span, so this whole row counts as
        // edge.
        if (!ellipse_span(cx, cy, a, b, y - 1, above_left, above_right)) above_right = above_left - 1;
        if (!ellipse_span(cx, cy, a, b, y + 1, below_left, below_right)) below_right = below_left - 1;
        const int from = std::max(left, 0), to = std::min(right, canvas.image.width() - 1);
        for (int x = from; x <= to; ++x) {
            const bool edge = x == left || x == right || x < above_left || x > above_right ||
                              x < below_left || x > below_right;
            if (edge) plot(canvas.image, x, y, colour);
        }
    }
}

}  // namespace platform::detail
