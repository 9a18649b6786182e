// A picture format that a Qt plugin installed on the system could add: any file that starts with
// "UNCHECKED" decodes as a red 4 x 4 picture. Qt asks such plugins about a file's content before
// its own decoders, so the plugin counts the times it is asked (the application's property
// "unchecked_format_questions"): the bitmap tests make Qt find it, to see that the picture loader
// hands no file to a decoder.
#include <QCoreApplication>
#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QIODevice>

namespace {

constexpr char kMark[] = "UNCHECKED";

bool starts_with_mark(QIODevice* device) { return device && device->peek(sizeof kMark - 1) == kMark; }

void count_question() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    const char* const kName = "unchecked_format_questions";
    application->setProperty(kName, application->property(kName).toInt() + 1);
}

class UncheckedHandler : public QImageIOHandler {
public:
    bool canRead() const override {
        if (!starts_with_mark(device())) return false;
        setFormat("unchecked");  // as the plugins of Qt's own formats name theirs
        return true;
    }
    bool read(QImage* image) override {
        if (!canRead()) return false;
        *image = QImage(4, 4, QImage::Format_RGB32);
        image->fill(Qt::red);
        return true;
    }
};

}  // namespace

class UncheckedFormatPlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "unchecked_format_plugin.json")

public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override {
        count_question();
        if (format == "unchecked" || (format.isEmpty() && starts_with_mark(device))) return CanRead;
        return {};
    }
    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override {
        auto* handler = new UncheckedHandler;
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
};

#include "unchecked_format_plugin.moc"
