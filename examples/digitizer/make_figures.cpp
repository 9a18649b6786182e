// Draws the two example figures of the Misra1a data for Tessara (24-bit BMP) and, beside each,
// a text file with the figure pixel of every tick and marker centre, and the data file that
// Save Data File (Tab on) should write after the markers are clicked in order. Run it by hand when the
// figures are to change:   make_figures <output folder>
//
// Pixel convention: figure coordinate c lies on the centre of pixel c (the painter is shifted by
// half a pixel), so a point's pixel is its coordinates rounded to the nearest integer.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

// NIST StRD Misra1a: pressure (x) and volume (y), as in examples/exponential-fit/GRAFIC1.DAT.
constexpr std::array<std::array<double, 2>, 14> kMisra1a{{{77.6, 10.07},
                                                           {114.9, 14.73},
                                                           {141.1, 17.94},
                                                           {190.8, 23.93},
                                                           {239.9, 29.61},
                                                           {289.0, 35.18},
                                                           {332.8, 40.02},
                                                           {378.4, 44.82},
                                                           {434.8, 50.76},
                                                           {477.3, 55.05},
                                                           {536.8, 61.01},
                                                           {593.1, 66.4},
                                                           {689.1, 75.47},
                                                           {760.0, 81.78}}};

// Plot frame of the upright drawing, before any turn.
constexpr double kLeft = 130, kRight = 930, kTop = 80, kBottom = 620;

struct Axis {
    double low, high;  // values at the frame's ends
    bool log;
    double fraction(double value) const {
        return log ? std::log10(value / low) / std::log10(high / low)
                   : (value - low) / (high - low);
    }
};

struct Tick {
    double value;
    bool major;
    bool labelled;
};

struct Figure {
    std::string name;
    int width, height;
    double turn_degrees;  // counter-clockwise on the screen, as a scan laid slightly askew
    QPointF shift;        // where the upright frame's top-left corner lands before the turn
    Axis x, y;
    std::vector<Tick> x_ticks, y_ticks;
    std::array<double, 4> calibration;  // Xmin, Xmax, Ymin, Ymax tick values to click
};

QPointF upright(const Figure& f, double x, double y) {
    return {f.shift.x() + kLeft + f.x.fraction(x) * (kRight - kLeft),
            f.shift.y() + kBottom - f.y.fraction(y) * (kBottom - kTop)};
}

// The turn about the centre of the canvas.
QTransform turn(const Figure& f) {
    QTransform t;
    t.translate(f.width / 2.0, f.height / 2.0);
    t.rotate(-f.turn_degrees);  // y grows downwards: a negative angle turns counter-clockwise
    t.translate(-f.width / 2.0, -f.height / 2.0);
    return t;
}

QPointF on_figure(const Figure& f, double x, double y) { return turn(f).map(upright(f, x, y)); }

QPoint pixel_of(QPointF p) { return {int(std::lround(p.x())), int(std::lround(p.y()))}; }

std::string number(double v) {
    std::ostringstream out;
    out << std::setprecision(10) << v;
    return out.str();
}

std::vector<Tick> linear_ticks(double low, double high, double major, double minor) {
    std::vector<Tick> ticks;
    const int steps = int(std::lround((high - low) / minor));
    const int per_major = int(std::lround(major / minor));
    for (int i = 0; i <= steps; ++i)
        ticks.push_back({low + i * minor, i % per_major == 0, i % per_major == 0});
    return ticks;
}

std::vector<Tick> decade_ticks() {
    std::vector<Tick> ticks;
    for (int v = 10; v <= 100; v += 10)
        ticks.push_back({double(v), v == 10 || v == 100, v == 10 || v == 20 || v == 50 || v == 100});
    return ticks;
}

