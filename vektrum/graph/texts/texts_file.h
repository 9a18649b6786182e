#pragma once
// The texts file NOMES (at the texts-file path of WINDOW_STATE): the seven graph texts, each a
// quoted value. A double quote inside a text is written doubled, so that it reads back whole.
// The writers replace the file safely: a write that fails leaves the old file as it was, and
// until a later write succeeds the readers leave the graph texts alone, so that the old file's
// texts never take the place of newer ones.
#include <string>
#include <string_view>

#include "vektrum/graph/file_writing.h"

namespace vektrum {

constexpr int kTextsFileUnit = 11;

// The text between double quotes, each double quote inside it doubled.
std::string in_quotes(std::string_view text);

// The default form, written on every full run: "Title", a blank second title line, "Legend",
// legend line 2 over three lines, the axis labels ("Frequency" for a histogram model) and the
// 150 formula characters. When the file cannot be written the user is warned and the graph
// texts take these defaults at once, so that this fit's texts are drawn.
void write_default_texts_file();

// The form written after the Caption dialog: each text whole on one line, leading and trailing
// blanks included; the function line's first 150 characters become the formula characters.
// When the file was written it is read back into the graph texts; when it could not be (its
// open, a write or its close failed) the file keeps what it held and the texts stay.
FileWrite rewrite_texts_file();

// "The texts could not be saved in NOMES", with the system's reason.
void warn_texts_not_saved(std::string_view reason);

// Reads the seven texts in their order; a text whose read fails keeps its value, and when the
// file cannot be opened, or is outdated, all keep theirs.
void read_texts_file();
// The same, but when the file cannot be opened or its seventh text cannot be read, all seven
// take their defaults (an outdated file still leaves them alone).
void read_texts_file_with_fallback();
void set_default_texts();

}  // namespace vektrum
