// The drawing routines: each works on the retained canvas under its lock and records itself in
// the test journal when one listens.
#include "platform/gui/drawing.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>

#include "platform/gui/canvas.h"
#include "platform/gui/font_choice.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/picture_cache.h"
#include "platform/gui/program_text.h"
#include "platform/runtime/safe_replacement.h"
#include "platform/runtime/units.h"

namespace platform {
namespace {

// The reason of the last SAVEIMAGE of this thread that failed.
thread_local std::string last_image_save_reason;

// The picture as the bytes of a 24-bit BMP file; empty when it cannot be encoded.
std::string bitmap_bytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Converting to RGB888 first makes the BMP 24-bit whatever format the canvas has; a failed
    // encode gives an empty string, which SAVEIMAGE and image_as_bitmap treat as nothing to write.
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) return {};
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

using detail::Canvas;
using detail::CanvasData;
using test_hooks::DrawingRecord;

// Every routine here works on this one shared canvas, so colour, position, font and rotation set
// by one call stay in force for the next.
Canvas& canvas() { return Canvas::instance(); }

// Called inside the canvas lock, so the colour, font options, rotation and line style it copies
// are the ones the primitive draws with.
DrawingRecord record_of(const CanvasData& data, const char* primitive, std::vector<int> args,
                        std::string text = {}) {
    DrawingRecord record;
    record.primitive = primitive;
    record.args = std::move(args);
    record.rgb = data.colour();
    record.font = data.state.font_options;
    record.text = std::move(text);
    record.rotation = data.state.rotation;
    record.line_style = data.state.line_style;
    return record;
}

// Runs a primitive and journals it (outside the lock).
template <typename F>
void primitive(const char* name, std::vector<int> args, std::string text, F&& f,
               bool repaint = true) {
    // The record is only built when the journal listens, and it is filled inside the lock but
    // handed to the journal after draw returns.
    std::optional<DrawingRecord> record;
    canvas().draw(
        [&](CanvasData& data) {
            // args and text are copied, not moved, because the lambda sees them by reference and
            // the primitive itself may still need them.
            if (canvas().journal_on()) record = record_of(data, name, args, text);
            f(data);
        },
        repaint);
    if (record) canvas().journal(std::move(*record));
}

QFont current_font(const CanvasData& data) {
    // Until a SETFONT succeeds, the canvas has no font of its own and text uses the default font.
    return data.state.font ? *data.state.font : detail::default_font();
}

QString qtext(std::string_view text) {
    return detail::to_qstring(text);
}

}  // namespace

// Returns the colour in force before the call and switches to direct RGB colour; the mask keeps
// the low 24 bits, so 0x12345678 is stored as 0x345678.
std::int32_t SETCOLORRGB(std::int32_t rgb) {
    return canvas().draw(
        [&](CanvasData& data) {
            const std::int32_t previous = data.colour();
            data.state.colour_by_index = false;
            data.state.colour_rgb = rgb & 0xFFFFFF;
            return previous;
        },
        false);
}

std::int16_t SETCOLOR(std::int16_t index) {
    // An index outside 0..255 returns -1 and leaves the colour as it was.
    if (index < 0 || index > 255) return -1;
    return canvas().draw(
        [&](CanvasData& data) {
            // The previous index is returned even when the colour in force was set by RGB.
            const auto previous = static_cast<std::int16_t>(data.state.colour_index);
            data.state.colour_by_index = true;
            data.state.colour_index = index;
            return previous;
        },
        false);
}

// Returns the old palette entry; the new one is masked to 24 bits like SETCOLORRGB.
std::int32_t REMAPPALETTERGB(std::int32_t index, std::int32_t rgb) {
    if (index < 0 || index > 255) return -1;
    return canvas().draw(
        [&](CanvasData& data) {
            const std::int32_t previous = data.palette[static_cast<std::size_t>(index)];
            data.palette[static_cast<std::size_t>(index)] = rgb & 0xFFFFFF;
            return previous;
        },
        false);
}

