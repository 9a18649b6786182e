/*
 * Reads SETFONT option texts into a FontRequest, matches the requested face against the installed
 * families, and builds the QFont to draw with. The family list is read once and cached under its
 * own mutex. A face is matched by exact name first, then by the metric-compatible substitutes.
 * make_font turns the requested cell height and average width into a pixel size and a stretch. A
 * test hook, kept under a second mutex, can make any request be refused.
 */
#include "platform/gui/font_choice.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <mutex>

#include "platform/gui/test_hooks.h"

namespace platform::detail {
namespace {

std::mutex families_mutex;
// Empty until the first load_font_families; it is filled again only while it is still empty.
QStringList families;  // guarded by families_mutex

std::mutex refusal_mutex;
std::function<bool(const std::string&, int)> font_refusal;  // guarded by refusal_mutex

// Faces whose metrics match a face the programs ask for, so that texts take the same room.
struct Compatible {
    const char* face;
    const char* substitutes[2];
};
// Substitutes are tried in the order listed, and only when no family has the asked-for name
// itself.
constexpr Compatible metric_compatible[] = {
    {"arial", {"Liberation Sans", "Arimo"}},
    {"times new roman", {"Liberation Serif", "Tinos"}},
    {"courier new", {"Liberation Mono", "Cousine"}},
};

// Reads decimal digits from `at` on and leaves `at` after the last one. The value is capped at
// 100000 so long digit runs cannot overflow. Returns false when there is no digit, e.g. "hx".
bool read_number(std::string_view text, std::size_t& at, int& value) {
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = std::min(value * 10 + (text[at] - '0'), 100000);
        ++at;
    }
    return at > start;
}

}  // namespace

// Options are single letters, without regard to case, read left to right; a later one overrides an
// earlier one. For example "t'Arial'h16e" gives face Arial, height 16 and bold. Any unknown
// letter, a missing number or an unclosed quote makes the whole text unreadable.
std::optional<FontRequest> parse_font_options(std::string_view options) {
    FontRequest request;
    std::size_t at = 0;
    while (at < options.size()) {
        const char option = static_cast<char>(std::tolower(static_cast<unsigned char>(options[at++])));
        int number = 0;
        switch (option) {
        case 't': {
            // The quote must follow the t directly. The face is whatever lies between the quotes
            // and may be empty, which means any face.
            if (at >= options.size() || options[at] != '\'') return std::nullopt;
            const std::size_t end = options.find('\'', at + 1);
            if (end == std::string_view::npos) return std::nullopt;
            request.face = std::string(options.substr(at + 1, end - at - 1));
            at = end + 1;
            break;
        }
        case 'h':
            if (!read_number(options, at, number)) return std::nullopt;
            request.height = number;
            break;
        case 'w':
            if (!read_number(options, at, number)) return std::nullopt;
            request.width = number;
            break;
        case 'n':  // font number: the face name decides here
            // The number is optional and is discarded.
            read_number(options, at, number);
            break;
        case 'i': request.italic = true; break;
        case 'e': request.bold = true; break;
        case 'u': request.underline = true; break;
        case 'b': case 'f': case 'p': case 'r': case 'v': case ' ': break;  // no effect here
        default: return std::nullopt;
        }
    }
    return request;
}

int load_font_families() {
    std::lock_guard lock(families_mutex);
    if (families.isEmpty()) families = QFontDatabase::families();
    return static_cast<int>(families.size());
}

// load_font_families takes and releases families_mutex itself, so the lock is taken only after it
// returns; std::mutex is not recursive.
int find_font_family(const std::string& face, QString& family) {
    load_font_families();
    std::lock_guard lock(families_mutex);
    const QString wanted = QString::fromStdString(face).trimmed();
    // A blank face takes Qt's default family and reports index 0.
    if (wanted.isEmpty()) {
        family = QFont().defaultFamily();
        return 0;
    }
    for (qsizetype i = 0; i < families.size(); ++i) {
        if (families[i].compare(wanted, Qt::CaseInsensitive) == 0) {
            family = families[i];
            return static_cast<int>(i);
        }
    }
    for (const Compatible& entry : metric_compatible) {
        if (wanted.compare(QLatin1String(entry.face), Qt::CaseInsensitive) != 0) continue;
        for (const char* substitute : entry.substitutes) {
            // The substitute names are compared exactly, with case, unlike the asked-for name.
            const qsizetype i = families.indexOf(QLatin1String(substitute));
            if (i >= 0) {
                family = families[i];
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

// The hook is copied under the lock and called after the lock is released, so a hook may itself
// call set_font_refusal without deadlocking.
bool font_refused(const FontRequest& request) {
    std::function<bool(const std::string&, int)> refuse;
    {
        std::lock_guard lock(refusal_mutex);
        refuse = font_refusal;
    }
    return refuse && refuse(request.face, request.height);
}

// Italic, bold and underline are always set from the request, so an unset flag turns the style
// off.
QFont make_font(const QString& family, const FontRequest& request) {
    QFont font(family);
    font.setItalic(request.italic);
    font.setBold(request.bold);
    font.setUnderline(request.underline);
    font.setStyleStrategy(QFont::PreferMatch);
    // The height is the character cell (ascent plus descent), as the programs measure it: the
    // largest size whose cell fits, since a rounded-up one is wider than the texts were laid
    // out for (Arial h14 has a 12-pixel em; 13 pixels would run a full value box over its edge).
    font.setPixelSize(100);
    const double cell_at_100 = QFontMetricsF(font).height();
    const int height = std::max(request.height, 1);
    // Example: if the cell at pixel size 100 measures 115, a request of h14 gives floor(1400 /
    // 115) = floor(12.17) = 12. The 1e-6 keeps an exact fit from rounding down one pixel. Heights
    // below 1 are taken as 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::floor(height * 100.0 / cell_at_100 + 1e-6))));
    if (request.width > 0) {
        // The stretch scales the face's own average width to the asked one. Example: w8 with a
        // natural width of 6.4 gives a stretch of lround(125) = 125, kept within 1..4000.
        const double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * request.width / natural)),
                                       1, 4000));
    }
    return font;
}

QFont default_font() {
    QString family;
    // Arial or one of its substitutes at the default request (height 16, no styles), else Qt's
    // default family.
    if (find_font_family("arial", family) < 0) family = QFont().defaultFamily();
    return make_font(family, FontRequest{});
}

}  // namespace platform::detail

namespace platform::test_hooks {

void set_font_refusal(std::function<bool(const std::string& face, int height)> refuse) {
    std::lock_guard lock(detail::refusal_mutex);
    detail::font_refusal = std::move(refuse);
}

}  // namespace platform::test_hooks
