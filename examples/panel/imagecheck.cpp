// SPDX-License-Identifier: BSD-3-Clause
// Tells whether a PNG holds a picture rather than a blank: for the demo's test. With a second
// file, also that the two pictures differ.
//
//   tessel-demo-imagecheck FILE [OTHER]
//
// Prints the size and the share of pixels that differ from the most common colour; exits with
// 0 when the picture is at least 200 by 100 pixels, at least 5 % of it differs from the most
// common colour and (with OTHER) it differs from OTHER; 1 otherwise.
#include <QtCore/QHash>
#include <QtGui/QImage>

#include <cstdio>

namespace {

double shareOfDetail(const QImage& image)
{
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x]];
    }
    qint64 most = 0;
    for (const qint64 n : std::as_const(counts))
        most = qMax(most, n);
    const qint64 all = qint64(image.width()) * image.height();
    return all ? double(all - most) / double(all) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [OTHER]\n", argv[0]);
        return 2;
    }
    const QImage image
        = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "%s: not a readable image\n", argv[1]);
        return 1;
    }
    const double detail = shareOfDetail(image);
    std::printf(
        "%s: %d x %d, %.1f %% detail\n", argv[1], image.width(), image.height(), 100 * detail);
    bool ok = image.width() >= 200 && image.height() >= 100 && detail >= 0.05;
    if (argc == 3) {
        const QImage other
            = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
        const bool differs = other.isNull() || other != image;
        std::printf("%s: %s\n", argv[2], differs ? "differs" : "is the same picture");
        ok = ok && differs;
    }
    return ok ? 0 : 1;
}