void draw_text(QPainter& p, QPointF anchor, const QString& text, Qt::Alignment align) {
    const QFontMetricsF m(p.font());
    double x = anchor.x(), y = anchor.y() + m.ascent() / 2 - m.descent() / 2;
    if (align & Qt::AlignHCenter) x -= m.horizontalAdvance(text) / 2;
    if (align & Qt::AlignRight) x -= m.horizontalAdvance(text);
    if (align & Qt::AlignTop) y = anchor.y() + m.ascent();
    p.drawText(QPointF(x, y), text);
}

QString label_of(double v) { return QString::number(v, 'g', 6); }

void draw_axes(QPainter& p, const Figure& f) {
    p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    const QPointF a = upright(f, f.x.low, f.y.low), b = upright(f, f.x.high, f.y.high);
    p.drawRect(QRectF(QPointF(a.x(), b.y()), QPointF(b.x(), a.y())));
    // Ticks point into the frame, on all four sides, as journals draw them.
    for (const Tick& t : f.x_ticks) {
        const double len = t.major ? 9 : 5;
        const QPointF bottom = upright(f, t.value, f.y.low), top = upright(f, t.value, f.y.high);
        p.drawLine(bottom, bottom - QPointF(0, len));
        p.drawLine(top, top + QPointF(0, len));
    }
    for (const Tick& t : f.y_ticks) {
        const double len = t.major ? 9 : 5;
        const QPointF left = upright(f, f.x.low, t.value), right = upright(f, f.x.high, t.value);
        p.drawLine(left, left + QPointF(len, 0));
        p.drawLine(right, right - QPointF(len, 0));
    }
    QFont font("Liberation Sans");
    font.setPixelSize(17);
    p.setFont(font);
    for (const Tick& t : f.x_ticks)
        if (t.labelled)
            draw_text(p, upright(f, t.value, f.y.low) + QPointF(0, 8), label_of(t.value),
                      Qt::AlignHCenter | Qt::AlignTop);
    for (const Tick& t : f.y_ticks)
        if (t.labelled)
            draw_text(p, upright(f, f.x.low, t.value) - QPointF(9, 0), label_of(t.value),
                      Qt::AlignRight);
    font.setPixelSize(20);
    p.setFont(font);
    const QPointF frame_centre = (a + b) / 2;
    draw_text(p, QPointF(frame_centre.x(), a.y() + 38), "Pressure", Qt::AlignHCenter | Qt::AlignTop);
    p.save();
    p.translate(a.x() - 62, frame_centre.y());
    p.rotate(-90);
    draw_text(p, QPointF(0, 0), f.y.log ? "Volume (log scale)" : "Volume", Qt::AlignHCenter);
    p.restore();
    font.setBold(true);
    p.setFont(font);
    draw_text(p, QPointF(frame_centre.x(), b.y() - 30), "Misra1a (NIST StRD)", Qt::AlignHCenter);
}

void draw_markers(QPainter& p, const Figure& f) {
    p.setPen(QPen(Qt::black, 1.6));
    p.setBrush(Qt::NoBrush);
    for (const auto& d : kMisra1a) p.drawEllipse(upright(f, d[0], d[1]), 5.5, 5.5);
}