std::int32_t REMAPALLPALETTERGB(std::span<const std::int32_t> colours) {
    canvas().draw(
        [&](CanvasData& data) {
            // Only as many entries as both sizes allow are changed: a short span leaves the rest
            // of the palette alone, and extra colours are ignored.
            const std::size_t n = std::min(colours.size(), data.palette.size());
            for (std::size_t i = 0; i < n; ++i) data.palette[i] = colours[i] & 0xFFFFFF;
        },
        false);
    // The result is 0 whatever the span holds.
    return 0;
}

// The background colour takes effect at the next CLEARSCREEN, so nothing is repainted here.
std::int32_t SETBKCOLORRGB(std::int32_t rgb) {
    return canvas().draw(
        [&](CanvasData& data) {
            const std::int32_t previous = data.state.background_rgb;
            data.state.background_rgb = rgb & 0xFFFFFF;
            return previous;
        },
        false);
}

// The text colour index is kept apart from the drawing colour; an index outside 0..255 returns -1
// and changes nothing.
std::int16_t SETTEXTCOLOR(std::int16_t index) {
    if (index < 0 || index > 255) return -1;
    return canvas().draw(
        [&](CanvasData& data) {
            const auto previous = static_cast<std::int16_t>(data.state.text_colour_index);
            data.state.text_colour_index = index;
            return previous;
        },
        false);
}

void CLEARSCREEN(int area) {
    // The area is only journalled; the whole image is filled with the background colour whatever
    // it says.
    primitive("CLEARSCREEN", {area}, {}, [](CanvasData& data) {
        data.image.fill(detail::to_qrgb(data.state.background_rgb));
    });
}

void MOVETO(std::int16_t x, std::int16_t y, xycoord& previous) {
    primitive("MOVETO", {x, y}, {}, [&](CanvasData& data) {
        // The old position is cut to 16 bits when handed back, while the new one is stored
        // unchanged.
        previous.xcoord = static_cast<std::int16_t>(data.state.x);
        previous.ycoord = static_cast<std::int16_t>(data.state.y);
        data.state.x = x;
        data.state.y = y;
    }, false);
}

void MOVETO(std::int16_t x, std::int16_t y) {
    xycoord ignored;
    MOVETO(x, y, ignored);
}

// Draws from the current position and then moves there, so LINETO calls in a row draw a connected
// path; it returns 1 in every case.
std::int16_t LINETO(std::int16_t x, std::int16_t y) {
    std::optional<DrawingRecord> record;
    canvas().draw([&](CanvasData& data) {
        // The record is built before the position changes, so its first two arguments are the
        // start of the line.
        if (canvas().journal_on())
            record = record_of(data, "LINETO", {data.state.x, data.state.y, x, y});
        detail::draw_line(data, data.state.x, data.state.y, x, y);
        data.state.x = x;
        data.state.y = y;
    });
    if (record) canvas().journal(std::move(*record));
    return 1;
}

void SETLINESTYLE(std::uint16_t mask) {
    canvas().draw([&](CanvasData& data) { data.state.line_style = mask; }, false);
}

std::uint16_t GETLINESTYLE() {
    return canvas().read([](const CanvasData& data) { return data.state.line_style; });
}

std::int16_t RECTANGLE(std::int16_t control, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                       std::int16_t y2) {
    // Any other control value returns 0 without drawing or journalling.
    if (control != GBORDER && control != GFILLINTERIOR) return 0;
    primitive("RECTANGLE", {control, x1, y1, x2, y2}, {}, [&](CanvasData& data) {
        detail::draw_rectangle(data, control == GFILLINTERIOR, x1, y1, x2, y2);
    });
    return 1;
}

std::int16_t ELLIPSE(std::int16_t control, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                     std::int16_t y2) {
    if (control != GBORDER && control != GFILLINTERIOR) return 0;
    primitive("ELLIPSE", {control, x1, y1, x2, y2}, {}, [&](CanvasData& data) {
        detail::draw_ellipse(data, control == GFILLINTERIOR, x1, y1, x2, y2);
    });
    return 1;
}

std::int16_t INITIALIZEFONTS() {
    // The families are loaded on the GUI thread; their count is returned cut to 16 bits.
    return static_cast<std::int16_t>(detail::call_on_gui([] { return detail::load_font_families(); }));
}

