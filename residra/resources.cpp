/*
 * Defines the program's one dialog resource, a Type of graph box holding two radio buttons inside
 * a group box above an OK button, and registers it with the platform's dialog table. The resource
 * is built once and handed over by address.
 */
#include "residra/resources.h"

namespace residra {

using platform::ControlKind;
namespace style = platform::control_style;

const platform::DialogResource& type_of_graph_dialog() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference and the registered address stay valid.
    static const platform::DialogResource dialog{
        IDD_TYPE_OF_GRAPH, "Korvane  -  Residuals", 187, 90, "MS Sans Serif", 8,
        {{platform::IDOK, ControlKind::push_button, "&OK", 66, 63, 50, 14, style::default_button},
         {platform::IDC_STATIC, ControlKind::group_box, "Type of graph", 7, 3, 172, 79},
         {IDC_PREDICTED_VALUES, ControlKind::radio_button, "Residuals versus &Predicted Values",
          25, 23, 125, 10, style::group},
         {IDC_POINT_NUMBERS, ControlKind::radio_button,
          "Residuals versus &Number of the points", 25, 37, 137, 10}}};
    return dialog;
}

void register_residra_resources() {
    // A span of one entry, taken from the static dialog's address.
    platform::register_dialog_resources({&type_of_graph_dialog(), 1});
}

}  // namespace residra
