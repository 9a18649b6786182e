#pragma once
// The program's dialog resources.
#include "platform/gui/dialogs.h"

namespace residra {

constexpr int IDD_TYPE_OF_GRAPH = 102;
constexpr int IDC_PREDICTED_VALUES = 1000;
constexpr int IDC_POINT_NUMBERS = 1001;

// The Type of graph dialog.
const platform::DialogResource& type_of_graph_dialog();

// Makes the tables above known to DLGINIT.
void register_residra_resources();

}  // namespace residra