std::int16_t SETFONT(std::string_view options) {
    const auto request = detail::parse_font_options(options);
    int index = -1;
    QFont font;
    // Options that do not parse, or that font_refused rejects, leave index at -1 without asking
    // the font database.
    if (request && !detail::font_refused(*request)) {
        // The font database is asked on the GUI thread; the font itself is used on either.
        detail::call_on_gui([&] {
            QString family;
            index = detail::find_font_family(request->face, family);
            if (index >= 0) font = detail::make_font(family, *request);
        });
    }
    primitive("SETFONT", {index}, std::string(options), [&](CanvasData& data) {
        // A failed SETFONT is still journalled, with index -1.
        if (index < 0) return;  // the font in force stays
        data.state.font = font;
        data.state.font_options = std::string(options);
    }, false);
    return static_cast<std::int16_t>(index);
}

void OUTGTEXT(std::string_view text) {
    const QString string = qtext(text);
    std::optional<DrawingRecord> record;
    canvas().draw([&](CanvasData& data) {
        if (canvas().journal_on())
            record = record_of(data, "OUTGTEXT", {data.state.x, data.state.y}, std::string(text));
        const QFont font = current_font(data);
        const QFontMetricsF metrics(font, &data.image);
        // The rotation is kept in tenths of a degree: 900 gives 90.0 degrees.
        const double angle = data.state.rotation / 10.0;
        {
            QPainter painter(&data.image);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.setFont(font);
            painter.setPen(QColor(detail::to_qrgb(data.colour())));
            painter.translate(data.state.x, data.state.y);
            painter.rotate(-angle);  // counter-clockwise on the screen
            // Drawing at the ascent puts the top of the text, not its baseline, at the current
            // position.
            painter.drawText(QPointF(0, metrics.ascent()), string);
        }
        // The position moves to the end of the text, along its direction.
        const double advance = metrics.horizontalAdvance(string);
        const double radians = angle * std::numbers::pi / 180.0;
        data.state.x += static_cast<int>(std::lround(advance * std::cos(radians)));
        // With an advance of 100, angle 0 moves x by +100; angle 90 moves y by -100 (up the
        // screen), x by 0.
        data.state.y -= static_cast<int>(std::lround(advance * std::sin(radians)));
    });
    if (record) canvas().journal(std::move(*record));
}

void SETGTEXTROTATION(std::int32_t tenths_of_degree) {
    // Any value is stored as given, without reduction to one turn.
    canvas().draw([&](CanvasData& data) { data.state.rotation = tenths_of_degree; }, false);
}

std::int32_t GETGTEXTROTATION() {
    return canvas().read([](const CanvasData& data) { return data.state.rotation; });
}

std::int16_t GETGTEXTEXTENT(std::string_view text) {
    const QString string = qtext(text);
    return canvas().read([&](const CanvasData& data) {
        const QFontMetricsF metrics(current_font(data), &data.image);
        // The width is measured with the font in force and ignores the rotation, rounded to a
        // whole pixel.
        return static_cast<std::int16_t>(std::lround(metrics.horizontalAdvance(string)));
    });
}

namespace {

// The canvas seen from a picture drawn at (x, y), in the picture's coordinates.
QRect canvas_seen_from(const QRect& canvas_rect, std::int32_t x, std::int32_t y) {
    // Kept within QRect's range whatever the program passes.
    const auto clamp = [](qint64 v) { return static_cast<int>(std::clamp<qint64>(v, -(1 << 30), 1 << 30)); };
    // For a 640 by 480 canvas and a picture at (100, 50) this gives (-100, -50) to (539, 429); the
    // 64-bit arithmetic and the clamp keep extreme x and y from overflowing int.
    return QRect(QPoint(clamp(qint64(canvas_rect.left()) - x), clamp(qint64(canvas_rect.top()) - y)),
                 QPoint(clamp(qint64(canvas_rect.right()) - x), clamp(qint64(canvas_rect.bottom()) - y)));
}

// Why this thread's last LOADIMAGE refused its picture.
thread_local PictureLoadResult last_load;

}  // namespace

// Returns a copy of this thread's last result, so another thread's LOADIMAGE does not change it.
PictureLoadResult last_picture_load() { return last_load; }

