// A picture format that a Qt plugin installed on the system could add and the picture loader has
// never been checked with: any file that starts with "UNCHECKED" decodes as a red 4 x 4 picture.
// The bitmap tests make Qt find it, to see such a format refused.
#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QIODevice>

namespace {

constexpr char kMark[] = "UNCHECKED";

bool starts_with_mark(QIODevice* device) { return device && device->peek(sizeof kMark - 1) == kMark; }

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
