#pragma once
// The retained canvas of the child window and the graphics state that goes with it, guarded by
// one mutex. Both threads draw into it; the canvas widget paints from it.
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/gui/test_hooks.h"

namespace platform::detail {

// 0xBBGGRR <-> Qt's 0xAARRGGBB.
inline QRgb to_qrgb(std::int32_t bgr) {
    return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
inline std::int32_t to_bgr(QRgb rgb) {
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

using Palette = std::array<std::int32_t, 256>;
Palette default_palette();

struct GraphicsState {
    bool colour_by_index = true;
    int colour_index = 15;
    std::int32_t colour_rgb = 0xFFFFFF;
    std::int32_t background_rgb = 0x000000;
    int text_colour_index = 15;
    int x = 0, y = 0;
    std::uint16_t line_style = 0xFFFF;
    int rotation = 0;  // tenths of a degree
    std::optional<QFont> font;  // nothing until SETFONT succeeds: the default font
    std::string font_options;  // "" until SETFONT succeeds
};

struct CanvasData {
    QImage image;  // Format_RGB32
    GraphicsState state;
    Palette palette = default_palette();
    std::optional<QRect> selection;  // drawn dashed on top until it ends

    std::int32_t colour() const {
        return state.colour_by_index ? palette[static_cast<std::size_t>(state.colour_index)]
                                     : state.colour_rgb;
    }
};

class Canvas {
public:
    static Canvas& instance();

    // A fresh canvas of this size with the start-up graphics state.
    void reset(QSize size);
    // A new size: what fits is kept, the rest is background.
    void resize(QSize size);
    QSize size() const;

    // Runs f(CanvasData&) under the lock, then schedules a repaint when `repaint`. Program-thread
    // callers are stopped here when the program has ended or wait while output is paused.
    // Drawing that repaints changes the picture, so it ends a selection.
    template <typename F>
    auto draw(F&& f, bool repaint = true) {
        before_drawing();
        std::unique_lock lock(mutex_);
        const bool selection_ended = repaint && end_selection_locked();
        if constexpr (std::is_void_v<decltype(f(data_))>) {
            f(data_);
            lock.unlock();
            after_drawing(repaint, selection_ended);
        } else {
            auto result = f(data_);
            lock.unlock();
            after_drawing(repaint, selection_ended);
            return result;
        }
    }
    // Reads under the lock, no pause, no repaint.
    template <typename F>
    auto read(F&& f) const {
        std::lock_guard lock(mutex_);
        return f(data_);
    }

    // The selected rectangle (clipped to the canvas; nothing ends the selection).
    void set_selection(std::optional<QRect> rect);
    bool has_selection() const;

    // The widget that shows the canvas (GUI thread), repainted after each primitive.
    void set_view(QWidget* view);
    void schedule_repaint();

    // Output pause of the predefined State command.
    void set_paused(bool paused);
    bool paused() const { return paused_; }

    // Journal of primitives for tests.
    void set_journal(std::function<void(const test_hooks::DrawingRecord&)> sink);
    void journal(test_hooks::DrawingRecord record);  // called without the lock
    bool journal_on() const { return journal_on_; }

private:
    void before_drawing();
    void after_drawing(bool repaint, bool selection_ended);
    bool end_selection_locked();

    mutable std::mutex mutex_;
    CanvasData data_;
    QPointer<QWidget> view_;  // guarded by mutex_
    std::atomic<bool> repaint_pending_{false};
    std::atomic<bool> paused_{false};
    std::mutex journal_mutex_;
    std::function<void(const test_hooks::DrawingRecord&)> journal_sink_;
    std::atomic<bool> journal_on_{false};
};

// The selection came or went (either thread): the Copy command follows it (commands.cpp).
void selection_changed();

// Raster operations on the image (canvas lock held). Coordinates may lie outside: clipped.
void draw_line(CanvasData& canvas, int x1, int y1, int x2, int y2);
void draw_rectangle(CanvasData& canvas, bool filled, int x1, int y1, int x2, int y2);
void draw_ellipse(CanvasData& canvas, bool filled, int x1, int y1, int x2, int y2);

}  // namespace platform::detail
