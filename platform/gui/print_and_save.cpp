#include "platform/gui/print_and_save.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <mutex>

#include "platform/gui/canvas.h"
#include "platform/gui/desktop.h"
#include "platform/gui/frame_window.h"
#include "platform/gui/drawing.h"
#include "platform/gui/message_box.h"
#include "platform/runtime/host.h"

namespace platform::detail {
namespace {

std::mutex script_mutex;
std::function<test_hooks::PrintAnswer()> print_script;

// False when the printer refuses the page (no such file or folder, a full disk, a printer gone).
bool paint_page(QPrinter& printer, const QImage& picture) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect page = painter.viewport();
    QSize size = picture.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(picture.rect());
    painter.drawImage(0, 0, picture);
    return painter.end() && printer.printerState() != QPrinter::Error;
}

bool report_print_failure() {
    show_message_box("The window could not be printed.", "Print", MB_ICONEXCLAMATION);
    return false;
}

}  // namespace

void set_print_script(std::function<test_hooks::PrintAnswer()> script) {
    std::lock_guard lock(script_mutex);
    print_script = std::move(script);
}

bool print_canvas() {
    using Answer = test_hooks::PrintAnswer;
    std::function<Answer()> script;
    {
        std::lock_guard lock(script_mutex);
        script = print_script;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (script) {
        const Answer answer = script();
        if (answer.kind == Answer::Kind::cancel) return false;
        if (answer.kind == Answer::Kind::printer_fails) return report_print_failure();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(answer.pdf_file));
    } else {
        // Without an installed printer the dialog offers printing to a PDF file.
        QPrintDialog dialog(&printer, frame_window_or_null());
        dialog.setWindowModality(Qt::ApplicationModal);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    // A shared copy: the canvas (17 MB at its largest) is not duplicated for the page. Drawing
    // meanwhile detaches the canvas from it, so the page still shows the picture as taken here.
    const QImage picture = Canvas::instance().read([](const CanvasData& data) { return data.image; });
    if (!paint_page(printer, picture)) return report_print_failure();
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
    if (SAVEIMAGE(*file, 0, 0, size.width() - 1, size.height() - 1) == 0) return true;
    std::string text = "The window could not be saved in \"" + *file + "\"";
    if (const std::string reason = last_save_image_failure_reason(); !reason.empty()) text += ": " + reason;
    show_message_box(text + ".", "Save", MB_ICONEXCLAMATION);
    return false;
}

}  // namespace platform::detail
