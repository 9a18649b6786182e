#include "platform/gui/print_and_save.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <mutex>

#include "platform/gui/canvas.h"
#include "platform/gui/desktop.h"
#include "platform/gui/frame_window.h"
#include "platform/gui/drawing.h"

namespace platform::detail {
namespace {

std::mutex script_mutex;
std::function<std::optional<std::string>()> print_script;

void paint_page(QPrinter& printer, const QImage& picture) {
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    QSize size = picture.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(picture.rect());
    painter.drawImage(0, 0, picture);
}

}  // namespace

void set_print_script(std::function<std::optional<std::string>()> script) {
    std::lock_guard lock(script_mutex);
    print_script = std::move(script);
}

bool print_canvas() {
    std::function<std::optional<std::string>()> script;
    {
        std::lock_guard lock(script_mutex);
        script = print_script;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (script) {
        const std::optional<std::string> pdf = script();
        if (!pdf) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(*pdf));
    } else {
        // Without an installed printer the dialog offers printing to a PDF file.
        QPrintDialog dialog(&printer, frame_window_or_null());
        dialog.setWindowModality(Qt::ApplicationModal);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    const QImage picture = Canvas::instance().read([](const CanvasData& data) { return data.image.copy(); });
    paint_page(printer, picture);
    return true;
}

bool save_canvas() {
    FileDialogRequest request;
    request.title = "Save As";
    request.filters = {{"Bitmap Files", "*.bmp"}};
    request.default_extension = "bmp";
    const std::optional<std::string> file = save_file_dialog(request);
    if (!file) return false;
    const QSize size = Canvas::instance().size();
    return SAVEIMAGE(*file, 0, 0, size.width() - 1, size.height() - 1) == 0;
}

}  // namespace platform::detail
