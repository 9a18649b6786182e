#pragma once
// A picture file as a device that Qt's decoders read from, so that a decoder takes only the bytes
// it needs: a file whose header is refused costs a few reads, not the whole file in memory. The
// device ends at the largest picture file, or sooner where the reader sets its end, so that no
// decoder reads more than that, whatever the file's size.
#include <QIODevice>

#include "platform/gui/picture_file.h"

namespace platform::detail {

class PictureDevice : public QIODevice {
public:
    explicit PictureDevice(const PictureFile& file);  // opened for reading at the start

    // The device ends at `end` or where the file does, whichever comes first, and never beyond
    // the largest picture file.
    void end_at(qint64 end);

    bool isSequential() const override { return false; }
    qint64 size() const override;

protected:
    qint64 readData(char* data, qint64 most) override;
    qint64 readLineData(char* data, qint64 most) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const PictureFile& file_;
    qint64 end_ = kLargestPictureFile;
};

}  // namespace platform::detail
