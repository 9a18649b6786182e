#pragma once
// The routines of the Pixel dialog's arrow buttons: each moves the last mark one pixel (right,
// left, up, down) up to the frame lines of the work area, then brings the picture, the highlight
// and the status boxes up to date. The Ymax mark, when it is the last, does not move where the
// axis marks would refuse it, nor a data point where its values cannot be computed: the refusal
// is shown instead. The dialog, control and callback kind are ignored.
#include "platform/gui/dialogs.h"

namespace tessara {

void DIREITA(platform::Dialog& dlg, int control_id, int callback_kind);
void ESQUERDA(platform::Dialog& dlg, int control_id, int callback_kind);
void ACIMA(platform::Dialog& dlg, int control_id, int callback_kind);
void ABAIXO(platform::Dialog& dlg, int control_id, int callback_kind);

}  // namespace tessara