std::int32_t LOADIMAGE(std::string_view file, std::int32_t x, std::int32_t y) {
    const std::filesystem::path path = resolve_name(file);
    // Only the size is read under the lock; the file is read by picture_part outside it.
    const QRect canvas_rect = canvas().read([](const CanvasData& data) { return data.image.rect(); });
    std::optional<detail::PicturePart> picture =
        detail::picture_part(path, canvas_seen_from(canvas_rect, x, y), last_load);
    const bool loaded = picture.has_value();
    // The bitmap is drawn in its own colours; its colour table, if any, leaves the palette
    // alone, so every SETCOLOR index keeps the colour the program gave it.
    primitive("LOADIMAGE", {x, y, loaded ? 0 : -1}, std::string(file), [&](CanvasData& data) {
        if (!loaded) return;
        // A canvas grown meanwhile may show more of the picture than was read.
        if (data.image.rect() != canvas_rect) {
            // A separate result keeps last_load as the first read left it.
            PictureLoadResult ignored;  // the picture was read once already
            auto again = detail::picture_part(path, canvas_seen_from(data.image.rect(), x, y), ignored);
            if (again) picture = std::move(again);
        }
        // A picture lying wholly off the canvas loads but draws nothing.
        if (picture->image.isNull()) return;  // nothing of it lands on the canvas
        QPainter painter(&data.image);
        // picture->rect is in the picture's coordinates, so its top-left offsets the part that was
        // read from the point (x, y).
        painter.drawImage(QPoint(x, y) + picture->rect.topLeft(), picture->image);
    });
    return loaded ? 0 : -1;
}

// Does the same read as LOADIMAGE without drawing, journalling or touching last_load.
PictureLoadResult check_picture_load(std::string_view file, std::int32_t x, std::int32_t y) {
    const QRect canvas_rect = canvas().read([](const CanvasData& data) { return data.image.rect(); });
    PictureLoadResult result;
    detail::picture_part(resolve_name(file), canvas_seen_from(canvas_rect, x, y), result);
    return result;
}

std::string image_as_bitmap(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // Both corners included, in either order (QRect::normalized would drop a row and a column).
    const QRect area(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
    const QImage part = canvas().read([&](const CanvasData& data) {
        // An area not touching the canvas gives a null image and so an empty string.
        return area.intersects(data.image.rect()) ? data.image.copy(area) : QImage();
    });
    return part.isNull() ? std::string() : bitmap_bytes(part);
}

std::int32_t SAVEIMAGE(std::string_view file, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2) {
    // An empty or unencodable area is never written, and the failure reason stays empty.
    const std::string bytes = image_as_bitmap(x1, y1, x2, y2);
    bool saved = false;
    last_image_save_reason.clear();
    // Through a safe replacement: the old file stays whole on any failure, and a name that is no
    // regular file (a pipe, a device) is refused at once instead of blocking or being written in
    // place.
    if (!bytes.empty()) {
        FileOutcome outcome = replace_file_with_bytes(file, bytes);
        last_image_save_reason = std::move(outcome.reason);
        saved = outcome.done;
    }
    // The cached picture of this file is dropped even when the save failed, so a later LOADIMAGE
    // reads the file anew.
    picture_file_changed(file);
    // The record carries colour 0, no font, rotation 0 and line style 0xFFFF; its last argument is
    // 0 when saved, -1 when not.
    canvas().journal(test_hooks::DrawingRecord{"SAVEIMAGE", {x1, y1, x2, y2, saved ? 0 : -1}, 0, {},
                                               std::string(file), 0, 0xFFFF});
    return saved ? 0 : -1;
}

void picture_file_changed(std::string_view file) { detail::forget_picture(resolve_name(file)); }

// Empty after a successful save or when there was nothing to encode.
std::string last_save_image_failure_reason() { return last_image_save_reason; }

std::int32_t GETPIXELRGB(std::int16_t x, std::int16_t y) {
    return canvas().read([&](const CanvasData& data) -> std::int32_t {
        // A point outside the canvas gives -1 instead of a colour.
        if (!data.image.valid(x, y)) return -1;
        return detail::to_bgr(data.image.pixel(x, y));
    });
}

}  // namespace platform
