#pragma once
// Choosing an installed font from an option text such as t'Arial'h16e.
#include <QFont>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace platform::detail {

struct FontRequest {
    std::string face;    // empty: any face
    int height = 16;     // character cell height in pixels
    int width = 0;       // average character width in pixels; 0: the face's own
    bool italic = false;
    bool bold = false;
    bool underline = false;
};

// Nothing when the option text cannot be read.
std::optional<FontRequest> parse_font_options(std::string_view options);

// Loads the list of installed families (GUI thread); returns how many there are.
int load_font_families();
// The index and family of the installed face that fits the name: the same name without regard
// to case, or a metric-compatible face (Liberation Sans for Arial, ...). -1 when none fits.
int find_font_family(const std::string& face, QString& family);

// True when a test has made SETFONT refuse this request (test_hooks::set_font_refusal).
bool font_refused(const FontRequest& request);

QFont make_font(const QString& family, const FontRequest& request);
QFont default_font();

}  // namespace platform::detail
