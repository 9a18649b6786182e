#pragma once
// The last states of the xy Data dialog's four option boxes, kept from one Save Data File to the
// next (XY_OPTIONS_KEPT says whether the next dialog starts with them). False at program start.
namespace tessara {

struct ExportOptions {
    bool TAB_KEPT = false;
    bool COMMA_KEPT = false;
    bool LOG_X_KEPT = false;
    bool LOG_Y_KEPT = false;
};

inline ExportOptions EXPORT_OPTIONS;

}  // namespace tessara