QImage draw(const Figure& f) {
    QImage image(f.width, f.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setTransform(turn(f) * QTransform::fromTranslate(0.5, 0.5));
    draw_axes(p, f);
    draw_markers(p, f);
    p.end();
    return image.convertToFormat(QImage::Format_RGB888);
}

// The values that the four calibration ticks, at their rounded pixels, give a pixel: the
// oblique coordinates of the pixel along the two tick-to-tick directions (a 2 x 2 solve in
// double precision), scaled by the typed axis values. y grows downwards; that does not matter
// to the solve.
struct Calibration {
    std::array<QPoint, 4> mark;  // Xmin, Xmax, Ymin, Ymax
    std::array<double, 4> value;
    bool log_x, log_y;

    std::array<double, 2> values_at(QPoint pixel) const {
        const double ax = mark[1].x() - mark[0].x(), ay = mark[1].y() - mark[0].y();
        const double bx = mark[3].x() - mark[2].x(), by = mark[3].y() - mark[2].y();
        const double det = ax * by - ay * bx;
        // pixel - mark1 = s A + t B: s is the x fraction.
        const double dx1 = pixel.x() - mark[0].x(), dy1 = pixel.y() - mark[0].y();
        const double s = (dx1 * by - dy1 * bx) / det;
        // pixel - mark3 = s' A + t' B: t' is the y fraction.
        const double dx3 = pixel.x() - mark[2].x(), dy3 = pixel.y() - mark[2].y();
        const double t = (ax * dy3 - ay * dx3) / det;
        return {scale(value[0], value[1], s, log_x), scale(value[2], value[3], t, log_y)};
    }
    static double scale(double low, double high, double fraction, bool log) {
        return log ? low * std::pow(10.0, fraction * std::log10(high / low))
                   : low + fraction * (high - low);
    }
};

Calibration calibration_of(const Figure& f) {
    const auto& c = f.calibration;
    return {{pixel_of(on_figure(f, c[0], f.y.low)), pixel_of(on_figure(f, c[1], f.y.low)),
             pixel_of(on_figure(f, f.x.low, c[2])), pixel_of(on_figure(f, f.x.low, c[3]))},
            c, f.x.log, f.y.log};
}

// An error measured in pixels of the upright axis, so that "one pixel's worth" reads as 1.
double pixel_error(const Axis& axis, double length, double value, double truth) {
    return std::abs(axis.fraction(value) - axis.fraction(truth)) * length;
}

// Writes the pixel file; returns the largest marker error in pixels of either axis.
double write_pixels(const Figure& f, const std::string& path) {
    std::ofstream out(path);
    const Calibration cal = calibration_of(f);
    out << "# " << f.name << ".bmp: " << f.width << " x " << f.height << " pixels, 24-bit BMP\n"
        << "# Figure pixels (x right, y down). In Tessara: window pixel = figure pixel + (2, 67).\n"
        << "# x axis: " << (f.x.log ? "log" : "linear") << " " << f.x.low << " to " << f.x.high
        << "; y axis: " << (f.y.log ? "log" : "linear") << " " << f.y.low << " to " << f.y.high
        << (f.turn_degrees != 0 ? "; turned " + number(f.turn_degrees) +
                                      " degrees counter-clockwise" : std::string())
        << "\n"
        << "# One pixel's worth: x " << number((f.x.high - f.x.low) / (kRight - kLeft))
        << (f.y.log ? "; y a factor of 10^(" : "; y ")
        << number(f.y.log ? std::log10(f.y.high / f.y.low) / (kBottom - kTop)
                          : (f.y.high - f.y.low) / (kBottom - kTop))
        << (f.y.log ? ")\n" : "\n");
    out << "#\n# axis  kind  pixel_x pixel_y  value  exact_x exact_y\n";
    auto tick_line = [&](const char* axis, const Tick& t, QPointF at) {
        const QPoint px = pixel_of(at);
        out << "tick " << axis << " " << (t.major ? "major" : "minor") << " " << px.x() << " "
            << px.y() << " " << number(t.value) << " " << std::fixed << std::setprecision(2)
            << at.x() << " " << at.y() << std::defaultfloat << "\n";
    };
    for (const Tick& t : f.x_ticks) tick_line("x", t, on_figure(f, t.value, f.y.low));
    for (const Tick& t : f.y_ticks) tick_line("y", t, on_figure(f, f.x.low, t.value));
    out << "#\n# The four ticks to click, in Tessara's order, with the values to type\n"
        << "# name  pixel_x pixel_y  value\n";
    const char* names[] = {"Xmin", "Xmax", "Ymin", "Ymax"};
    for (int k = 0; k < 4; ++k)
        out << "calibration " << names[k] << " " << cal.mark[k].x() << " " << cal.mark[k].y()
            << " " << number(cal.value[k]) << "\n";
    out << "scale " << (f.x.log ? "log" : "linear") << " " << (f.y.log ? "log" : "linear")
        << "\n";
    out << "#\n# Marker centres. affine_x/affine_y: the values the four calibration ticks above,\n"
        << "# at their pixels, give the marker's pixel (oblique coordinates along the two\n"
        << "# tick-to-tick directions, scaled linearly or by decades).\n"
        << "# n  pixel_x pixel_y  data_x data_y  affine_x affine_y  exact_x exact_y\n";
    double worst = 0;
    for (std::size_t i = 0; i < kMisra1a.size(); ++i) {
        const auto& d = kMisra1a[i];
        const QPointF at = on_figure(f, d[0], d[1]);
        const QPoint px = pixel_of(at);
        const auto v = cal.values_at(px);
        worst = std::max({worst, pixel_error(f.x, kRight - kLeft, v[0], d[0]),
                          pixel_error(f.y, kBottom - kTop, v[1], d[1])});
        out << "marker " << i + 1 << " " << px.x() << " " << px.y() << " " << number(d[0]) << " "
            << number(d[1]) << " " << number(v[0]) << " " << number(v[1]) << " " << std::fixed
            << std::setprecision(2) << at.x() << " " << at.y() << std::defaultfloat << "\n";
    }
    return worst;
}

// A number as the data file writes it: 12 characters, mantissa 0.dddddd, two-digit exponent
// ("0.500000E+02"); a negative value drops the leading zero ("-.125000E+02").
std::string exponent_form(double v) {
    if (v == 0) return "0.000000E+00";
    char scientific[32];  // d.ddddde+xx: the same six digits, one place further left
    std::snprintf(scientific, sizeof scientific, "%.5e", std::abs(v));
    const std::string s = scientific;
    const int exponent = std::stoi(s.substr(s.find('e') + 1)) + 1;
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return std::string(v < 0 ? "-." : "0.") + s[0] + s.substr(2, 5) + tail;
}

// The data file of the 14 markers with the Tab option: the header (a leading blank, X in
// column 8, Y 15 places further), then per point a blank, x, a Tab, y and four blanks; CR LF.
void write_expected_data(const Figure& f, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const Calibration cal = calibration_of(f);
    out << std::string(7, ' ') << "X" << std::string(14, ' ') << "Y\r\n";
    for (const auto& d : kMisra1a) {
        const auto v = cal.values_at(pixel_of(on_figure(f, d[0], d[1])));
        out << " " << exponent_form(v[0]) << "\t" << exponent_form(v[1]) << "    \r\n";
    }
}

Figure linear_figure() {
    return {"misra1a_linear", 1000, 720, 0.0, QPointF(0, 0),
            Axis{0, 800, false}, Axis{0, 90, false},
            linear_ticks(0, 800, 100, 50), linear_ticks(0, 90, 10, 5),
            {100, 700, 10, 80}};
}

Figure log_turned_figure() {
    return {"misra1a_log_turned", 1060, 780, 2.0, QPointF(30, 30),
            Axis{0, 800, false}, Axis{10, 100, true},
            linear_ticks(0, 800, 100, 50), decade_ticks(),
            {100, 700, 10, 100}};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::string folder = argc > 1 ? argv[1] : ".";
    int status = 0;
    for (const Figure& f : {linear_figure(), log_turned_figure()}) {
        const std::string base = folder + "/" + f.name;
        if (!draw(f).save(QString::fromStdString(base + ".bmp"), "BMP")) {
            std::fprintf(stderr, "cannot write %s.bmp\n", base.c_str());
            status = 1;
            continue;
        }
        const double worst = write_pixels(f, base + "_pixels.txt");
        write_expected_data(f, base + "_data.txt");
        std::printf("%s: largest marker error %.3f pixel\n", f.name.c_str(), worst);
        // A figure whose rounded pixels miss the data by a pixel or more is of no use as an
        // example of what digitizing can reach.
        if (worst >= 1.0) status = 1;
    }
    return status;
}
