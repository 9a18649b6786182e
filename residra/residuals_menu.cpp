#include "residra/residuals_menu.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "residra/residual_view.h"
#include "residra/resources.h"

namespace residra {

using namespace platform;

bool INITIALSETTINGS() {
    register_residra_resources();
    APPENDMENUQQ(kResidualsMenu, MENU_ENABLED, "&Residuals Graph", WINNONE);
    APPENDMENUQQ(kResidualsMenu, MENU_ENABLED, "&Type of graph", TIPO_DE_DADOS);
    APPENDMENUQQ(kResidualsMenu, MENU_SEPARATOR, "", WINNONE);
    APPENDMENUQQ(kResidualsMenu, MENU_ENABLED, "&Select", WINSELECTGRAPHICS);
    APPENDMENUQQ(kResidualsMenu, MENU_GREYED, "&Copy", WINCOPY);
    APPENDMENUQQ(kResidualsMenu, MENU_SEPARATOR, "", WINNONE);
    APPENDMENUQQ(kResidualsMenu, MENU_ENABLED, "&Print window", WINPRINT);
    APPENDMENUQQ(kResidualsMenu, MENU_SEPARATOR, "", WINNONE);
    APPENDMENUQQ(kResidualsMenu, MENU_ENABLED, kZoomInText, ZOOM);
    APPENDMENUQQ(kResidualsMenu, MENU_SEPARATOR, "", WINNONE);
    APPENDMENUQQ(kResidualsMenu, MENU_ENABLED, kWithLinesText, LINE);
    APPENDMENUQQ(kResidualsMenu, MENU_SEPARATOR, "", WINNONE);
    APPENDMENUQQ(kResidualsMenu, MENU_ENABLED, "&Main menu", WINEXIT);
    return true;
}

// Asks for the other view. The last view changes only when the loop takes a request, so the
// item always names what the next click does.
void ZOOM(bool& checked) {
    checked = true;
    if (RESIDUAL_VIEW.last_view == kNormalView) {
        MODIFYMENUSTRINGQQ(kResidualsMenu, kZoomItem, kZoomOutText);
        RESIDUAL_VIEW.view_request = kEnlargedView;
    } else {
        MODIFYMENUSTRINGQQ(kResidualsMenu, kZoomItem, kZoomInText);
        RESIDUAL_VIEW.view_request = kNormalView;
    }
}

// Flips the lines setting and asks for the view shown to be drawn again.
void LINE(bool& checked) {
    checked = true;
    if (RESIDUAL_VIEW.lines_flag == 0) {
        MODIFYMENUSTRINGQQ(kResidualsMenu, kLinesItem, kWithNoLinesText);
        RESIDUAL_VIEW.lines_flag = 1;
    } else {
        MODIFYMENUSTRINGQQ(kResidualsMenu, kLinesItem, kWithLinesText);
        RESIDUAL_VIEW.lines_flag = 0;
    }
    RESIDUAL_VIEW.view_request =
        RESIDUAL_VIEW.last_view == kNormalView ? kNormalView : kEnlargedView;
}

// The Type of graph dialog. However it is closed, the checked button is taken and the view
// shown is drawn again.
void TIPO_DE_DADOS(bool& checked) {
    checked = true;
    Dialog dlg;
    DLGINIT(IDD_TYPE_OF_GRAPH, dlg);
    DLGSET(dlg, RESIDUAL_VIEW.type_flag ? IDC_PREDICTED_VALUES : IDC_POINT_NUMBERS, true);
    DLGMODAL(dlg);
    bool predicted_values = false;
    DLGGET(dlg, IDC_PREDICTED_VALUES, predicted_values);
    RESIDUAL_VIEW.type_flag = predicted_values;
    DLGUNINIT(dlg);
    RESIDUAL_VIEW.redraw_flag = kRedrawRequested;
}

}  // namespace residra
