#pragma once
// The Help menu's items: each opens one document or page with the desktop's handler.
namespace tessara {

void AJUDA_SOFT(bool& checked);  // Ajuda.pdf (Portuguese) or Help.pdf (English)
void STEPS(bool& checked);       // Steps.htm
void AJUDA_WIN(bool& checked);   // the platform's Using Help command (nothing on this system)
void HOMEPAGE(bool& checked);    // the project's home page
void EMAIL(bool& checked);       // a new message to the project's address

}  // namespace tessara
