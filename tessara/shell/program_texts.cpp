/*
 * Holds the bilingual tooltip tables and builds the about text. Both tooltip functions take
 * command numbers 1 to 7. They send 5 to the edition's save text and otherwise index their table
 * at k minus 1. The two tables differ only in leading blanks.
 */
#include "tessara/shell/program_texts.h"

#include <array>
#include <string>

#include "tessara/shell/project_contact.h"

namespace tessara {

namespace {

// Entry 5 is never read, because save_tooltip answers for k equal to 5.
constexpr std::array<Bilingual, 7> kStartUpTooltips{{
    {"       Bitmap", "       Bitmap"},
    {"        Eixos", "        Axes"},
    {"       Pontos", "       Points"},
    {"      Desfaz", "      Undoes"},
    {"", ""},  // by edition
    {"       Limpa", "       Clears"},
    {"  Ajustamento", "  Adjustment"},
}};

constexpr std::array<Bilingual, 7> kChangedTooltips{{
    {"     Bitmap", "     Bitmap"},
    {"      Eixos", "      Axes"},
    {"     Pontos", "     Points"},
    {"    Desfaz", "    Undoes"},
    {"", ""},  // by edition
    {"     Limpa", "     Clears"},
    {"Ajustamento", "Adjustment"},
}};

Bilingual save_tooltip(Edition edition) {
    switch (edition) {
        case Edition::suite: return {"Salva para KVN", "Saves to KVN"};
        case Edition::tesslo: return {"Salva para Vorn", "Saves to Vorn"};
        case Edition::standalone: break;
    }
    // The standalone save text is the same in both tables, leading blanks included.
    return {"    Salva (txt)", "   Saves (txt)"};
}

}  // namespace

Bilingual start_up_tooltip(int k, Edition edition) {
    // at() throws std::out_of_range for any k outside 1 to 7.
    return k == 5 ? save_tooltip(edition) : kStartUpTooltips.at(static_cast<std::size_t>(k - 1));
}

Bilingual changed_tooltip(int k, Edition edition) {
    return k == 5 ? save_tooltip(edition) : kChangedTooltips.at(static_cast<std::size_t>(k - 1));
}

const Bilingual& about_text() {
    // The layout is four blank lines, the two description lines, a blank line, the credit, a blank
    // line, the contact, then lines holding a single space.
    static const auto lines = [](std::string_view first, std::string_view second,
                                 std::string_view credit, std::string_view contact) {
        return "\n\n\n\n" + std::string(first) + "\n" + std::string(second) + "\n\n" +
               std::string(credit) + "\n\n" + std::string(contact) + "\n \n \n";
    };
    static const std::string portuguese = lines("        Este programa extrai dados de um ",
                                                "  gráfico contido em um arquivo bitmap. ",
                                                kCreditLine.portuguese, kContactLine.portuguese);
    static const std::string english =
        lines(" This software extracts data from a ", " graphic contained in a bitmap file. ",
              kCreditLine.english, kContactLine.english);
    // All the texts are statics, so they are built once on the first call and the same reference
    // is returned after that.
    static const Bilingual text{portuguese, english};
    return text;
}

}  // namespace tessara
